/*
 * Drives the level pick scene with simulated taps, drags and keys, and checks the locks, the
 * upgrade panel, the paging and the focus. The LevelPick fixture fills the store and then opens
 * the scene, which takes its locks, stars and first page from there. Tests then step time, since
 * page glides and scene loads need frames to finish. The 95 levels lie fifteen to a page on seven
 * pages. BarePages instead builds a small scroll view of its own to check how PageView treats
 * unsuitable settings.
 */
#include "ScreenFixture.h"

#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiState.h"
#include "save/SaveKeys.h"
#include "screens/LevelPickManager.h"
#include "screens/PageView.h"

#include <limits>
#include <string>

namespace {

using testing_support::ScreenFixture;

struct LevelPick : ScreenFixture {
    // Other keys a test needs, such as stars, must be stored before this call, because it opens
    // the scene at once.
    void openWith(int unlock) {
        store().setInt(SaveKeys::levelUnlock, unlock);
        open("LevelPick");
    }
    LevelPickManager& manager() { return *LevelPickManager::instance; }
    PageView& pages() { return *find("Levels")->getComponent<PageView>(); }
    platform::ScrollView& view() { return *find("Levels")->getComponent<platform::ScrollView>(); }
    platform::Object& level(int n) { return *findAny(std::to_string(n)); }
    // Asks for both signs of a lock, the second child shown and the locked sprite on the button; a
    // button with just one of them counts as open.
    bool locked(int n) {
        platform::Object& b = level(n);
        return b.children()[1]->activeSelf() &&
               b.getComponent<platform::UiImage>()->sprite() == "level_button_locked";
    }
    bool panelOpen() { return find("PanelUpgade") != nullptr; }
    /// Presses a level button as its click would, whatever lies over it.
    void pick(int n) {
        // OnlevelPicked takes no argument and learns the level from the selected object, so the
        // selection has to be set first.
        t.scene().service<platform::UiState>().setSelected(level(n).handle());
        manager().OnlevelPicked();
    }
};

TEST(LevelPickLocks, UnlockedLevelsOpenAndTheRestShowTheLock) {
    for (int unlock : {1, 12, 95}) {
        LevelPick s;
        s.openWith(unlock);
        ASSERT_EQ(s.manager().level.size(), 95u);
        for (int n = 1; n <= 95; ++n) {
            EXPECT_EQ(s.locked(n), n > unlock) << "level " << n << " with unlock " << unlock;
            EXPECT_EQ(s.level(n).name(), std::to_string(n));
        }
        EXPECT_FALSE(s.level(1).children()[2]->activeSelf() && unlock != 1)
            << "child 2 marks only the next level";
        EXPECT_TRUE(s.level(unlock).children()[2]->activeSelf());
    }
}

// Reached without the title (which settles the keys), a damaged "level unlock" far below 0 locks
// every level and marks none as the next: it is not counted down past the lowest integer.
TEST(LevelPickLocks, ADamagedUnlockBelowNoughtLocksEveryLevel) {
    LevelPick s;
    s.openWith(std::numeric_limits<int>::min());
    for (int n = 1; n <= 95; ++n) {
        EXPECT_TRUE(s.locked(n)) << n;
        EXPECT_FALSE(s.level(n).children()[2]->activeSelf()) << n;
    }
}

TEST(LevelPickLocks, EachUnlockedLevelShowsTheStarsItHasEarned) {
    LevelPick s;
    s.store().setInt(SaveKeys::rateStar(3), 2);
    s.store().setInt(SaveKeys::rateStar(4), 3);
    s.store().setInt(SaveKeys::rateStar(20), 3); // locked: no stars shown
    s.openWith(12);
    // Gives the number of filled stars, or -1 when the row is hidden, which keeps a locked level
    // apart from an open one with no stars. Level 20 has 3 stored but lies above unlock 12, so it
    // gives -1.
    auto filled = [&](int n) {
        platform::Object* stars = s.level(n).children()[3];
        if (!stars->activeSelf()) {
            return -1;
        }
        int k = 0;
        for (platform::Object* star : stars->children()) {
            k += star->getComponent<platform::UiImage>()->sprite() == "star_filled";
        }
        return k;
    };
    EXPECT_EQ(filled(1), 0);
    EXPECT_EQ(filled(3), 2);
    EXPECT_EQ(filled(4), 3);
    EXPECT_EQ(filled(20), -1);
}

// The store holds 1 for Easy, 2 for Normal and 3 for Hard. Hard is pressed last, so the 2 read
// after the second opening can only come from the scene setting its default again.
TEST(LevelPickModes, EveryVisitStartsOnNormalWhateverWasPressedBefore) {
    LevelPick s;
    s.openWith(5);
    EXPECT_EQ(s.store().getInt(SaveKeys::modeGame), 2);
    ASSERT_TRUE(s.tap("Easy"));
    EXPECT_EQ(s.store().getInt(SaveKeys::modeGame), 1);
    EXPECT_EQ(s.find("Easy")->getComponent<platform::UiImage>()->sprite(), "button_wide");
    EXPECT_EQ(s.find("Normal")->getComponent<platform::UiImage>()->sprite(), "button_wide_dim");
    ASSERT_TRUE(s.tap("Hard"));
    EXPECT_EQ(s.store().getInt(SaveKeys::modeGame), 3);
    ASSERT_TRUE(s.tap("Home"));
    s.seconds(0.3);
    ASSERT_EQ(s.t.scene().name(), "Menu");
    s.open("LevelPick");
    EXPECT_EQ(s.store().getInt(SaveKeys::modeGame), 2);
}

TEST(LevelPickStart, AnUnlockedLevelLoadsAFifthOfASecondAfterStartBehindTheLoadingPanel) {
    LevelPick s;
    s.openWith(3);
    ASSERT_TRUE(s.tap("3"));
    ASSERT_TRUE(s.panelOpen());
    ASSERT_TRUE(s.tap("Start"));
    EXPECT_FALSE(s.panelOpen());
    EXPECT_EQ(s.store().getInt(SaveKeys::levelPicked), 3);
    // 0.15 s is short of the 0.2 s wait and the next step makes 0.25 s, so the two checks lie on
    // either side of the load.
    s.seconds(0.15);
    EXPECT_NE(s.find("PanelLoading"), nullptr);
    EXPECT_EQ(s.t.scene().name(), "LevelPick");
    s.seconds(0.1);
    EXPECT_EQ(s.t.scene().name(), "Map 3");
}

TEST(LevelPickStart, ALockedLevelOpensNothingAndPlayRefusesIt) {
    LevelPick s;
    s.store().setInt(SaveKeys::levelPicked, 12);
    s.openWith(12);
    ASSERT_TRUE(s.tap("13"));
    EXPECT_FALSE(s.panelOpen()) << "a locked level shows nothing";
    s.pick(5);
    ASSERT_TRUE(s.panelOpen());
    // Leaves the manager on a locked level behind an open panel, so OnPlay has to test the lock
    // itself: 40 is above 12, and nothing is stored or loaded.
    s.pick(40); // pressed while the panel is open
    EXPECT_EQ(s.manager().levelPicked, 40);
    s.manager().OnPlay();
    EXPECT_FALSE(s.panelOpen());
    s.seconds(1.0);
    EXPECT_EQ(s.t.scene().name(), "LevelPick");
    EXPECT_EQ(s.find("PanelLoading"), nullptr);
    EXPECT_EQ(s.store().getInt(SaveKeys::levelPicked), 12) << "the store is untouched";
}

TEST(LevelPickStart, CloseHidesTheUpgradePanel) {
    LevelPick s;
    s.openWith(2);
    ASSERT_TRUE(s.tap("2"));
    ASSERT_TRUE(s.tap("Close"));
    EXPECT_FALSE(s.panelOpen());
    EXPECT_EQ(s.t.scene().name(), "LevelPick");
}

struct PageCase {
    int unlock;
    int page;
};

class LevelPickFirstPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(LevelPickFirstPage, OpensOnThePageOfTheHighestUnlockedLevelAtOnce) {
    LevelPick s;
    s.openWith(GetParam().unlock);
    EXPECT_EQ(s.pages().startingPage, GetParam().page);
    EXPECT_EQ(s.view().page(), GetParam().page);
    // No time is stepped after opening, so a first page reached by gliding would fail here. Page
    // 2, for example, rests at -1060 * 2 = -2120.
    EXPECT_FALSE(s.view().gliding());
    EXPECT_NEAR(s.view().contentOffset(), -1060.0f * static_cast<float>(GetParam().page), 0.01f);
    platform::Object* icons = s.find("PageIcons");
    for (int p = 0; p < 7; ++p) {
        EXPECT_EQ(icons->children()[static_cast<std::size_t>(p)]->getComponent<platform::UiImage>()->sprite(),
                  p == GetParam().page ? "page_dot_on" : "page_dot_off");
    }
}

// The pairs lie on both sides of page edges: (15 - 1) / 15 = 0 and (16 - 1) / 15 = 1, (90 - 1) /
// 15 = 5 and (91 - 1) / 15 = 6. An unlock of 200 would give page 13 and is held to the last, 6.
INSTANTIATE_TEST_SUITE_P(Unlocks, LevelPickFirstPage,
                         ::testing::Values(PageCase{0, 0}, PageCase{15, 0}, PageCase{16, 1}, PageCase{30, 1},
                                           PageCase{31, 2}, PageCase{90, 5}, PageCase{91, 6}, PageCase{95, 6},
                                           PageCase{200, 6}));

// A 300 pixel drag is under half of a 1060 pixel page, so by distance alone the old page would
// stay the nearest; the speed turns it. From page 2 (unlock 31) a drag left leads to 3 and a drag
// right to 1.
TEST(LevelPickPages, AFastSwipeTurnsOnePageAndNeverPastTheFirstOrLast) {
    struct Swipe {
        int unlock;
        float dx; // content dragged right brings the previous page
        int page;
    };
    for (const Swipe& w :
         {Swipe{1, 300.0f, 0}, Swipe{95, -300.0f, 6}, Swipe{31, -300.0f, 3}, Swipe{31, 300.0f, 1}}) {
        LevelPick s;
        s.openWith(w.unlock);
        ASSERT_TRUE(platform::uiDrag(s.t.scene(), *s.find("Levels"), {w.dx, 0.0f}));
        s.seconds(2.0);
        EXPECT_EQ(s.view().page(), w.page) << "unlock " << w.unlock << " swipe " << w.dx;
        EXPECT_FALSE(s.view().gliding());
        EXPECT_NEAR(s.view().contentOffset(), -1060.0f * static_cast<float>(w.page), 0.01f);
    }
}

TEST(LevelPickPages, ASlowDragGlidesBackToTheNearestPage) {
    LevelPick s;
    s.openWith(31);
    platform::Object& levels = *s.find("Levels");
    ASSERT_TRUE(platform::uiPress(s.t.scene(), levels));
    // Each pass steps 3 frames and moves 20 pixels. The 200 pixels in all are under half of the
    // 1060 pixel page, so page 2 stays the nearest, and the pace is too slow to count as a swipe.
    for (int i = 0; i < 10; ++i) { // 200 pixels in half a second: a third of a page, slowly
        s.t.frames(3);
        platform::uiDrag(s.t.scene(), levels, {-20.0f, 0.0f});
    }
    s.t.frames(1);
    EXPECT_EQ(s.view().nearestPage(), 2);
    EXPECT_LT(s.view().contentOffset(), -2120.0f) << "the content follows the finger";
    platform::uiRelease(s.t.scene(), levels);
    s.seconds(2.0);
    EXPECT_EQ(s.view().page(), 2);
    EXPECT_NEAR(s.view().contentOffset(), -2120.0f, 0.01f);
}

TEST(LevelPickPages, PageButtonsStepOnePageAndStopAtTheEnds) {
    LevelPick s;
    s.openWith(91);
    ASSERT_TRUE(s.tap("Next"));
    s.seconds(1.0);
    EXPECT_EQ(s.view().page(), 6);
    // The second tap does not wait for the first glide to end, so it must count from the page
    // being headed for: 6 to 5, then 5 to 4.
    ASSERT_TRUE(s.tap("Prev"));
    ASSERT_TRUE(s.tap("Prev"));
    s.seconds(1.0);
    EXPECT_EQ(s.view().page(), 4);
    // Icon names count from 1 and pages from 0, so page 4 lights Icon 5.
    EXPECT_EQ(s.find("Icon 5")->getComponent<platform::UiImage>()->sprite(), "page_dot_on");
}

TEST(LevelPickKeys, FocusStartsOnTheNextLevelEnterOpensItAndEscapeGoesBack) {
    LevelPick s;
    s.openWith(12);
    auto& nav = s.t.scene().service<platform::FocusNavigator>();
    ASSERT_NE(nav.focused(), nullptr);
    EXPECT_EQ(nav.focused()->name(), "12");
    s.key("Right"); // shows the focus
    s.key("Right");
    EXPECT_EQ(nav.focused()->name(), "13");
    // Back to 12, since 13 is locked and Return there would open no panel.
    s.key("Left");
    s.key("Return");
    ASSERT_TRUE(s.panelOpen());
    EXPECT_EQ(nav.focused()->name(), "Start");
    s.key("Escape");
    EXPECT_FALSE(s.panelOpen()) << "Escape closes the panel first";
    EXPECT_EQ(nav.focused()->name(), "12");
    s.key("Escape");
    s.seconds(0.3);
    EXPECT_EQ(s.t.scene().name(), "Menu");
}

TEST(LevelPickKeys, TheFocusWalksOffAPageOntoItsPageButton) {
    LevelPick s;
    s.openWith(1);
    auto& nav = s.t.scene().service<platform::FocusNavigator>();
    s.key("Right"); // shows
    // A row holds five levels: from 1, four presses reach 5 and the fifth steps off to Next.
    for (int i = 0; i < 5; ++i) {
        s.key("Right");
    }
    EXPECT_EQ(nav.focused()->name(), "Next");
    s.key("Return");
    s.seconds(1.0);
    EXPECT_EQ(s.view().page(), 1);
    // Page 1 holds 16 to 30 in rows of five. The middle row, level with the page button, is 21 to
    // 25, so the first button to the left is 25.
    s.key("Left");
    EXPECT_EQ(nav.focused()->name(), "25") << "a button of the page now shown, in the page button's row";
}

} // namespace

