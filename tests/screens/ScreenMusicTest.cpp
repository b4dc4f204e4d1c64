/*
 * Checks that a screen's tune loops and that the stored music switch mutes it, where 0 is on and 1
 * is off. The first tests use one ScreenMusic in a bare engine, and the last one opens the game's
 * real scenes. Muting does not stop the source, so looping and muting are checked separately.
 */
#include "support/TestEngine.h"

#include "platform/Object.h"
#include "platform/SoundSource.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "screens/ScreenFixture.h"
#include "screens/ScreenMusic.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

struct MusicScreen {
    TestEngine t;
    // Both pointers are borrowed from the engine's scene and are good only while that scene lives.
    platform::SoundSource* source = nullptr;
    ScreenMusic* music = nullptr;

    explicit MusicScreen(int storedSwitch, const char* clip = "music/title") {
        // Stored before the component exists, so that its very first frame already sees the
        // switch.
        SaveStore(t.engine.prefs()).setInt(SaveKeys::numberMusic, storedSwitch);
        platform::Object& o = t.scene().createObject("Music");
        source = &o.addComponent<platform::SoundSource>();
        music = &o.addComponent<ScreenMusic>(platform::AudioClip{clip});
        t.frames(1);
    }
    // Writes only to the store and tells the component nothing; a frame must run before the change
    // can be heard.
    void flip(int value) { SaveStore(t.engine.prefs()).setInt(SaveKeys::numberMusic, value); }
};

TEST(ScreenMusicTest, LoopsTheScreensTuneWhileTheSwitchIsOn) {
    MusicScreen s(0);
    EXPECT_TRUE(s.source->isLooping());
    EXPECT_FALSE(s.source->mute());
    // 2400 frames, or 40 seconds at 60 frames a second.
    s.t.frames(60 * 40); // longer than any tune: the loop goes on
    EXPECT_TRUE(s.source->isPlaying());
}

TEST(ScreenMusicTest, FollowsTheSwitchFromAnyScreenWithinAFrameEvenWhilePaused) {
    MusicScreen s(1);
    EXPECT_TRUE(s.source->mute()) << "a stored 1 starts the screen silent";
    EXPECT_TRUE(s.source->isLooping()) << "but the tune runs, so switching on joins it in time";
    // Frames still run at time scale 0 but scaled time stands still, so a switch read on a scaled
    // timer would fail here.
    s.t.engine.time().setTimeScale(0.0f);
    s.flip(0);
    s.t.frames(1);
    EXPECT_FALSE(s.source->mute());
    s.flip(1);
    s.t.frames(1);
    EXPECT_TRUE(s.source->mute());
    EXPECT_TRUE(s.music->muted());
}

TEST(ScreenMusicTest, AMissingTuneLeavesTheScreenQuiet) {
    MusicScreen s(0, "music/no_such_tune");
    EXPECT_FALSE(s.source->isPlaying());
}

} // namespace

namespace {

// Every screen a player meets plays its own tune, and the one music switch mutes each of them.
TEST(ScreenMusicTest, EveryScreenPlaysItsTuneAndObeysTheMusicSwitch) {
    struct Case {
        const char* scene;
        const char* tune;
    };
    for (const Case& c :
         {Case{"Menu", "music/title"}, Case{"LevelPick", "music/levelpick"}, Case{"Map 1", "music/battle"},
          Case{"Endless", "music/battle"}, Case{"GameOver", "music/result"}}) {
        for (int stored : {0, 1}) {
            testing_support::ScreenFixture f;
            // Written before the scene opens, so the tune starts under the switch being tested.
            f.store().setInt(SaveKeys::numberMusic, stored);
            f.open(c.scene);
            f.t.frames(1);
            std::vector<ScreenMusic*> tunes = f.t.scene().findObjectsOfType<ScreenMusic>();
            // Guards the index below, and rules out two tunes playing over each other.
            ASSERT_EQ(tunes.size(), 1u) << c.scene;
            EXPECT_EQ(tunes[0]->music.name, c.tune) << c.scene;
            auto* source = tunes[0]->object().getComponent<platform::SoundSource>();
            ASSERT_NE(source, nullptr) << c.scene;
            EXPECT_TRUE(source->isLooping()) << c.scene;
            EXPECT_EQ(source->mute(), stored == 1) << c.scene << " with numberMusic " << stored;
        }
    }
}

} // namespace
