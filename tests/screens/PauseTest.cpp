/*
 * Plays a battle through taps and key presses and checks what the pause panel does to the time
 * scale, the saved switches, the open panels and the scene that follows. Every test builds its own
 * Screens, with its own folder and engine, so a saved switch never leaks into another test. A tap
 * runs one frame itself, and that frame counts in the timings below. Objects of a battle end with
 * its scene, so helpers look them up anew after a reload.
 */
#include "ScreensFixture.h"

#include "battle/GameManager.h"
#include "battle/MainHouse.h"
#include "combat/Player.h"
#include "combat/SoundManager.h"
#include "controls/Controller.h"
#include "save/SaveKeys.h"
#include "screens/PanelContinue.h"
#include "screens/PanelPause.h"
#include "screens/ScreenMusic.h"

#include "platform/SoundSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace {

using testing_support::Screens;

// Needs the pause panel open. A missing button is recorded as a failure and gives an empty string,
// so the test goes on without dereferencing null.
std::string soundPicture(Screens& s) {
    platform::Object* sound = s.find("Sound");
    EXPECT_NE(sound, nullptr);
    return sound ? sound->findChild("Icon")->getComponent<platform::UiImage>()->sprite() : "";
}

// Looked up on each call, because Replay loads a new scene and a pointer kept from the old battle
// would dangle.
platform::SoundSource* board(Screens& s) {
    return s.scene().findObjectOfType<SoundManager>()->source();
}

TEST(PausePanel, SoundIsSavedAtOnceMutesTheBoardAndShowsTheSameAfterAReplay) {
    Screens s(1);
    ASSERT_TRUE(s.tap("PauseButton"));
    EXPECT_EQ(s.timeScale(), 0.0f);
    EXPECT_EQ(soundPicture(s), "icon_sound_on");
    ASSERT_TRUE(s.tap("Sound"));
    // The stored switches are inverted: 1 means off and 0 means on, which is also what a fresh
    // store reads as.
    EXPECT_EQ(s.store().getInt(SaveKeys::numberSound), 1);
    EXPECT_TRUE(board(s)->mute());
    EXPECT_EQ(soundPicture(s), "icon_sound_off");
    EXPECT_EQ(s.timeScale(), 0.0f) << "a switch does not resume";

    // This reference belongs to the present battle, so it must not be used after the Replay below.
    const ScreenMusic& tune = *s.find("BattleMusic")->getComponent<ScreenMusic>();
    EXPECT_FALSE(tune.muted());
    ASSERT_TRUE(s.tap("Music"));
    EXPECT_EQ(s.store().getInt(SaveKeys::numberMusic), 1);
    s.frames(1);
    EXPECT_TRUE(tune.muted()) << "the battle's tune follows the switch";
    EXPECT_TRUE(board(s)->mute()) << "the music switch leaves the board as the sound switch set it";

    ASSERT_TRUE(s.tap("Replay"));
    // 0.3 s is 18 frames, past the 0.2 s reload delay, so the next tap reaches the new battle's
    // button.
    s.seconds(0.3);
    ASSERT_TRUE(s.tap("PauseButton"));
    EXPECT_EQ(soundPicture(s), "icon_sound_off");
    EXPECT_TRUE(board(s)->mute());
    ASSERT_TRUE(s.tap("Sound"));
    EXPECT_EQ(s.store().getInt(SaveKeys::numberSound), 0);
    EXPECT_FALSE(board(s)->mute());
}

TEST(PausePanel, ReplayShowsTheLoadingPanelAndReloadsTheLevelAfterAFifthOfASecond) {
    Screens s(1, [](SaveStore& st) { st.setInt(SaveKeys::levelUnlock, 4); });
    // The battle running is level 1, so arriving at Map 3 shows that Replay reads the picked level
    // from the store and does not reuse the scene's own name.
    s.store().setInt(SaveKeys::levelPicked, 3); // as the level pick writes it
    ASSERT_TRUE(s.tap("PauseButton"));
    // Kept only to compare addresses while the old battle still stands; it is not dereferenced.
    const GameManager* before = GameManager::instance.get();
    ASSERT_TRUE(s.tap("Replay"));
    EXPECT_EQ(s.timeScale(), 1.0f);
    EXPECT_NE(s.find("PanelLoading"), nullptr);
    s.frames(9); // 10 frames in all: not yet 0.2 s
    EXPECT_EQ(GameManager::instance.get(), before);
    EXPECT_EQ(s.scene().name(), "Map 1");
    // 0.2 s is 12 frames at 60 a second, and 1 + 9 + 3 = 13 is just past it.
    s.frames(3);
    EXPECT_EQ(s.scene().name(), "Map 3");
    EXPECT_EQ(s.timeScale(), 1.0f);
    EXPECT_EQ(s.find("PanelPause"), nullptr);
}