namespace {

// A bare page view: a viewport with `pages` pages and `icons` indicator icons (the first one without an
// image when asked).
struct BarePages {
    testing_support::TestEngine t;
    PageView* pages = nullptr;

    BarePages(int pageCount, int iconCount, bool bothDirections, bool firstIconBare) {
        platform::Object& canvas = t.scene().createObject("Canvas");
        canvas.addComponent<platform::Canvas>();
        platform::Object& view = t.scene().createObject("View", &canvas);
        view.addComponent<platform::RectTransform>().setSizeDelta({800.0f, 400.0f});
        auto& scroll = view.addComponent<platform::ScrollView>();
        scroll.setVertical(bothDirections);
        platform::Object& content = t.scene().createObject("Content", &view);
        content.addComponent<platform::RectTransform>();
        scroll.setContent(&content);
        for (int i = 0; i < pageCount; ++i) {
            t.scene().createObject("Page", &content).addComponent<platform::RectTransform>();
        }
        platform::Object& icons = t.scene().createObject("Icons", &canvas);
        for (int i = 0; i < iconCount; ++i) {
            platform::Object& icon = t.scene().createObject("Icon", &icons);
            if (i > 0 || !firstIconBare) {
                icon.addComponent<platform::UiImage>();
            }
        }
        // Added once the scroll view has its content and pages. The icons and sprites are set
        // before the first frame, because PageView compares the counts and writes its warnings
        // during it.
        pages = &view.addComponent<PageView>();
        pages->pageSelectionIcons = icons.handle();
        pages->selectedPage = "page_dot_on";
        pages->unselectedPage = "page_dot_off";
        t.frames(1);
    }
    bool logged(const std::string& text) { return t.engine.log().contains(text); }
};

// Each block has its own engine and so its own log, which keeps one case's warning out of
// another's checks.
TEST(PageViewSettings, ConfusingOrMismatchedSettingsAreReportedAndFallBack) {
    {
        BarePages s(3, 3, true, false);
        EXPECT_TRUE(
            s.logged("Confusing setting of horizontal/vertical direction. Default set to horizontal."));
        EXPECT_FALSE(s.logged("Different count"));
        EXPECT_TRUE(s.t.scene().find("View")->getComponent<platform::ScrollView>()->horizontal());
    }
    {
        BarePages s(3, 2, false, false);
        EXPECT_TRUE(s.logged("Different count of pages and selection icons - will not show page selection"));
        EXPECT_FALSE(s.logged("Confusing"));
        for (platform::Object* icon : s.t.scene().find("Icons")->children()) {
            EXPECT_EQ(icon->getComponent<platform::UiImage>()->sprite(), "") << "no icon is marked";
        }
    }
    {
        // Icon 0 belongs to the page shown, so the lit dot has nowhere to go, yet the marking
        // carries on and icon 1 still gets the unlit sprite.
        BarePages s(3, 3, false, true);
        EXPECT_TRUE(s.logged("Page selection icon at position 0 is missing Image component"));
        EXPECT_EQ(s.t.scene().find("Icons")->children()[1]->getComponent<platform::UiImage>()->sprite(),
                  "page_dot_off");
    }
}

} // namespace
