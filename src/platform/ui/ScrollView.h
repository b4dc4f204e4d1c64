#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <functional>
#include <glm/glm.hpp>

namespace platform {

class Object;
class RectTransform;

/// A paged scroll view. Its own rectangle is the viewport; the content object (a child with a
/// RectTransform) holds one page per child, which the view lays out side by side, one viewport
/// apart (top to bottom when vertical). Dragging moves the content; on release it glides to a page:
/// one page on after a fast swipe, else the nearest. Everything runs on unscaled time.
class ScrollView final : public Component {
public:
    void setContent(Object* content);
    Object* content() const { return content_.get(); }
    /// The axis pages follow: vertical only when vertical is set and horizontal is not.
    void setHorizontal(bool on) { horizontal_ = on; }
    void setVertical(bool on) { vertical_ = on; }
    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }
    bool scrollsVertically() const { return vertical_ && !horizontal_; }

    /// A fast swipe, which turns one page whatever the distance, lasts under this many seconds
    /// (default 0.3) ...
    void setFastSwipeThresholdTime(float seconds) { fastSwipeTime_ = seconds; }
    /// ... and covers more than this many screen pixels (default 100) but less than one viewport.
    void setFastSwipeThresholdDistance(float pixels) { fastSwipeDistance_ = pixels; }
    /// Share of the way to the target page covered per second of gliding (default 10).
    void setDecelerationRate(float rate) { decelerationRate_ = rate; }
    float fastSwipeThresholdTime() const { return fastSwipeTime_; }
    float fastSwipeThresholdDistance() const { return fastSwipeDistance_; }
    float decelerationRate() const { return decelerationRate_; }
    /// Whether content outside the viewport is hidden and untouchable (default true).
    void setClipsContent(bool on) { clips_ = on; }
    bool clipsContent() const { return clips_; }

    int pageCount() const;
    /// The page the view shows or glides to.
    int page() const { return page_; }
    /// The page nearest to where the content is now (follows a drag or a glide).
    int nearestPage() const;
    /// Goes to a page (clamped to the pages there are): gliding, or at once.
    void setPage(int page, bool instant = false);
    void nextPage() { setPage(page_ + 1); }
    void previousPage() { setPage(page_ - 1); }
    bool gliding() const { return gliding_; }
    bool dragging() const { return dragging_; }
    /// Called with the new page whenever page() changes.
    void setOnPageChanged(std::function<void(int)> fn) { onPageChanged_ = std::move(fn); }

    /// Places the pages and sizes the content for the viewport; done by itself when the viewport's
    /// size or the number of pages changes.
    void layoutPages();
    /// The content's offset along the axis in the viewport's units (page p sits at p * -viewport
    /// width when horizontal, p * viewport height when vertical).
    float contentOffset() const;

    // UI layer: a drag of a touch over the view, in screen pixels.
    void beginDrag(glm::vec2 screen);
    void drag(glm::vec2 screen);
    void endDrag(glm::vec2 screen);

protected:
    void onFirstTick() override;
    void onFrame() override;

private:
    RectTransform* contentRect() const;
    RectTransform* viewRect() const;
    /// Viewport length along the axis, in its local units.
    float pageLength() const;
    float offsetOfPage(int page) const;
    void setContentOffset(float offset);
    void changePage(int page);
    void layoutIfChanged();

    Handle<Object> content_;
    bool horizontal_ = true;
    bool vertical_ = false;
    float fastSwipeTime_ = 0.3f;
    float fastSwipeDistance_ = 100.0f;
    float decelerationRate_ = 10.0f;
    bool clips_ = true;
    int page_ = 0;
    bool gliding_ = false;
    bool dragging_ = false;
    float glideTarget_ = 0.0f;
    glm::vec2 dragStart_{0.0f};
    double dragStartTime_ = 0.0;
    float dragStartOffset_ = 0.0f;
    glm::vec2 laidOutSize_{-1.0f};
    int laidOutPages_ = -1;
    std::function<void(int)> onPageChanged_;
};

} // namespace platform
