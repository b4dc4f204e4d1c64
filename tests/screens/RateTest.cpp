/*
 * Checks when the rating prompt appears and what its buttons save, both on the full result screen
 * and on a bare MenuRate component in an otherwise empty scene. Two stored numbers decide it:
 * countRun, the visits so far, and rateCount, the period that countRun must be a multiple of. The
 * store has to be filled before the first frame, since the decision is taken from it early on.
 * Opened links are checked through the engine's log.
 */
#include "ScreensFixture.h"

#include "save/SaveKeys.h"
#include "screens/GameOverManager.h"
#include "screens/MenuRate.h"

#include "platform/ui/UiImage.h"

#include <limits>
#include <optional>

namespace {

using testing_support::Screens;
using testing_support::TestEngine;

/// A victory's result screen with the rate counters as given (nullopt: never written).
Screens victory(std::optional<int> countRun, std::optional<int> rateCount) {
    // The returned object is built directly in the caller's variable, so the engine inside it is
    // never copied or moved.
    return Screens("GameOver", [=](SaveStore& st) {
        st.setString(SaveKeys::isGameSuccess, "TRUE");
        st.setInt(SaveKeys::levelPicked, 4);
        // An absent key is not the same as a stored 0: without a period the screen uses its
        // default, while a stored period of 0 keeps the prompt away.
        if (countRun) {
            st.setInt(SaveKeys::countRun, *countRun);
        }
        if (rateCount) {
            st.setInt(SaveKeys::rateCount, *rateCount);
        }
    });
}

// Must return void because ASSERT_TRUE does. A failure here leaves only this helper, and the
// calling test runs on.
void endTally(Screens& s) {
    s.seconds(1.0);
    ASSERT_TRUE(GameOverManager::instance->buttonsShown());
}

bool promptShown(Screens& s) {
    return s.find("PanelRate") != nullptr;
}

// One pair of counters is judged by both screens. A stored rateCount replaces both defaults, which
// is why 10 with 10 shows the prompt on each.
struct RuleCase {
    std::optional<int> countRun;
    std::optional<int> rateCount;
    bool atResult;    ///< shown on the result screen (period 6 by default)
    bool atMenu;      ///< shown on the title menu (period 5 by default)
    int countRunThen; ///< "countRun" after the result screen
};

class RateRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RateRule, ShowsOnAPositiveMultipleOfThePeriodAndOtherwiseCountsOn) {
    const RuleCase c = GetParam();
    Screens s = victory(c.countRun, c.rateCount);
    endTally(s);
    EXPECT_EQ(promptShown(s), c.atResult);
    // A visit that shows the prompt leaves the counter alone, and one that does not adds 1: 6
    // stays 6, 5 becomes 6. A negative counter is left as it is.
    EXPECT_EQ(s.store().getInt(SaveKeys::countRun), c.countRunThen);

    // A second engine with its own store, because the result screen may have moved the counter:
    // the 5 that is 6 by now must reach the menu as 5.
    TestEngine menu;
    SaveStore store(menu.engine.prefs());
    if (c.countRun) {
        store.setInt(SaveKeys::countRun, *c.countRun);
    }
    if (c.rateCount) {
        store.setInt(SaveKeys::rateCount, *c.rateCount);
    }
    platform::Object& prompt = menu.scene().createObject("PanelRate");
    auto& rate = menu.scene().createObject("MenuRate").addComponent<MenuRate>();
    // Handed over before the first frame, in which MenuRate decides whether the panel stays
    // active.
    rate.panelRate = prompt.handle();
    menu.frames(1);
    EXPECT_EQ(prompt.activeSelf(), c.atMenu);
}

// The largest int leaves 1 when divided by 6 and 2 when divided by 5, so neither screen shows the
// prompt, and adding 1 to it would overflow.
INSTANTIATE_TEST_SUITE_P(Cases, RateRule,
                         ::testing::Values(RuleCase{std::nullopt, std::nullopt, false, false,
                                                    1},                               // first visit
                                           RuleCase{6, std::nullopt, true, false, 6}, // the result's period
                                           RuleCase{5, std::nullopt, false, true, 6}, // the title's period
                                           RuleCase{10, 10, true, true, 10},          // after "Later"
                                           RuleCase{-10, std::nullopt, false, false, -10}, // rated for good
                                           RuleCase{3, 0, false, false, 4}, // a period of 0 never divides
                                           // a damaged counter at the top stays there, not past it
                                           RuleCase{std::numeric_limits<int>::max(), std::nullopt, false,
                                                    false, std::numeric_limits<int>::max()}));

