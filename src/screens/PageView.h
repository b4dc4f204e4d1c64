#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <string>

namespace platform {
class Button;
class Object;
class ScrollView;
} // namespace platform

/// The level list's pages: sits on the scroll view whose content holds one page per 15 levels. It
/// opens on the page of the highest unlocked level, turns pages with the page buttons and with fast
/// swipes, glides to the nearest page after a slow drag, and marks the current page's indicator icon.
/// The scroll view does the dragging and gliding with the values set here.
class PageView final : public platform::Component {
public:
    /// The page shown first (set from "level unlock" when first ticked).
    int startingPage = 0;
    /// A fast swipe lasts less than this (seconds) ...
    float fastSwipeThresholdTime = 0.3f;
    /// ... and covers more than this (pixels) but less than one page.
    float fastSwipeThresholdDistance = 100.0f;
    /// Share of the way to the target page covered per second of gliding.
    float decelerationRate = 10.0f;
    /// Optional page buttons: one page back or on, never past the first or last (scene).
    platform::Handle<platform::Object> prevButton;
    platform::Handle<platform::Object> nextButton;
    /// Indicator icon sprites (scene); both set, or no icons are shown.
    std::string unselectedPage;
    std::string selectedPage;
    /// Parent of one indicator icon (with an image) per page (scene, optional).
    platform::Handle<platform::Object> pageSelectionIcons;

    /// Levels on one page (5 columns by 3 rows).
    static constexpr int levelsPerPage = 15;
    /// The page holding level `unlocked` (the highest unlocked): 0 below 16, 1 for 16 to 30, ...
    static int pageOfLevel(int unlocked, int pageCount);

    int currentPage() const;
    int pageCount() const;
    void nextPage();
    void previousPage();

protected:
    void onFirstTick() override;
    void onFrame() override;

private:
    void chooseDirection(platform::ScrollView& view);
    void checkIcons();
    void markIcon(int page);
    void dimPageButtons(int page);

    platform::Handle<platform::ScrollView> view_;
    bool iconsUsable_ = false;
    int marked_ = -1;
};
