/*
 * Checks the title scene: how it settles the level keys on opening, its sound and music switches,
 * the ways to other scenes, the quit prompt and the rate prompt. Each test fills the store, opens
 * the scene, acts by tap or key, and then reads the store, the icons, the log or the scene's name.
 * Frames are stepped between acting and checking wherever a panel, a sound or a load follows
 * later.
 */
#include "ScreenFixture.h"

#include "platform/Log.h"
#include "platform/SoundSource.h"
#include "platform/Time.h"
#include "platform/sdk/OutsideServices.h"
#include "platform/sdk/SimulatedGameServices.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/UiImage.h"
#include "save/SaveKeys.h"
#include "screens/MainMenu.h"
#include "services/ServiceSettings.h"

#include <optional>

namespace {

using testing_support::ScreenFixture;

// Follows the results of both lookups unchecked, so the scene must be open and the button must
// have a child named Icon.
const std::string& iconOf(ScreenFixture& s, const std::string& button) {
    return s.find(button)->findChild("Icon")->getComponent<platform::UiImage>()->sprite();
}

// An empty optional leaves its key out of the store altogether, which is a different case from a
// stored 0.
struct StartCase {
    std::optional<int> picked;
    std::optional<int> unlock;
    int settled; // both keys afterwards
};

class MenuStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(MenuStart, TheTitleLeavesLevelPickedAndLevelUnlockEqualBetweenOneAndNinetyFive) {
    const StartCase& c = GetParam();
    ScreenFixture s;
    if (c.picked) {
        s.store().setInt(SaveKeys::levelPicked, *c.picked);
    }
    if (c.unlock) {
        s.store().setInt(SaveKeys::levelUnlock, *c.unlock);
    }
    s.open("Menu");
    // The fallback of -1 is never a settled value, so a key the title failed to write shows up as
    // a mismatch.
    EXPECT_EQ(s.store().getInt(SaveKeys::levelPicked, -1), c.settled);
    EXPECT_EQ(s.store().getInt(SaveKeys::levelUnlock, -1), c.settled);
    EXPECT_EQ(s.t.scene().findObjectOfType<MainMenu>()->levelPicked, c.settled);
    EXPECT_EQ(s.t.engine.time().targetFrameRate(), 30);
}

// In each row the result is the unlock held to 1 to 95, or 1 when it is missing: 96 gives 95, -7
// gives 1. The picked level never raises it, as 1000 beside an unlock of 3 gives 3.
INSTANTIATE_TEST_SUITE_P(Stores, MenuStart,
                         ::testing::Values(StartCase{std::nullopt, std::nullopt, 1}, // empty store
                                           StartCase{std::nullopt, 96, 95}, StartCase{7, 12, 12},
                                           StartCase{40, 95, 95}, StartCase{0, 0, 1},
                                           // damaged stores: no level beyond 95 was ever played
                                           StartCase{1000, 3, 3}, StartCase{96, std::nullopt, 1},
                                           StartCase{-4, std::nullopt, 1}, StartCase{-4, -7, 1}));

TEST(Menu, SoundAndMusicSwitchFlipSaveAndShowTheirState) {
    ScreenFixture s;
    // Both switches store 0 for on and 1 for off. The sound key is left unset, which shows as on.
    s.store().setInt(SaveKeys::numberMusic, 1);
    s.open("Menu");
    EXPECT_EQ(iconOf(s, "Sound"), "icon_sound_on");
    EXPECT_EQ(iconOf(s, "Music"), "icon_music_off") << "stored off, shown off";

    ASSERT_TRUE(s.tap("Sound"));
    EXPECT_EQ(s.store().getInt(SaveKeys::numberSound, -1), 1);
    EXPECT_EQ(iconOf(s, "Sound"), "icon_sound_off");
    auto* tune = s.find("TitleMusic")->getComponent<platform::SoundSource>();
    EXPECT_TRUE(tune->mute());
    ASSERT_TRUE(s.tap("Music"));
    EXPECT_EQ(s.store().getInt(SaveKeys::numberMusic, -1), 0);
    EXPECT_EQ(iconOf(s, "Music"), "icon_music_on");
    // The tune takes up the switch in the next frame, so one is stepped first. Sound is still off
    // at this point, which shows that the tune heeds the music switch alone.
    s.t.frames(1);
    EXPECT_FALSE(tune->mute()) << "the title's tune follows the switch at once";
    EXPECT_TRUE(tune->isPlaying());
    ASSERT_TRUE(s.tap("Sound"));
    EXPECT_EQ(s.store().getInt(SaveKeys::numberSound, -1), 0);
}

TEST(Menu, PlayShowsTheLoadingPanelAndOpensTheLevelPickAFifthOfASecondLater) {
    ScreenFixture s;
    s.open("Menu");
    ASSERT_TRUE(s.tap("Play"));
    s.t.frames(1);
    EXPECT_NE(s.find("PanelLoading"), nullptr);
    s.seconds(0.1);
    EXPECT_EQ(s.t.scene().name(), "Menu");
    // Brings the wait to just over 0.25 s, past the 0.2 s delay that the check before it was still
    // inside.
    s.seconds(0.15);
    EXPECT_EQ(s.t.scene().name(), "LevelPick");
}

TEST(Menu, RankOpensTheLeaderboardAndMoreGamesTheSettingsLink) {
    ScreenFixture s;
    s.open("Boot"); // the persistent service wrappers, then the title
    s.seconds(1.0);
    ASSERT_EQ(s.t.scene().name(), "Menu");
    ASSERT_TRUE(s.tap("Rank"));
    s.seconds(0.1);
    EXPECT_TRUE(s.t.engine.services().simulatedGameServices()->showingLeaderboard());
    // The leaderboard lies over the title, so it is closed before the next button is tapped.
    ASSERT_TRUE(s.tap("LeaderboardClose"));
    s.seconds(0.1);
    ASSERT_TRUE(s.tap("MoreGames"));
    EXPECT_TRUE(s.t.engine.log().contains("open link: " + ServiceSettings::load(s.t.engine).moreGamesLink));
}

// Escape on the title asks before the game closes; a second Escape answers "stay".
TEST(Menu, KeysReachEveryButtonAndEscapeOnlyAsksToQuit) {
    ScreenFixture s;
    s.open("Menu");
    auto& nav = s.t.scene().service<platform::FocusNavigator>();
    EXPECT_EQ(nav.focused()->name(), "Play");
    s.key("Escape");
    // Longer than the delay of a scene load, so an Escape that left the title would be noticed.
    s.seconds(0.5);
    EXPECT_EQ(s.t.scene().name(), "Menu");
    ASSERT_NE(s.find("PanelQuit"), nullptr) << "Escape opens the quit prompt";
    EXPECT_EQ(nav.focused()->name(), "QuitCancel") << "the safe answer first";
    s.key("Escape");
    EXPECT_EQ(s.find("PanelQuit"), nullptr);
    EXPECT_FALSE(s.t.engine.quitRequested());
    EXPECT_EQ(nav.focused()->name(), "Play");
    s.key("Down"); // shows the focus
    s.key("Down");
    EXPECT_EQ(nav.focused()->name(), "Endless") << "the nearest below Play";
    s.key("Down");
    EXPECT_EQ(nav.focused()->name(), "Music") << "the nearest below Endless";
    s.key("Left");
    EXPECT_EQ(nav.focused()->name(), "Sound");
    // The sound key was never stored, so it counts as on and the press writes 1.
    s.key("Return");
    EXPECT_EQ(s.store().getInt(SaveKeys::numberSound, -1), 1);
    s.key("Up");
    EXPECT_EQ(nav.focused()->name(), "Endless");
    s.key("Up");
    EXPECT_EQ(nav.focused()->name(), "Play");
    s.key("Space");
    s.seconds(0.3);
    EXPECT_EQ(s.t.scene().name(), "LevelPick");
}

// Found walking the title: a full-screen game had no way out but the window manager's keys.
TEST(Menu, QuitAsksFirstAndClosesTheGameOnlyOnQuit) {
    ScreenFixture s;
    s.open("Menu");
    ASSERT_TRUE(s.tap("Quit"));
    // Gives the prompt a frame to appear before its button is tapped. Cancelling comes first
    // because a quit request, once made, would hide whether Cancel had made one.
    s.t.frames(1);
    ASSERT_TRUE(s.tap("QuitCancel"));
    s.t.frames(1);
    EXPECT_EQ(s.find("PanelQuit"), nullptr);
    EXPECT_FALSE(s.t.engine.quitRequested());
    ASSERT_TRUE(s.tap("Quit"));
    s.t.frames(1);
    ASSERT_TRUE(s.tap("QuitConfirm"));
    EXPECT_TRUE(s.t.engine.quitRequested());
}

} // namespace

