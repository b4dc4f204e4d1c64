/*
 * Checks how keys, controller and touch move a focus over on-screen buttons and press them. Input
 * is pushed into the engine and takes effect when a frame runs; FocusScreen then tells which
 * button has the focus, and its clicks list records the presses in order. The first key only shows
 * the focus, so the tests usually spend one press on that before they expect a move. An active
 * panel with a scope of its own takes the focus over from the screen below it.
 */
#include "support/TestEngine.h"

#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing_support::TestEngine;

// A screen of three columns by two rows of buttons ("A".."F", reading order) and a panel with its own
// scope over it, closed at start, with "Ok" and "Back".
struct FocusScreen {
    TestEngine t;
    platform::Object* canvas = nullptr;
    platform::Object* panel = nullptr;
    std::vector<std::string> clicks;

    FocusScreen() {
        canvas = &t.scene().createObject("Canvas");
        canvas->addComponent<platform::Canvas>();
        auto& scope = canvas->addComponent<platform::FocusScope>();
        const char* names[] = {"A", "B", "C", "D", "E", "F"};
        for (int i = 0; i < 6; ++i) {
            // The remainder picks the column and the whole-number division the row: E, with i = 4,
            // lands in column 1 and row 1, at (0, -150).
            button(*canvas, names[i],
                   {-300.0f + 300.0f * static_cast<float>(i % 3), 150.0f - 300.0f * (i / 3)});
        }
        scope.setBackButton(t.scene().find("F"));
        panel = &t.scene().createObject("Panel", canvas);
        panel->addComponent<platform::RectTransform>().setSizeDelta({800.0f, 400.0f});
        button(*panel, "Ok", {-150.0f, 0.0f});
        auto& inner = panel->addComponent<platform::FocusScope>();
        inner.setBackButton(&button(*panel, "Back", {150.0f, 0.0f}));
        // Closed before the first frame, so that the screen's own scope starts with the focus.
        panel->setActive(false);
        t.frames(1);
    }

    platform::Object& button(platform::Object& parent, const std::string& name, glm::vec2 at) {
        platform::Object& o = t.scene().createObject(name, &parent);
        auto& rect = o.addComponent<platform::RectTransform>();
        rect.setSizeDelta({200.0f, 120.0f});
        rect.setAnchoredPosition(at);
        // The lambda keeps a pointer to this FocusScreen, so the object must stay where it was
        // built; the name is copied.
        o.addComponent<platform::Button>([this, name] { clicks.push_back(name); });
        return o;
    }

    // Press and release each get a frame, so that the same key can follow at once and still count
    // as a new press.
    void key(const std::string& name) {
        t.engine.input().pushKey(name, true);
        t.frames(1);
        t.engine.input().pushKey(name, false);
        t.frames(1);
    }
    platform::FocusNavigator& nav() { return t.scene().service<platform::FocusNavigator>(); }
    std::string focused() {
        platform::Object* o = nav().focused();
        return o ? o->name() : "";
    }
};

TEST(Focus, ArrowsMoveToTheNearestButtonThatWayAndStopAtTheEdge) {
    FocusScreen s;
    s.t.frames(1);
    EXPECT_EQ(s.focused(), "A"); // first in reading order
    EXPECT_FALSE(s.nav().visible()) << "nothing has been pressed yet";
    s.key("Right"); // the first key only shows the focus
    EXPECT_TRUE(s.nav().visible());
    EXPECT_EQ(s.focused(), "A");
    struct Step {
        const char* key;
        const char* then;
    };
    // Right at C and Down at F change nothing, as there is no button further that way and the
    // focus does not wrap round.
    for (const Step& step : {Step{"Right", "B"}, Step{"Right", "C"}, Step{"Right", "C"}, Step{"Down", "F"},
                             Step{"Down", "F"}, Step{"Left", "E"}, Step{"Up", "B"}, Step{"Left", "A"}}) {
        s.key(step.key);
        EXPECT_EQ(s.focused(), step.then) << "after " << step.key;
    }
    EXPECT_TRUE(s.clicks.empty());
}

