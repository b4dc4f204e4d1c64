#include "ScreensFixture.h"

#include "battle/GameManager.h"
#include "save/SaveKeys.h"
#include "screens/GameOverManager.h"

#include "platform/Prefs.h"
#include "platform/sdk/OutsideServices.h"
#include "platform/sdk/SimulatedAds.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <array>
#include <functional>
#include <limits>
#include <vector>

namespace {

using testing_support::Screens;

struct Result {
    std::array<int, 4> kills{0, 0, 0, 0};
    int score = 0;
    int level = 5;
    const char* outcome = "TRUE";
};

/// The result screen as the battle leaves it: the hand-over keys written, then "GameOver".
struct ResultScreen {
    explicit ResultScreen(const Result& r, const std::function<void(SaveStore&)>& more = {})
        : s("GameOver",
            [&](SaveStore& st) {
                for (std::size_t i = 0; i < r.kills.size(); ++i) {
                    st.setInt(SaveKeys::numOfBot[i], r.kills[i]);
                }
                st.setInt(SaveKeys::score, r.score);
                st.setInt(SaveKeys::levelPicked, r.level);
                st.setString(SaveKeys::isGameSuccess, r.outcome);
                if (more) {
                    more(st);
                }
            }),
          start(s.engine.time().time()) {}

    GameOverManager& manager() { return *GameOverManager::instance; }
    std::string text(const platform::Handle<platform::Text>& label) { return label ? label->text() : "?"; }
    /// Steps frames until `done` holds; the seconds since the screen started.
    double until(const std::function<bool()>& done, double limit = 5.0) {
        while (!done() && s.engine.time().time() - start < limit) {
            s.frames(1);
        }
        return s.engine.time().time() - start;
    }
    /// The tally's calls land on the first frame at or after their time.
    static void expectAt(double seen, double due) {
        EXPECT_GE(seen, due - 1e-6);
        EXPECT_LT(seen, due + 1.0 / 60.0 + 1e-6);
    }
    void tallyDone() {
        until([&] { return manager().buttonsShown(); });
    }

    Screens s;
    double start;
};

TEST(ResultScreen, WithNoTankDestroyedEachRowShowsNoughtsAndTheButtonsComeAfterFourTicks) {
    ResultScreen r({});
    GameOverManager& m = r.manager();
    EXPECT_EQ(r.text(m.stage), "5");
    EXPECT_EQ(r.text(m.score), "0");
    // Out of sight, where no finger reaches (a tap made by code there would press the Rank button
    // that waits at the same spot and open the leaderboard over the screen).
    const platform::Rect hidden =
        r.s.find("PlayButton")->getComponent<platform::RectTransform>()->screenRect();
    EXPECT_LT(hidden.x + hidden.width, 0.0f) << "the buttons wait out of sight";
    const std::array<platform::Handle<platform::Text>*, 4> rows = {&m.numOfTank_1, &m.numOfTank_2,
                                                                   &m.numOfTank_3, &m.numOfTank_4};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double seen = r.until([&] { return r.text(*rows[i]) == "0"; });
        ResultScreen::expectAt(seen, 0.2 * static_cast<double>(i + 1));
    }
    EXPECT_EQ(r.text(m.point_4), "0");
    const double shown = r.until([&] { return m.buttonsShown(); });
    ResultScreen::expectAt(shown, 0.8);
    EXPECT_EQ(r.text(m.Total), "0");
    EXPECT_EQ(r.s.store().getInt(SaveKeys::timesPlayed), 1);
}

TEST(ResultScreen, TimesPlayedStopsAtTheHighestCount) {
    ResultScreen r({},
                   [](SaveStore& st) { st.setInt(SaveKeys::timesPlayed, std::numeric_limits<int>::max()); });
    r.s.frames(1);
    EXPECT_EQ(r.s.store().getInt(SaveKeys::timesPlayed), std::numeric_limits<int>::max());
}

TEST(ResultScreen, ThreeTanksOfTypeTwoCountUpATenthOfASecondApart) {
    ResultScreen r({{0, 3, 0, 0}, 600});
    GameOverManager& m = r.manager();
    EXPECT_EQ(r.text(m.score), "600") << "the score is shown at once";
    // Row 1 (no tank) ends at 0.2 s; row 2 begins then.
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"0", "0"}, {"1", "200"}, {"2", "400"}, {"3", "600"}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const double seen = r.until([&] { return r.text(m.numOfTank_2) == steps[i].first; });
        ResultScreen::expectAt(seen, 0.2 + 0.2 + 0.1 * static_cast<double>(i));
        EXPECT_EQ(r.text(m.point_2), steps[i].second);
    }
    const double shown = r.until([&] { return m.buttonsShown(); });
    ResultScreen::expectAt(shown, 0.8 + 0.3);
}

TEST(ResultScreen, TheTotalCountsTanksNotPoints) {
    ResultScreen r({{1, 3, 0, 2}, 1500});
    r.tallyDone();
    EXPECT_EQ(r.text(r.manager().Total), "6");
    EXPECT_EQ(r.text(r.manager().point_4), "800");
}

