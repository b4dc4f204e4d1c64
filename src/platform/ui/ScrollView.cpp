/*
 * Moves a strip of pages under a viewport along one axis, by finger or by an eased glide. A drag
 * passes through beginDrag, drag and endDrag, which place the content directly; endDrag then picks
 * a page and hands it to setPage, and onFrame carries the content to the stored target. The flags
 * dragging_ and gliding_ decide who may move the content, so a new drag stops the glide and layout
 * leaves the content alone under a finger. Offsets and limits are worked out afresh from the
 * viewport and the live children, while the last laid out size and count tell when the pages need
 * placing again.
 */
#include "platform/ui/ScrollView.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// A glide ends this close to its page (in the viewport's units) and snaps there.
constexpr float snapDistance = 0.25f;
} // namespace

void ScrollView::setContent(Object* content) {
    content_ = Handle<Object>(content);
    // No real page count equals -1, so the next layoutIfChanged places the new content even when
    // size and count match the old.
    laidOutPages_ = -1;
}

RectTransform* ScrollView::contentRect() const {
    Object* c = content_.get();
    return c ? c->getComponent<RectTransform>() : nullptr;
}

RectTransform* ScrollView::viewRect() const {
    // The content's parent is the viewport: the view itself or a child of it.
    Object* c = content_.get();
    Object* parent = c ? c->parent() : nullptr;
    return parent ? parent->getComponent<RectTransform>() : nullptr;
}

int ScrollView::pageCount() const {
    Object* c = content_.get();
    if (!c) {
        return 0;
    }
    // Must accept the same children as the loop in layoutPages, or the page numbers and the scroll
    // limits would disagree with the placed pages.
    return static_cast<int>(std::count_if(c->children().begin(), c->children().end(), [](Object* o) {
        return !o->isDestroyed() && o->getComponent<RectTransform>() != nullptr;
    }));
}

float ScrollView::pageLength() const {
    RectTransform* view = viewRect();
    if (!view) {
        return 0.0f;
    }
    const Rect r = view->rect();
    return scrollsVertically() ? r.height : r.width;
}

float ScrollView::offsetOfPage(int page) const {
    const float offset = static_cast<float>(page) * pageLength();
    // Later pages lie to the right or below, so the content moves left (negative x) or up
    // (positive y) to show them. With a viewport length of 300, page 2 is at -600 horizontally and
    // at 600 vertically.
    return scrollsVertically() ? offset : -offset;
}

float ScrollView::contentOffset() const {
    RectTransform* content = contentRect();
    if (!content) {
        return 0.0f;
    }
    const glm::vec2 p = content->anchoredPosition();
    return scrollsVertically() ? p.y : p.x;
}

void ScrollView::setContentOffset(float offset) {
    RectTransform* content = contentRect();
    if (!content) {
        return;
    }
    const float first = offsetOfPage(0);
    const float last = offsetOfPage(std::max(0, pageCount() - 1));
    // Horizontal offsets fall as pages rise, and std::clamp needs its bounds in order. Three pages
    // 300 wide give first 0 and last -600, hence the range -600 to 0; with no pages both ends are
    // 0.
    offset = std::clamp(offset, std::min(first, last), std::max(first, last));
    content->setAnchoredPosition(scrollsVertically() ? glm::vec2(0.0f, offset) : glm::vec2(offset, 0.0f));
}

int ScrollView::nearestPage() const {
    const float length = pageLength();
    if (length <= 0.0f) {
        return page_;
    }
    const float pages = contentOffset() / length;
    // A horizontal offset of -450 at length 300 gives -1.5, negated to 1.5; lround rounds halves
    // away from zero, so page 2 is nearest.
    const int nearest = static_cast<int>(std::lround(scrollsVertically() ? pages : -pages));
    return std::clamp(nearest, 0, std::max(0, pageCount() - 1));
}

void ScrollView::changePage(int page) {
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (page == page_) {
        return;
    }
    page_ = page;
    // Calls a copy, so a handler that replaces the callback does not destroy the function it is
    // running in. page_ is already set, so the handler reads the new page.
    if (auto fn = onPageChanged_) {
        fn(page_);
    }
}

void ScrollView::setPage(int page, bool instant) {
    layoutIfChanged();
    changePage(page);
    // Uses page_ and not the argument: it is clamped, and the callback may have moved on to
    // another page.
    glideTarget_ = offsetOfPage(page_);
    if (instant) {
        gliding_ = false;
        setContentOffset(glideTarget_);
    } else {
        // Set even when the page stays the same, so that content let go between two pages glides
        // back.
        gliding_ = true;
    }
}