struct StarCase {
    const char* star;
    bool opensStore;
};

class RateStars : public ::testing::TestWithParam<StarCase> {};

TEST_P(RateStars, RateClosesThePromptForGoodAndOnlyFourOrFiveStarsOpenTheStorePage) {
    // 6 is a multiple of the result screen's default period, so the prompt is sure to be up.
    Screens s = victory(6, std::nullopt);
    endTally(s);
    ASSERT_TRUE(promptShown(s));
    ASSERT_TRUE(s.tap(GetParam().star));
    // The fifth character is the digit, so "Star4" gives '4' - '0' = 4. This holds only for names
    // with a single digit at that place.
    const int stars = GetParam().star[4] - '0';
    EXPECT_EQ(GameOverManager::instance->countStar, stars);
    for (int i = 1; i <= 5; ++i) {
        const auto* icon =
            s.find("Star" + std::to_string(i))->findChild("Icon")->getComponent<platform::UiImage>();
        EXPECT_EQ(icon->sprite(), i <= stars ? "star_filled" : "star_empty") << i;
    }
    ASSERT_TRUE(s.tap("Rate"));
    EXPECT_FALSE(promptShown(s));
    // Saved whatever the number of stars: -10 is not positive, so the prompt does not come back.
    EXPECT_EQ(s.store().getInt(SaveKeys::countRun), -10);
    // Compared for equality, so three stars must leave no link in the log just as surely as four
    // must leave one.
    EXPECT_EQ(s.logged("open link: market://details?id="), GetParam().opensStore);
}

INSTANTIATE_TEST_SUITE_P(Stars, RateStars,
                         ::testing::Values(StarCase{"Star3", false}, StarCase{"Star4", true},
                                           StarCase{"Star5", true}),
                         [](const auto& info) { return std::string(info.param.star); });

TEST(RatePrompt, RateWithoutAStarOnlyClosesItAndLaterPutsItOffForTenVisits) {
    Screens rated = victory(12, std::nullopt);
    endTally(rated);
    ASSERT_TRUE(rated.tap("Rate"));
    EXPECT_EQ(rated.store().getInt(SaveKeys::countRun), -10);
    EXPECT_FALSE(rated.logged("open link"));

    Screens later = victory(12, std::nullopt);
    endTally(later);
    ASSERT_TRUE(later.tap("Later"));
    EXPECT_FALSE(promptShown(later));
    // This visit is counted as if no prompt had come up, 12 to 13. With the period now 10, the
    // next multiple is 20.
    EXPECT_EQ(later.store().getInt(SaveKeys::countRun), 13);
    EXPECT_EQ(later.store().getInt(SaveKeys::rateCount), 10);
}

TEST(RatePrompt, TheTitlesRateAlwaysOpensTheStorePage) {
    TestEngine menu;
    // A temporary SaveStore is enough, because the values live in the engine's prefs; the one
    // built further down reads the same data.
    SaveStore(menu.engine.prefs()).setInt(SaveKeys::countRun, 5);
    platform::Object& prompt = menu.scene().createObject("PanelRate");
    auto& rate = menu.scene().createObject("MenuRate").addComponent<MenuRate>();
    rate.panelRate = prompt.handle();
    rate.storePage = "market://details?id=test";
    menu.frames(1);
    ASSERT_TRUE(prompt.activeSelf());
    // No star has been chosen here, yet the page opens, unlike on the result screen.
    rate.Rate();
    EXPECT_FALSE(prompt.activeSelf());
    EXPECT_EQ(SaveStore(menu.engine.prefs()).getInt(SaveKeys::countRun), -10);
    EXPECT_TRUE(menu.engine.log().contains("open link: market://details?id=test"));
}

} // namespace
