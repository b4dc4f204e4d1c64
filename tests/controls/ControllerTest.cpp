/*
 * Plays the battle's on-screen controls as a user would and checks the state they leave behind:
 * item stock, item panel, pause and fire. Each test boots its own battle, drives it with taps,
 * keys or pad buttons, steps frames so that the input takes effect, then reads the widgets, the
 * controller, the tank and the preferences. Items and ways to fire are tables of cases, in which
 * small functions hide how each one is triggered or measured. Frame counts stand for time at sixty
 * frames a second, so the waits matter as much as the input.
 */
#include "BattleFixture.h"

#include "battle/MainHouse.h"
#include "combat/Bot.h"
#include "content/SlideByState.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiState.h"
#include "save/SaveKeys.h"

#include <functional>

namespace {

using testing_support::Battle;

constexpr platform::Color grey{0.37f, 0.37f, 0.37f, 1.0f};

// Relies on the button's first child being the one that carries the text.
std::string label(platform::Object& button) {
    return button.children().front()->getComponent<platform::Text>()->text();
}

int aliveBots(Battle& b) {
    int n = 0;
    for (Bot* bot : b.scene().findObjectsOfType<Bot>()) {
        // The || binds tighter than the ?:, so a bot adds one only if it is neither dead nor
        // waiting to be destroyed. A bot hit in this frame may still be found in the scene, hence
        // both tests.
        n += bot->isDead || bot->object().isPendingDestroy() ? 0 : 1;
    }
    return n;
}

void openItemPanel(Battle& b) {
    platform::uiTap(b.scene(), b.ui("ItemsButton"));
    // Longer than the half second the panel takes to change state, so the buttons are tapped at
    // rest.
    b.frames(40);
}

// Each item: its button, its key, what its effect changes, and that value after one use.
struct ItemCase {
    const char* button;
    std::string_view key;
    // Yes-or-no effects are measured as 0 or 1, so that one integer comparison serves all six
    // items.
    std::function<int(Battle&)> measure;
    std::function<int(int before)> after;
};

class ItemUse : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemUse, TheLastItemIsSpentOnceThenTheButtonGreysAndRefuses) {
    const ItemCase& c = GetParam();
    Battle b; // no stock key written: each stock reads as 1
    // Four seconds, time enough for the player and the first enemies to appear.
    b.frames(240);
    ASSERT_GT(aliveBots(b), 0) << "the freeze and the grenade need enemies on the map";
    openItemPanel(b);
    platform::Object& button = b.ui(c.button);
    ASSERT_EQ(label(button), "1");
    const int before = c.measure(b);

    EXPECT_TRUE(platform::uiTap(b.scene(), button));
    b.frames(1);
    EXPECT_EQ(label(button), "0");
    // The default of -1 tells a stored zero from a missing key: had the use not been written, this
    // would read -1 and fail.
    EXPECT_EQ(b.engine.prefs().getInt(c.key, -1), 0);
    EXPECT_FALSE(button.getComponent<platform::Button>()->interactable());
    EXPECT_EQ(button.children().front()->getComponent<platform::Text>()->color(), grey);
    const int once = c.measure(b);
    EXPECT_EQ(once, c.after(before));

    // btnItem() takes no argument, so the selected object has to say which item is meant. Calling
    // it directly passes by the disabled button and reaches the controller's own check of the
    // stock.
    b.scene().service<platform::UiState>().setSelected(button.handle());
    b.controller().btnItem(); // even called straight, an empty stock does nothing
    b.frames(1);
    EXPECT_EQ(label(button), "0");
    EXPECT_EQ(b.engine.prefs().getInt(c.key, -1), 0);
    // These two measure bots in the scene, and that number can change with the extra frame for
    // reasons other than the item. The other four measure the player, the manager or the house.
    // The string_view makes this a comparison of characters, not of pointers.
    if (std::string_view(c.button) != "Detele" && std::string_view(c.button) != "Clock") {
        EXPECT_EQ(c.measure(b), once);
    }
}

// Shield, House and Clock set a state, so their expected value ignores the one before. Dame and
// Live add one. Detele removes at most ten bots: 12 would leave 2, and 4 would leave 0 rather than
// -6. The last argument names each test after its button.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemUse,
    ::testing::Values(ItemCase{"Shield", SaveKeys::shieldUpgade,
                               [](Battle& b) { return b.player().isShieldOn ? 1 : 0; },
                               [](int) { return 1; }},
                      ItemCase{"Dame", SaveKeys::dameUpgade, [](Battle& b) { return b.player().tankLevel; },
                               [](int before) { return before + 1; }},
                      ItemCase{"Live", SaveKeys::liveUpgade, [](Battle& b) { return b.manager().playerLive; },
                               [](int before) { return before + 1; }},
                      ItemCase{"House", SaveKeys::houseUpgade,
                               [](Battle&) { return MainHouse::instance->isRockBuilded ? 1 : 0; },
                               [](int) { return 1; }},
                      ItemCase{"Detele", SaveKeys::deteleUpgade, aliveBots,
                               [](int before) { return std::max(0, before - 10); }},
                      ItemCase{"Clock", SaveKeys::clockUpgade,
                               [](Battle& b) {
                                   int running = 0;
                                   for (Bot* bot : b.scene().findObjectsOfType<Bot>()) {
                                       // Counts bots that are not frozen, so a full freeze gives
                                       // 0. An empty map would give 0 as well, which is why the
                                       // test first insists on living bots.
                                       running += bot->isClock ? 0 : 1;
                                   }
                                   return running;
                               },
                               [](int) { return 0; }}),
    [](const ::testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.button); });