TEST(PausePanel, ContinueResumesAndHomeLeavesForTheLevelPick) {
    Screens s(1);
    ASSERT_TRUE(s.tap("PauseButton"));
    ASSERT_TRUE(s.tap("Continue"));
    EXPECT_EQ(s.timeScale(), 1.0f);
    EXPECT_EQ(s.find("PanelPause"), nullptr);

    ASSERT_TRUE(s.tap("PauseButton"));
    ASSERT_TRUE(s.tap("Home"));
    EXPECT_EQ(s.timeScale(), 1.0f);
    // With the tap's own frame this makes 3 of the 12 frames of delay, so the loading panel is
    // still up when Continue is tried.
    s.frames(2);
    EXPECT_FALSE(s.tap("Continue")) << "the loading panel covers the pause panel";
    s.seconds(0.2);
    EXPECT_TRUE(s.scene().name() == "LevelPick" || s.logged("no scene named \"LevelPick\""));
    EXPECT_FALSE(s.logged("Full-screen ad")) << "leaving a battle shows no advertisement";
}

// The base's offer falls due behind the loading panel and stops time again: it goes with the battle
// left, so the next scene starts running (a level pick at time scale 0 never loads the level chosen).
TEST(PausePanel, AnOfferThatFallsDueBehindTheLoadingPanelDoesNotFreezeTheNextScene) {
    for (const std::string button : {"Home", "Replay"}) {
        Screens s(1, [](SaveStore& st) { st.setInt(SaveKeys::levelUnlock, 1); });
        s.seconds(1.5);
        MainHouse::instance->object().sendMessage("Explore"); // the offer opens 1 s later
        // Leaves about 6 frames of the offer's second, fewer than the 12 of the loading delay, so
        // the offer comes due while the loading panel is up.
        s.seconds(0.9);
        ASSERT_TRUE(s.tap("PauseButton"));
        ASSERT_TRUE(s.tap(button));
        s.seconds(0.3);
        ASSERT_EQ(s.scene().name(), button == "Home" ? "LevelPick" : "Map 1") << button;
        EXPECT_EQ(s.timeScale(), 1.0f) << button;
        EXPECT_FALSE(PanelContinue::isOpen()) << button;
    }
}

// A touch-only player must be able to resume: the pause button and the pause keys toggle.
TEST(PausePanel, ThePauseButtonAndEscapeCloseThePanelAgain) {
    Screens s(1);
    const platform::Rect place = s.find("PauseButton")->getComponent<platform::RectTransform>()->screenRect();
    ASSERT_TRUE(s.tap("PauseButton"));
    ASSERT_NE(Controller::instance->openPausePanel(), nullptr);
    const platform::Rect shown = s.find("PauseButton")->getComponent<platform::RectTransform>()->screenRect();
    EXPECT_EQ(shown.center(), place.center()) << "it stays where it was, above the panel's shade";
    // The tap lands only if nothing covers the button, so this also proves that the panel's shade
    // does not block it.
    ASSERT_TRUE(s.tap("PauseButton"));
    EXPECT_EQ(s.timeScale(), 1.0f);
    EXPECT_EQ(s.find("PanelPause"), nullptr);

    // key() runs one frame for the press and one for the release; the panel must toggle once for
    // the pair.
    s.key("Escape");
    EXPECT_EQ(s.timeScale(), 0.0f);
    s.key("Escape");
    EXPECT_EQ(s.timeScale(), 1.0f);
    EXPECT_EQ(s.find("PanelPause"), nullptr);
}

TEST(PausePanel, NothingResumesABattleWhoseContinueOfferIsOpen) {
    Screens s(1);
    s.seconds(1.5);
    GameManager& m = *GameManager::instance;
    // The pause panel is up when the offer opens behind it (the same frame's timers).
    ASSERT_TRUE(s.tap("PauseButton"));
    // Time runs only for the death itself. The pause panel stays up throughout, which the press on
    // it below depends on.
    m.playerLive = 1;
    m.UnPauseGame();
    s.scene().findObjectOfType<Player>()->Die();
    m.PauseGame();
    m.showPanelContinue();
    s.frames(1);
    ASSERT_TRUE(PanelContinue::isOpen());
    // Pressed directly on the panel, so the outcome does not hinge on whether the offer covers the
    // button. The panel closes, yet time stays stopped for the offer.
    s.scene().findObjectOfType<PanelPause>()->press("Continue");
    s.frames(1);
    EXPECT_EQ(s.timeScale(), 0.0f);
    EXPECT_EQ(s.find("PanelPause"), nullptr);

    // Three attempts, an odd number: if each one toggled the panel, it would end up open and the
    // checks below would fail.
    Controller::instance->OnPause();
    s.key("P");
    s.key("Escape");
    EXPECT_EQ(s.timeScale(), 0.0f);
    EXPECT_EQ(s.find("PanelPause"), nullptr);
    EXPECT_TRUE(PanelContinue::isOpen());
}

} // namespace