TEST(Focus, EnterSpaceAndTheControllerPressTheFocusedButton) {
    FocusScreen s;
    // The first press shows the focus on A and the second moves it down to D.
    s.key("Down");
    s.key("Down");
    EXPECT_EQ(s.focused(), "D");
    s.key("Return");
    s.key("Space");
    s.t.engine.input().pushPadButton(platform::PadButton::A, true);
    s.t.frames(1);
    s.t.engine.input().pushPadButton(platform::PadButton::A, false);
    s.t.frames(1);
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"D", "D", "D"}));
}

TEST(Focus, TheKeysThatPressAreTakenFromTheGameUntilReleased) {
    FocusScreen s;
    s.key("Down"); // shown
    s.t.engine.input().pushKey("Space", true);
    s.t.frames(1);
    EXPECT_EQ(s.clicks.size(), 1u);
    // The press has clicked the button, so the game's own queries must not see the key, neither as
    // held nor as just pressed.
    EXPECT_FALSE(s.t.engine.input().key("Space"));
    EXPECT_FALSE(s.t.engine.input().keyDown("Space"));
    s.t.frames(3);
    EXPECT_FALSE(s.t.engine.input().key("Space")) << "still held, still taken";
    s.t.engine.input().pushKey("Space", false);
    s.t.frames(1);
    s.t.engine.input().pushKey("Space", true);
    s.t.frames(1);
    // The count is 2, so the frames in which the key was held added no click; it took a release
    // and a new press.
    EXPECT_EQ(s.clicks.size(), 2u);
}

TEST(Focus, WithoutAnActiveScopeTheKeysStayTheGames) {
    FocusScreen s;
    // The panel is closed as well, so no scope is left to claim the keys.
    s.canvas->getComponent<platform::FocusScope>()->setEnabled(false);
    s.t.engine.input().pushKey("Space", true);
    s.t.engine.input().pushKey("Escape", true);
    s.t.frames(1);
    EXPECT_TRUE(s.t.engine.input().keyDown("Space"));
    EXPECT_TRUE(s.t.engine.input().keyDown("Escape"));
    EXPECT_TRUE(s.clicks.empty());
    EXPECT_EQ(s.nav().focused(), nullptr);
}

TEST(Focus, AnOpenPanelKeepsTheFocusAndItsBackButtonClosesIt) {
    FocusScreen s;
    s.key("Right");
    s.key("Right");
    EXPECT_EQ(s.focused(), "B");
    s.panel->setActive(true);
    s.t.frames(1);
    EXPECT_EQ(s.focused(), "Ok");
    s.key("Up"); // nothing above inside the panel: the screen's buttons are out of reach
    s.key("Left");
    EXPECT_EQ(s.focused(), "Ok");
    s.key("Right");
    EXPECT_EQ(s.focused(), "Back");
    s.key("Escape");
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"Back"}));
    // A click is only recorded here, so the test has to close the panel itself.
    s.panel->setActive(false);
    s.t.frames(1);
    EXPECT_EQ(s.focused(), "B") << "the screen gets back the button it had";
    s.key("Escape"); // the screen's own back button
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"Back", "F"}));
}

// The result screen keeps its buttons out of sight until its tally ends, so that nobody leaves early:
// no key may press them there either, nor hand the key to the game.
TEST(Focus, AFocusedButtonOutOfSightIsNotPressed) {
    FocusScreen s;
    s.key("Right");
    s.key("Right");
    ASSERT_EQ(s.focused(), "B");
    // The button stays active and interactable; only its position takes it out of view.
    s.t.scene().find("B")->getComponent<platform::RectTransform>()->setAnchoredPosition({-10000.0f, 0.0f});
    s.t.frames(1);
    for (const char* key : {"Return", "Space"}) {
        s.key(key);
    }
    EXPECT_TRUE(s.clicks.empty());
}

