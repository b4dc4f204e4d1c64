/*
 * Sets up the scroll view on its own object, opens it on the page of the highest unlocked level
 * and keeps the page icons and buttons in step with it. The first tick passes on the swipe
 * settings and lays out the pages before it reads the page count that limits the starting page.
 * Each frame then reads the page back from the view, so turns by button and by swipe update the
 * marks the same way. Without a scroll view the frame and page-turn calls do nothing.
 */
#include "screens/PageView.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiImage.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include <algorithm>

namespace {
// A page button at the end of the list is drawn faint: there is nothing further that way.
constexpr float endButtonAlpha = 0.35f;

void setAlpha(platform::Object* o, float alpha) {
    if (auto* image = o ? o->getComponent<platform::UiImage>() : nullptr) {
        platform::Color c = image->color();
        c.a = alpha;
        image->setColor(c);
    }
}
} // namespace

int PageView::pageOfLevel(int unlocked, int pageCount) {
    // Levels count from 1: 15 gives page 0, 16 gives (16 - 1) / 15 = 1, and 0 or less stays on
    // page 0.
    const int page = unlocked < levelsPerPage + 1 ? 0 : (unlocked - 1) / levelsPerPage;
    // With 6 pages, level 95 gives 94 / 15 = 6 and is held at 5. The inner max keeps the upper
    // bound from falling below 0 when there are no pages.
    return std::clamp(page, 0, std::max(0, pageCount - 1));
}

void PageView::onFirstTick() {
    platform::ScrollView* view = object().getComponent<platform::ScrollView>();
    if (!view) {
        engine().log().warn("Page view: no scroll view on \"" + object().name() + "\"");
        return;
    }
    // Set before the steps below: pageCount() goes through this handle and would give checkIcons
    // and dimPageButtons 0 without it.
    view_ = platform::handleOf(*view);
    chooseDirection(*view);
    view->setFastSwipeThresholdTime(fastSwipeThresholdTime);
    view->setFastSwipeThresholdDistance(fastSwipeThresholdDistance);
    view->setDecelerationRate(decelerationRate);
    view->layoutPages();

    const int unlocked = SaveStore(engine().prefs()).getInt(SaveKeys::levelUnlock, 0);
    startingPage = pageOfLevel(unlocked, view->pageCount());
    view->setPage(startingPage, true);
    checkIcons();
    markIcon(startingPage);
    dimPageButtons(startingPage);
}

void PageView::chooseDirection(platform::ScrollView& view) {
    if (view.horizontal() == view.vertical()) {
        engine().log().warn("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        view.setHorizontal(true);
        view.setVertical(false);
    }
}

void PageView::checkIcons() {
    iconsUsable_ = false;
    if (unselectedPage.empty() || selectedPage.empty()) {
        return;
    }
    platform::Object* icons = pageSelectionIcons.get();
    if (!icons || static_cast<int>(icons->children().size()) != pageCount()) {
        engine().log().warn("Different count of pages and selection icons - will not show page selection");
        return;
    }
    iconsUsable_ = true;
    for (std::size_t i = 0; i < icons->children().size(); ++i) {
        // An icon without an image only logs a warning; markIcon skips it and still marks the
        // others.
        if (!icons->children()[i]->getComponent<platform::UiImage>()) {
            engine().log().warn("Page selection icon at position " + std::to_string(i) +
                                " is missing Image component");
        }
    }
}

void PageView::markIcon(int page) {
    // Called every frame, so sprites are set only when the page changes; marked_ starts at -1,
    // which lets page 0 through the first time.
    if (!iconsUsable_ || page == marked_) {
        return;
    }
    marked_ = page;
    platform::Object* icons = pageSelectionIcons.get();
    if (!icons) {
        return;
    }
    for (std::size_t i = 0; i < icons->children().size(); ++i) {
        if (auto* image = icons->children()[i]->getComponent<platform::UiImage>()) {
            image->setSprite(static_cast<int>(i) == page ? selectedPage : unselectedPage);
        }
    }
}

void PageView::dimPageButtons(int page) {
    setAlpha(prevButton.get(), page <= 0 ? endButtonAlpha : 1.0f);
    setAlpha(nextButton.get(), page >= pageCount() - 1 ? endButtonAlpha : 1.0f);
}

void PageView::onFrame() {
    platform::ScrollView* view = view_.get();
    if (!view) {
        return;
    }
    // While gliding (or dragged) the indicator follows the nearest page.
    const int shown = view->gliding() || view->dragging() ? view->nearestPage() : view->page();
    markIcon(shown);
    dimPageButtons(view->page());
}

int PageView::currentPage() const {
    const platform::ScrollView* view = view_.get();
    return view ? view->page() : startingPage;
}

int PageView::pageCount() const {
    const platform::ScrollView* view = view_.get();
    return view ? view->pageCount() : 0;
}

void PageView::nextPage() {
    if (platform::ScrollView* view = view_.get()) {
        view->setPage(std::min(view->page() + 1, view->pageCount() - 1));
    }
}

void PageView::previousPage() {
    if (platform::ScrollView* view = view_.get()) {
        view->setPage(std::max(view->page() - 1, 0));
    }
}