TEST(ItemStock, StockComesFromTheStoreAndAnEmptyOneIsGreyFromTheStart) {
    // The stock is written before the scenes load, since the controller's counts and the grey
    // buttons are checked as they stand after boot. A stored 0 and a missing key differ: Live is
    // written as 0 and shows 0, while Shield is not written and shows 1.
    Battle b([](platform::Prefs& prefs) {
        prefs.setInt(SaveKeys::clockUpgade, 3);
        prefs.setInt(SaveKeys::liveUpgade, 0);
    });
    const struct {
        const char* button;
        const char* shown;
        bool interactable;
    } cases[] = {{"Clock", "3", true}, {"Live", "0", false}, {"Shield", "1", true}, {"Detele", "1", true}};
    for (const auto& c : cases) {
        platform::Object& button = b.ui(c.button);
        EXPECT_EQ(label(button), c.shown) << c.button;
        EXPECT_EQ(button.getComponent<platform::Button>()->interactable(), c.interactable) << c.button;
    }
    EXPECT_EQ(b.controller().clock, 3);
    EXPECT_EQ(b.controller().live, 0);
    EXPECT_EQ(b.controller().dame, 1);
}

TEST(ItemStock, ItemsAreRefusedWhileALossIsUnderWay) {
    Battle b;
    b.untilPlayerIn();
    openItemPanel(b);
    // Set by hand, so the refusal is tested without playing through a real defeat.
    b.manager().over = true;
    const int lives = b.manager().playerLive;
    for (const char* name : {"Shield", "Live", "Dame"}) {
        platform::uiTap(b.scene(), b.ui(name));
        b.frames(1);
        EXPECT_EQ(label(b.ui(name)), "1") << name;
    }
    // Stricter than reading the stock: the key must not exist at all, so a refused use may not
    // even write back an unchanged 1.
    EXPECT_FALSE(b.engine.prefs().hasKey(SaveKeys::shieldUpgade));
    EXPECT_EQ(b.manager().playerLive, lives);
    EXPECT_EQ(b.player().tankLevel, 1);
}

TEST(ItemStock, KeysOneToSixUseTheItemsInTheirOnScreenOrder) {
    Battle b;
    b.untilPlayerIn();
    const int lives = b.manager().playerLive;
    b.key("5", true); // the fifth button: an extra tank, with the panel closed
    b.key("5", false);
    EXPECT_EQ(b.manager().playerLive, lives + 1);
    EXPECT_EQ(b.controller().live, 0);
    // The neighbouring stock is untouched, so the key reached its own item and no other.
    EXPECT_EQ(b.controller().shield, 1);
}

