/*
 * Checks which sound the battle's sound board plays and whether it can be heard. The saved
 * outcome, level and sound settings are written first, then the board is created from its
 * template, because muting is expected from creation on and not just from the first tick. The
 * template's flag separates a board that opens with an outcome jingle from one that opens silent.
 * Playing and muted are separate states of the source, so the tests check them separately.
 */
#include "BattleFixture.h"
#include "combat/SoundManager.h"
#include "content/BattleTemplates.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "support/TestEngine.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SoundSource.h"

#include <gtest/gtest.h>

namespace {

struct Jingle {
    const char* outcome; ///< "isGameSuccess" as stored; nullptr: never written
    int level;
    const char* clip;
};

class JingleTest : public ::testing::TestWithParam<Jingle> {};

TEST_P(JingleTest, OutcomeAndLevelPickTheJingle) {
    const Jingle j = GetParam();
    testing_support::TestEngine t;
    SaveStore store(t.engine.prefs());
    // A null outcome leaves the key unwritten, which covers a player with no stored result; the
    // table expects that to count as a loss.
    if (j.outcome != nullptr) {
        store.setString(SaveKeys::isGameSuccess, j.outcome);
    }
    store.setInt(SaveKeys::levelPicked, j.level);
    platform::Object& o = t.scene().instantiate(content::soundBoardTemplate(true));
    auto* board = o.getComponent<SoundManager>();
    // The choice is asked for directly before any tick, so a wrong clip and a clip that never
    // starts fail on different lines.
    EXPECT_EQ(board->outcomeJingle(store.getString(SaveKeys::isGameSuccess), j.level).name, j.clip);
    t.frames(1);
    EXPECT_TRUE(board->source()->isPlaying()) << "played on the first tick";
}

// Only the exact text "TRUE" wins, so "true" at level 3 gives a gameover clip. Even levels, 0
// included, take clip 1 and odd levels clip 2.
INSTANTIATE_TEST_SUITE_P(Table, JingleTest,
                         ::testing::Values(Jingle{"TRUE", 7, "win2"}, Jingle{"TRUE", 8, "win1"},
                                           Jingle{"FALSE", 8, "gameover1"}, Jingle{"FALSE", 7, "gameover2"},
                                           Jingle{nullptr, 4, "gameover1"}, Jingle{"true", 3, "gameover2"},
                                           Jingle{"TRUE", 0, "win1"}));

TEST(SoundBoardTest, StoredSoundSettingMutesEverythingAndMusicNothing) {
    struct Case {
        int sound;
        int music;
        bool muted;
    };
    // A stored 1 means off. All four pairs are tried to show that mute follows the sound value
    // alone, while the music value only reaches numberMusic.
    for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, false}, Case{1, 1, true}}) {
        testing_support::TestEngine t;
        SaveStore store(t.engine.prefs());
        store.setInt(SaveKeys::numberSound, c.sound);
        store.setInt(SaveKeys::numberMusic, c.music);
        platform::Object& o = t.scene().instantiate(content::soundBoardTemplate(true));
        EXPECT_EQ(o.getComponent<platform::SoundSource>()->mute(), c.muted) << "from its creation on";
        t.frames(1);
        EXPECT_EQ(o.getComponent<platform::SoundSource>()->mute(), c.muted) << c.sound << c.music;
        EXPECT_EQ(o.getComponent<SoundManager>()->numberMusic, c.music);
    }
}

// The manager plays the battle-start sound on its creation, before the board's first tick.
TEST(SoundBoardTest, WithSoundOffTheBattleStartIsNeverHeard) {
    for (const int sound : {0, 1}) {
        BattleFixture f;
        f.writeLevel(1, {1, 0, 0, 0});
        f.store().setInt(SaveKeys::numberSound, sound);
        f.start(1);
        const auto* source = f.t.scene().findObjectOfType<SoundManager>()->source();
        // Muting silences the source without stopping it, so isPlaying() is true for both settings
        // and only mute() differs.
        EXPECT_TRUE(source->isPlaying()) << "the start sound was played";
        EXPECT_EQ(source->mute(), sound != 0) << "and it sounded only with sound on";
    }
}

TEST(SoundBoardTest, ABattlesBoardHasNoJingleAndTheEngineWaitsForSilence) {
    testing_support::TestEngine t;
    SaveStore(t.engine.prefs()).setString(SaveKeys::isGameSuccess, "TRUE");
    platform::Object& o = t.scene().instantiate(content::soundBoardTemplate(false));
    auto* board = o.getComponent<SoundManager>();
    t.frames(1);
    EXPECT_FALSE(board->source()->isPlaying()) << "a battle opens without the last battle's jingle";
    board->PlayShootSound();
    EXPECT_TRUE(board->source()->isPlaying());
    // 120 frames, two seconds at 60 a second, let the shot run out, so the moving sound is then
    // asked for on a silent source.
    t.frames(120);
    EXPECT_FALSE(board->source()->isPlaying());
    board->PlayMovingSound();
    EXPECT_TRUE(board->source()->isPlaying());
}

} // namespace