TEST(ResultScreen, AfterADefeatTheHeadingSaysSoAndPlayReplaysTheLevel) {
    struct Case {
        int level;
        const char* scene;
    };
    for (const Case c : {Case{4, "Map 4"}, Case{0, "Map 1"}}) {
        SCOPED_TRACE(c.scene);
        ResultScreen r({{2, 0, 0, 0}, 200, c.level, "FALSE"});
        r.s.engine.services().simulation().loadsFail = true; // no full-screen ad holds the load up
        EXPECT_EQ(r.text(r.manager().missionStatus), "MISSION FAILED!");
        r.tallyDone();
        const auto* icon = r.s.find("PlayButton")->findChild("Icon")->getComponent<platform::UiImage>();
        EXPECT_EQ(icon->sprite(), r.manager().img1);
        EXPECT_FALSE(r.s.find("PanelRate")) << "no rate prompt after a defeat";
        EXPECT_FALSE(r.s.engine.prefs().hasKey(SaveKeys::levelScore(c.level)))
            << "a lost battle stores no score";
        ASSERT_TRUE(r.s.tap("PlayButton"));
        EXPECT_NE(r.s.find("PanelLoading"), nullptr);
        EXPECT_EQ(r.text(r.manager().loading), "");
        r.s.frames(10);
        EXPECT_EQ(r.s.scene().name(), "GameOver");
        r.s.frames(3);
        EXPECT_EQ(r.s.scene().name(), c.scene);
    }
}

TEST(ResultScreen, AfterAVictoryPlayAndHomeLeadToTheLevelPick) {
    for (const char* button : {"PlayButton", "HomeButton"}) {
        SCOPED_TRACE(button);
        ResultScreen r({{1, 0, 0, 0}, 100});
        EXPECT_EQ(r.text(r.manager().missionStatus), "MISSION COMPLETE!");
        EXPECT_EQ(r.s.store().getInt(SaveKeys::levelScore(5), 0), 100);
        r.tallyDone();
        const auto* icon = r.s.find("PlayButton")->findChild("Icon")->getComponent<platform::UiImage>();
        EXPECT_EQ(icon->sprite(), r.manager().img0);
        ASSERT_TRUE(r.s.tap(button));
        r.s.seconds(0.25);
        EXPECT_TRUE(r.s.scene().name() == "LevelPick" || r.s.logged("no scene named \"LevelPick\""));
    }
}

TEST(ResultScreen, AFullScreenAdIsAskedForOnLeavingOnlyAboveLevelTwo) {
    struct Case {
        int level;
        const char* button;
        bool asked;
    };
    for (const Case c : {Case{1, "PlayButton", false}, Case{2, "HomeButton", false},
                         Case{3, "PlayButton", true}, Case{3, "HomeButton", true}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.button);
        ResultScreen r({{}, 0, c.level});
        r.tallyDone();
        r.s.seconds(1.0); // a full-screen ad has arrived
        ASSERT_TRUE(r.s.tap(c.button));
        EXPECT_EQ(r.s.engine.services().simulatedAds()->presenting(), c.asked);
    }
}

// Escape pressed in the battle's last frame paused it and the result screen still came, with the
// time scale at 0: the tally stood still and its buttons never came.
TEST(ResultScreen, APauseInTheBattlesLastFrameDoesNotFreezeTheTally) {
    int raced = 0;
    for (int frame = 110; frame <= 130; ++frame) {
        Screens s(1);
        s.seconds(1.0);
        GameManager::instance->MissionFail(); // the result screen 2 s later
        s.frames(frame);
        if (s.scene().name() != "Map 1") {
            break;
        }
        s.key("Escape");
        if (s.scene().name() == "Map 1") {
            continue; // paused before the hand-over: the result screen waits for the resume
        }
        ++raced;
        s.seconds(1.5);
        ASSERT_NE(GameOverManager::instance.get(), nullptr);
        EXPECT_TRUE(GameOverManager::instance->buttonsShown()) << "pressed after " << frame << " frames";
        EXPECT_EQ(s.timeScale(), 1.0f);
    }
    EXPECT_GE(raced, 1) << "no frame met the hand-over";
}

// Escape taken in the result screen's first frame, before its buttons went out of sight, left it
// at once: no tally, no score seen.
TEST(ResultScreen, NoKeyLeavesBeforeTheTallyEnds) {
    Screens s(1);
    s.seconds(1.0);
    GameManager::instance->MissionFail();
    while (s.scene().name() == "Map 1" && s.engine.time().time() < 5.0) {
        s.frames(1);
    }
    ASSERT_EQ(s.scene().name(), "GameOver");
    s.key("Escape");
    s.seconds(0.5);
    EXPECT_EQ(s.scene().name(), "GameOver");
    s.seconds(1.0);
    ASSERT_TRUE(GameOverManager::instance->buttonsShown());
    s.key("Escape");
    s.seconds(0.3);
    EXPECT_EQ(s.scene().name(), "LevelPick");
}

TEST(ResultScreen, EscapeGoesHomeAndReturnPressesThePlayButton) {
    ResultScreen home({});
    home.tallyDone();
    home.s.key("Escape");
    home.s.seconds(0.25);
    EXPECT_TRUE(home.s.scene().name() == "LevelPick" || home.s.logged("no scene named \"LevelPick\""));

    ResultScreen play({{}, 0, 6, "FALSE"});
    play.tallyDone();
    play.s.key("Return"); // the first key only shows the focus, on the play button
    play.s.key("Return");
    play.s.seconds(0.25);
    EXPECT_EQ(play.s.scene().name(), "Map 6");
}

} // namespace