TEST(ItemPanel, ThreePressesStepMoveOneToFourAndRoundAgain) {
    Battle b;
    platform::Object& panel = b.ui("PanelItem");
    auto* anim = panel.getComponent<platform::Animator>();
    auto* slide = panel.getComponent<content::SlideByState>();
    auto* rect = panel.getComponent<platform::RectTransform>();
    std::vector<int> seen;
    std::vector<glm::vec2> places;
    for (int press = 0; press < 3; ++press) {
        platform::uiTap(b.scene(), b.ui("ItemsButton"));
        // Read straight after the tap, before any frame, so the first change of each press must
        // happen within the tap itself.
        seen.push_back(anim->getInteger("move"));
        // The two waits straddle half a second: 29 frames are about 0.48 s and 31 about 0.52 s.
        // The first press therefore gives 1 and then 2, the second 3 and then 4, and the third
        // starts again at 1.
        b.frames(29);
        EXPECT_EQ(anim->getInteger("move"), seen.back()) << "before half a second";
        b.frames(2);
        seen.push_back(anim->getInteger("move"));
        // Two more frames let the slide arrive, because the position must match the end point
        // exactly.
        b.frames(2);
        places.push_back(rect->anchoredPosition());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(places[0], slide->openPosition());
    EXPECT_EQ(places[1], slide->closedPosition());
    EXPECT_EQ(places[2], slide->openPosition());
    EXPECT_EQ(b.controller().count, 2);
}

TEST(Pause, ThePauseButtonStopsTimeAndCentresThePanelOnTheControlPanel) {
    Battle b;
    platform::uiTap(b.scene(), b.ui("PauseButton"));
    b.frames(1);
    EXPECT_EQ(b.engine.time().timeScale(), 0.0f);
    platform::Object* panel = b.controller().openPausePanel();
    ASSERT_NE(panel, nullptr);
    platform::Object& controls = b.controller().object();
    EXPECT_EQ(panel->parent(), &controls);
    EXPECT_EQ(panel->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(1.0f));
    // A zero local position does not prove that the panel looks centred, as anchors and pivots
    // also count; the centres are therefore compared on the screen too.
    const glm::vec2 centre = controls.getComponent<platform::RectTransform>()->screenRect().center();
    const glm::vec2 shown = panel->getComponent<platform::RectTransform>()->screenRect().center();
    EXPECT_NEAR(shown.x, centre.x, 0.5f);
    EXPECT_NEAR(shown.y, centre.y, 0.5f);

    b.key("Escape", true); // the same key leaves the pause again
    b.key("Escape", false);
    // Frames still run while the time scale is 0, so the key is handled although game time stands
    // still.
    EXPECT_EQ(b.engine.time().timeScale(), 1.0f);
    EXPECT_EQ(b.controller().openPausePanel(), nullptr);
    EXPECT_EQ(b.scene().find("PanelPause"), nullptr);
}

TEST(Pause, ThePauseKeyLeavesAContinueOfferAlone) {
    Battle b;
    b.engine.time().setTimeScale(0.0f); // as the continue offer stops time
    b.key("P", true);
    b.key("P", false);
    // A key that judged only by the time scale would take 0 for its own pause and set time going
    // again under the offer.
    EXPECT_EQ(b.engine.time().timeScale(), 0.0f);
    EXPECT_EQ(b.scene().find("PanelPause"), nullptr);
}

TEST(Pause, TheLoadingPanelOpensWithoutTouchingTime) {
    Battle b;
    b.controller().showPanelLoading();
    b.frames(1);
    platform::Object* loading = b.scene().find("PanelLoading");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->parent(), &b.controller().object());
    EXPECT_EQ(b.engine.time().timeScale(), 1.0f);
}

// Every way to fire holds the tank's fire flag and the button's "isPress" until it lets go.
struct FireCase {
    const char* name;
    // Called with true to press and later with false to let go; the test steps a frame after each
    // call so that queued input is taken.
    std::function<void(Battle&, bool down)> hold;
};

class Fire : public ::testing::TestWithParam<FireCase> {};

TEST_P(Fire, HoldsTheFireFlagUntilReleased) {
    Battle b;
    b.untilPlayerIn();
    auto* look = b.ui("FireButton").getComponent<platform::Animator>();
    GetParam().hold(b, true);
    b.frames(1);
    EXPECT_TRUE(b.player().isFire);
    EXPECT_TRUE(look->getBool("isPress"));
    GetParam().hold(b, false);
    b.frames(1);
    EXPECT_FALSE(b.player().isFire);
    EXPECT_FALSE(look->getBool("isPress"));
}

// A death clears the tank's fire flag with the rest of its life; a fire control still held fires on
// into the next life, as a new press would have (the tank came back silent under a held button).
TEST_P(Fire, AControlHeldThroughADeathFiresOnInTheNextLife) {
    Battle b;
    b.untilPlayerIn();
    GetParam().hold(b, true);
    b.frames(1);
    Player& p = b.player();
    // With the shield on, the hit might not kill, and there would be no next life to test.
    p.isShieldOn = false;
    p.GetShooted();
    // The wait for the first arrival also covers the return after a death. The reference p stays
    // in use throughout, as the same Player is enabled again rather than replaced.
    b.untilPlayerIn();
    ASSERT_TRUE(p.enabled()) << "back for its next life";
    bool fired = false;
    // Looks after every frame, for up to a second, because a bullet may already be gone if only
    // the end is checked.
    for (int f = 0; f < 60 && !fired; ++f) {
        b.frames(1);
        fired = !b.scene().findWithTag("Bullet").empty();
    }
    EXPECT_TRUE(fired);
    GetParam().hold(b, false);
    b.frames(1);
    EXPECT_FALSE(p.isFire) << "and lets go when it does";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Fire,
    ::testing::Values(
        FireCase{"button",
                 [](Battle& b, bool down) {
                     down ? platform::uiPress(b.scene(), b.ui("FireButton"))
                          : platform::uiRelease(b.scene(), b.ui("FireButton"));
                 }},
        FireCase{"Space", [](Battle& b, bool down) { b.engine.input().pushKey("Space", down); }},
        FireCase{"Z", [](Battle& b, bool down) { b.engine.input().pushKey("Z", down); }},
        FireCase{"padA",
                 [](Battle& b, bool down) { b.engine.input().pushPadButton(platform::PadButton::A, down); }}),
    [](const ::testing::TestParamInfo<FireCase>& info) { return std::string(info.param.name); });

} // namespace