namespace {

TEST(MenuRatePrompt, ShowsOnTheFifthVisitAndRateOpensTheStorePage) {
    testing_support::ScreenFixture s;
    s.open("Menu");
    EXPECT_EQ(s.find("PanelRate"), nullptr) << "a first start asks nothing";
    EXPECT_EQ(s.store().getInt(SaveKeys::countRun), 1);

    // A second fixture with the count stored stands in for the earlier visits.
    testing_support::ScreenFixture fifth;
    fifth.store().setInt(SaveKeys::countRun, 5);
    fifth.open("Menu");
    ASSERT_NE(fifth.find("PanelRate"), nullptr);
    fifth.t.frames(1);
    auto& nav = fifth.t.scene().service<platform::FocusNavigator>();
    // Having no focus also passes; a focus left on a title button behind the prompt does not.
    EXPECT_TRUE(nav.focused() == nullptr || nav.focused()->isDescendantOf(*fifth.find("PanelRate")))
        << "the prompt holds the focus";
    ASSERT_TRUE(fifth.tap("Star3"));
    auto lit = [&](int n) {
        return fifth.find("Star" + std::to_string(n))
            ->children()
            .front()
            ->getComponent<platform::UiImage>()
            ->sprite();
    };
    // Stars 3 and 4 are the edge of a rating of three: the tapped star is lit and the next one is
    // not.
    EXPECT_EQ(lit(3), "star_filled");
    EXPECT_EQ(lit(4), "star_empty");
    ASSERT_TRUE(fifth.tap("Rate"));
    EXPECT_EQ(fifth.find("PanelRate"), nullptr);
    EXPECT_EQ(fifth.store().getInt(SaveKeys::countRun), -10);
    EXPECT_TRUE(fifth.t.engine.log().contains("open link: market://details?id="));
}

TEST(MenuRatePrompt, LaterPutsItOffForTenVisits) {
    testing_support::ScreenFixture s;
    s.store().setInt(SaveKeys::countRun, 10);
    s.open("Menu");
    ASSERT_TRUE(s.tap("Later"));
    EXPECT_EQ(s.find("PanelRate"), nullptr);
    // Later leaves the count at 11, one above the stored 10, where Rate sets it to -10. The
    // putting off is kept in rateCount instead.
    EXPECT_EQ(s.store().getInt(SaveKeys::countRun), 11);
    EXPECT_EQ(s.store().getInt(SaveKeys::rateCount), 10);
}

} // namespace
