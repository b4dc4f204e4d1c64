/*
 * Turns touches into presses, clicks, drags and releases on UI objects. The raycast happens once,
 * in begin, which fixes the objects that take the press and the drag; later points go to them
 * wherever the finger is. A move far enough can pass the touch from a pressed button to the scroll
 * view above it, which cancels the click. Handlers run in between and may destroy objects or
 * change the list of touches, hence the handles and the repeated lookups by id. dispatchUiInput
 * feeds in a scene's touches.
 */
#include "platform/ui/detail/PointerRouter.h"

#include "platform/Input.h"
#include "platform/detail/UiHooks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Gui.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/detail/UiTree.h"

#include <algorithm>

namespace platform::detail {

namespace {
// Tries the hit object first, then its parents, and stops at the canvas, whose own object is not
// tested.
template <class Pred> Object* findUp(Object* o, Pred pred) {
    for (; o && !o->getComponent<Canvas>(); o = o->parent()) {
        if (pred(*o)) {
            return o;
        }
    }
    return nullptr;
}

bool handlesPress(const Object& o) {
    return o.getComponent<Button>() || o.getComponent<PointerEvents>();
}

bool handlesDrag(const Object& o) {
    const PointerEvents* events = o.getComponent<PointerEvents>();
    return (events && events->handlesDrag()) || o.getComponent<ScrollView>();
}

void releaseOn(Object* o, glm::vec2 screen) {
    if (PointerEvents* events = o ? o->getComponent<PointerEvents>() : nullptr) {
        events->release(screen);
    }
}
} // namespace

PointerRouter::Pointer* PointerRouter::find(int id) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

bool PointerRouter::tracking(int id) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
}

Object* PointerRouter::begin(int id, glm::vec2 screen) {
    // Keeps one pointer per id: a touch that begins again first gets its old press released.
    if (tracking(id)) {
        end(id, screen);
    }
    Object* hit = raycast(scene_, screen);
    Object* press = findUp(hit, handlesPress);
    Object* drag = findUp(hit, handlesDrag);
    Pointer p;
    p.id = id;
    p.start = screen;
    p.press = Handle<Object>(press);
    p.drag = Handle<Object>(drag);
    // A pad that handles its own drags follows the finger from the first move.
    p.dragging = drag && drag == press;
    // Stored before any handler runs, so that a handler which ends this touch finds it.
    pointers_.push_back(p);
    Handle<Object> alive(hit);
    if (press) {
        Button* button = press->getComponent<Button>();
        const bool clickable = button && button->press();
        // Found again by id, since a handler that adds or removes touches can move or erase the
        // vector's elements.
        if (Pointer* tracked = find(id)) {
            tracked->clickable = clickable;
        }
        if (PointerEvents* events = press->getComponent<PointerEvents>()) {
            events->press(screen);
        }
    }
    // The press handlers may have destroyed the object that takes the drags.
    if (Object* dragged = p.dragging ? p.drag.get() : nullptr) {
        if (ScrollView* view = dragged->getComponent<ScrollView>()) {
            view->beginDrag(screen);
        }
    }
    return alive.get();
}

void PointerRouter::startDrag(Pointer& p, glm::vec2 screen) {
    p.dragging = true;
    Object* press = p.press.get();
    Object* drag = p.drag.get();
    if (press && press != drag) {
        // The press became a scroll of the view above it: the button lets go without a click.
        p.clickable = false;
        p.press.reset();
        releaseOn(press, screen);
    }
    if (ScrollView* view = drag ? drag->getComponent<ScrollView>() : nullptr) {
        view->beginDrag(p.start);
    }
}

void PointerRouter::move(int id, glm::vec2 screen) {
    Pointer* p = find(id);
    if (!p || !p->drag) {
        return;
    }
    if (!p->dragging) {
        // A touch that went down at (100, 100) is still a press at (105, 105), about 7.1 pixels
        // away, and becomes a drag at (106, 108), exactly 10 away.
        if (glm::length(screen - p->start) < dragThreshold) {
            return;
        }
        startDrag(*p, screen);
        // The release handler called by startDrag may have ended this touch or shifted the list.
        p = find(id);
    }
    Object* drag = p ? p->drag.get() : nullptr;
    if (!drag) {
        return;
    }
    // The drag handler may destroy the object, so the scroll view is only looked for while the
    // handle still holds.
    Handle<Object> alive(drag);
    if (PointerEvents* events = drag->getComponent<PointerEvents>(); events && events->handlesDrag()) {
        events->drag(screen);
    }
    if (ScrollView* view = alive ? drag->getComponent<ScrollView>() : nullptr) {
        view->drag(screen);
    }
}

void PointerRouter::end(int id, glm::vec2 screen) {
    // Delivers the final position first. This can still turn the press into a scroll, in which
    // case no click follows.
    move(id, screen);
    Pointer* found = find(id);
    if (!found) {
        return;
    }
    // Copied and erased before the handlers run, so the touch is no longer tracked if one of them
    // calls back into the router.
    const Pointer p = *found;
    std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
    releaseOn(p.press.get(), screen);
    // Looked up again: the release handler may have destroyed the button.
    if (Object* press = p.press.get(); press && p.clickable) {
        Button* button = press->getComponent<Button>();
        RectTransform* rect = press->getComponent<RectTransform>();
        // A finger that slid off the button before lifting does not click it.
        if (button && rect && rect->containsScreenPoint(screen)) {
            button->click();
        }
    }
    Object* drag = p.drag.get();
    if (!p.dragging || !drag) {
        return;
    }
    if (ScrollView* view = drag->getComponent<ScrollView>()) {
        view->endDrag(screen);
    }
    // An object that took both press and drag already had its release above; this one is for a
    // drag target that differs from the press.
    if (drag != p.press.get()) {
        releaseOn(drag, screen);
    }
}

} // namespace platform::detail

namespace platform {

void dispatchUiInput(Scene& scene, Input& input) {
    // This and the focus update run on every call, so they stay ahead of the early return for
    // frames without touches.
    scene.service<Gui>().clear();
    scene.service<FocusNavigator>().update(input);
    if (input.touches().empty()) {
        return;
    }
    auto& router = scene.service<detail::PointerRouter>();
    // Handlers only queue input events, so the touches stay as they are during the walk.
    const std::vector<Touch> touches = input.touches();
    for (const Touch& t : touches) {
        switch (t.phase) {
        case TouchPhase::Began:
            router.begin(t.id, t.position);
            break;
        case TouchPhase::Moved:
            // Does nothing for an id that never began here, such as a finger held since the
            // previous scene.
            router.move(t.id, t.position);
            break;
        case TouchPhase::Ended:
            // A tap quicker than a frame arrives already ended; one held over from the previous
            // scene does not press anything here.
            if (!router.tracking(t.id) && t.startedThisFrame) {
                router.begin(t.id, t.position);
            }
            router.end(t.id, t.position);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }
}

} // namespace platform