void ScrollView::layoutPages() {
    RectTransform* content = contentRect();
    RectTransform* view = viewRect();
    if (!content || !view) {
        return;
    }
    const glm::vec2 size = view->rect().size();
    const bool vertical = scrollsVertically();
    const int count = pageCount();
    int index = 0;
    for (Object* child : content_->children()) {
        RectTransform* page = child->getComponent<RectTransform>();
        if (!page || child->isDestroyed()) {
            continue;
        }
        // Counts accepted children only, so a skipped child leaves no gap between pages.
        const float at = static_cast<float>(index++);
        if (vertical) {
            page->setAnchorMin({0.0f, 1.0f});
            page->setAnchorMax({1.0f, 1.0f});
            page->setPivot({0.5f, 1.0f});
            page->setSizeDelta({0.0f, size.y});
            page->setAnchoredPosition({0.0f, -at * size.y});
        } else {
            page->setAnchorMin({0.0f, 0.0f});
            page->setAnchorMax({0.0f, 1.0f});
            page->setPivot({0.0f, 0.5f});
            page->setSizeDelta({size.x, 0.0f});
            page->setAnchoredPosition({at * size.x, 0.0f});
        }
    }
    if (vertical) {
        content->setAnchorMin({0.0f, 1.0f});
        content->setAnchorMax({1.0f, 1.0f});
        content->setPivot({0.5f, 1.0f});
        content->setSizeDelta({0.0f, static_cast<float>(count) * size.y});
    } else {
        content->setAnchorMin({0.0f, 0.0f});
        content->setAnchorMax({0.0f, 1.0f});
        content->setPivot({0.0f, 0.5f});
        content->setSizeDelta({static_cast<float>(count) * size.x, 0.0f});
    }
    laidOutSize_ = size;
    laidOutPages_ = count;
    page_ = std::clamp(page_, 0, std::max(0, count - 1));
    if (!dragging_) {
        glideTarget_ = offsetOfPage(page_);
        // A glide goes on from where it is, within the new limits; a resting view jumps straight
        // to its page, whose offset changes with the viewport size.
        setContentOffset(gliding_ ? contentOffset() : glideTarget_);
    }
}

void ScrollView::layoutIfChanged() {
    RectTransform* view = viewRect();
    if (view && (view->rect().size() != laidOutSize_ || pageCount() != laidOutPages_)) {
        layoutPages();
    }
}

void ScrollView::onFirstTick() {
    layoutPages();
}

void ScrollView::onFrame() {
    layoutIfChanged();
    if (!gliding_ || dragging_) {
        return;
    }
    const float offset = contentOffset();
    // The cap makes a long frame land on the target and not beyond it. At rate 10, a frame of 0.02
    // s covers 0.2 of the remaining way, and one of 0.1 s or more covers all of it.
    const float step = std::min(1.0f, decelerationRate_ * time().unscaledDeltaTime());
    float next = offset + (glideTarget_ - offset) * step;
    if (std::abs(glideTarget_ - next) < snapDistance) {
        next = glideTarget_;
        gliding_ = false;
    }
    setContentOffset(next);
}

void ScrollView::beginDrag(glm::vec2 screen) {
    // Has to run before dragging_ is set, because layoutPages skips repositioning during a drag,
    // and before the start offset is read.
    layoutIfChanged();
    dragging_ = true;
    gliding_ = false;
    dragStart_ = screen;
    dragStartTime_ = time().unscaledTime();
    dragStartOffset_ = contentOffset();
}

void ScrollView::drag(glm::vec2 screen) {
    RectTransform* view = viewRect();
    if (!dragging_ || !view) {
        return;
    }
    // Both points are converted on each call and the offset is counted from the start of the drag,
    // so clamping at an end or a skipped move adds no drift.
    const auto from = view->screenToLocal(dragStart_);
    const auto to = view->screenToLocal(screen);
    if (!from || !to) {
        return;
    }
    const glm::vec2 delta = *to - *from;
    setContentOffset(dragStartOffset_ + (scrollsVertically() ? delta.y : delta.x));
}

void ScrollView::endDrag(glm::vec2 screen) {
    if (!dragging_) {
        return;
    }
    // Applies the last position while dragging_ is still set, since drag ignores calls without it.
    drag(screen);
    dragging_ = false;
    const bool vertical = scrollsVertically();
    const glm::vec2 moved = screen - dragStart_;
    const float along = vertical ? moved.y : moved.x;
    const float viewPixels =
        viewRect() ? (vertical ? viewRect()->screenRect().height : viewRect()->screenRect().width) : 0.0f;
    const double took = time().unscaledTime() - dragStartTime_;
    // With the defaults, 150 pixels in 0.2 s on a view 700 pixels wide is fast; 700 pixels or more
    // goes to the nearest page instead. Without a viewport viewPixels is 0 and no swipe counts as
    // fast.
    const bool fast =
        took < fastSwipeTime_ && std::abs(along) > fastSwipeDistance_ && std::abs(along) < viewPixels;
    int target = nearestPage();
    if (fast) {
        // Content dragged left (or up in a vertical view) brings the next page in.
        const bool forward = vertical ? along > 0.0f : along < 0.0f;
        // Counted from page_, not from the nearest page, so a long swipe still turns one page;
        // setPage clamps the result at both ends.
        target = page_ + (forward ? 1 : -1);
    }
    setPage(target);
}

} // namespace platform