TEST(Focus, ABackButtonOutOfSightOrGreyedIsNotPressed) {
    FocusScreen s;
    platform::Object* back = s.t.scene().find("F");
    back->getComponent<platform::RectTransform>()->setAnchoredPosition({-10000.0f, -10000.0f});
    s.t.frames(1);
    s.t.engine.input().pushKey("Escape", true);
    s.t.frames(1);
    EXPECT_TRUE(s.clicks.empty());
    EXPECT_FALSE(s.t.engine.input().keyDown("Escape")) << "the key is still the screen's";
    s.t.engine.input().pushKey("Escape", false);
    s.t.frames(1);

    // This is the place F was given at the start, so only the greyed state can now stop the press.
    back->getComponent<platform::RectTransform>()->setAnchoredPosition({300.0f, -150.0f});
    back->getComponent<platform::Button>()->setInteractable(false);
    s.key("Escape");
    EXPECT_TRUE(s.clicks.empty());
    back->getComponent<platform::Button>()->setInteractable(true);
    s.key("Escape");
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"F"})) << "back in sight, it goes back again";
}

TEST(Focus, ATouchHidesTheFocusAndTheNextKeyOnlyShowsIt) {
    FocusScreen s;
    s.key("Right");
    s.key("Right");
    ASSERT_TRUE(s.nav().visible());
    // Both ends of the touch are pushed before the frame runs, and even so short a tap hides the
    // focus.
    s.t.engine.input().pushTouch(0, platform::TouchPhase::Began, {5.0f, 5.0f});
    s.t.engine.input().pushTouch(0, platform::TouchPhase::Ended, {5.0f, 5.0f});
    s.t.frames(1);
    EXPECT_FALSE(s.nav().visible());
    s.key("Return");
    EXPECT_TRUE(s.clicks.empty());
    EXPECT_TRUE(s.nav().visible());
    EXPECT_EQ(s.focused(), "B");
}

TEST(Focus, AHiddenOrGreyedButtonLosesTheFocusAndIsSkipped) {
    FocusScreen s;
    s.key("Right");
    // The focus is still on A, as the first key only showed it, so the next step would have been
    // B.
    s.t.scene().find("B")->getComponent<platform::Button>()->setInteractable(false);
    s.key("Right");
    EXPECT_EQ(s.focused(), "C") << "a greyed button is passed over";
    s.t.scene().find("C")->setActive(false);
    s.t.frames(1);
    EXPECT_EQ(s.focused(), "A") << "back to the first in reading order";
}

TEST(Focus, AHeldArrowRepeats) {
    FocusScreen s;
    s.key("Left"); // shown
    s.t.engine.input().pushKey("Right", true);
    s.t.frames(1);
    EXPECT_EQ(s.focused(), "B");
    s.t.frames(20); // a third of a second: not yet
    EXPECT_EQ(s.focused(), "B");
    // With these ten frames the repeat has come. C ends the row, so further repeats would leave
    // the focus there.
    s.t.frames(10);
    EXPECT_EQ(s.focused(), "C");
}

} // namespace

namespace {

TEST(Focus, TheControllersPadAndStickMoveAndBGoesBack) {
    FocusScreen s;
    auto pad = [&](platform::PadButton b) {
        s.t.engine.input().pushPadButton(b, true);
        s.t.frames(1);
        s.t.engine.input().pushPadButton(b, false);
        s.t.frames(1);
    };
    pad(platform::PadButton::DpadRight); // shows
    pad(platform::PadButton::DpadRight);
    EXPECT_EQ(s.focused(), "B");
    pad(platform::PadButton::DpadDown);
    EXPECT_EQ(s.focused(), "E");
    s.t.engine.input().pushPadStick({0.9f, 0.1f});
    s.t.frames(10); // a stick held right moves once, then waits for the repeat
    EXPECT_EQ(s.focused(), "F");
    // Turning the stick over to the other side moves at once, without a stop in the middle and
    // without waiting for the repeat.
    s.t.engine.input().pushPadStick({-0.9f, 0.0f});
    s.t.frames(1);
    EXPECT_EQ(s.focused(), "E");
    s.t.engine.input().pushPadStick({0.0f, 0.0f});
    s.t.frames(1);
    // The focus is on E here, so a click on F can only come from the scope's back button.
    pad(platform::PadButton::B);
    EXPECT_EQ(s.clicks, (std::vector<std::string>{"F"})) << "B presses the screen's back button";
}

} // namespace
