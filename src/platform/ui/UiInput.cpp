/*
 * Plays touches from code through the same PointerRouter that serves real ones. A press takes a
 * fresh synthetic id and is remembered per object with its current position, so that a later drag
 * or release can continue the same finger. Taps and whole swipes are built from these steps within
 * one call.
 */
#include "platform/ui/UiInput.h"

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/detail/PointerRouter.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace platform {

namespace {

/// The fingers that uiPress put down, one per object, until uiRelease lifts them.
class HeldFingers final : public SceneService {
public:
    explicit HeldFingers(Scene&) {}
    struct Finger {
        Handle<Object> object;
        int id = 0;
        glm::vec2 at{0.0f};
    };
    Finger* find(const Object& o) {
        // Drops fingers whose object is gone before searching. The pointer returned points into
        // the vector, so it is good only until the next add or remove.
        std::erase_if(fingers_, [](const Finger& f) { return !f.object; });
        auto it =
            std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.object == &o; });
        return it == fingers_.end() ? nullptr : &*it;
    }
    void add(Object& o, int id, glm::vec2 at) { fingers_.push_back({Handle<Object>(&o), id, at}); }
    void remove(int id) {
        std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
    }

private:
    std::vector<Finger> fingers_;
};

// Gives no point for an object that is inactive, destroyed, without a rectangle or outside a
// canvas; uiPress then fails without touching anything.
std::optional<glm::vec2> centreOf(Object& o) {
    const RectTransform* rect = o.getComponent<RectTransform>();
    if (!rect || !o.activeInHierarchy() || o.isDestroyed() || !rect->canvas()) {
        return std::nullopt;
    }
    return rect->screenRect().center();
}

bool landedOn(const Object* hit, const Object& target) {
    // The ray often hits a label inside a button, or a parent lying over the target, so both
    // directions of descent count; a sibling on top does not.
    return hit && (hit == &target || hit->isDescendantOf(target) || target.isDescendantOf(*hit));
}

} // namespace

bool uiPress(Scene& scene, Object& object) {
    const auto at = centreOf(object);
    if (!at) {
        return false;
    }
    auto& fingers = scene.service<HeldFingers>();
    auto& router = scene.service<detail::PointerRouter>();
    if (HeldFingers::Finger* held = fingers.find(object)) {
        const int id = held->id;
        fingers.remove(id);
        router.end(id, held->at);
    }
    const int id = router.syntheticId();
    // Recorded before begin, so that a press handler can already find this finger and release it.
    fingers.add(object, id, *at);
    Handle<Object> target(&object);
    Object* hit = router.begin(id, *at);
    return target && landedOn(hit, object);
}

bool uiRelease(Scene& scene, Object& object) {
    auto& fingers = scene.service<HeldFingers>();
    HeldFingers::Finger* held = fingers.find(object);
    if (!held) {
        return false;
    }
    // Copied because remove erases the element that held points to.
    const HeldFingers::Finger finger = *held;
    fingers.remove(finger.id);
    scene.service<detail::PointerRouter>().end(finger.id, finger.at);
    return true;
}

bool uiTap(Scene& scene, Object& object) {
    Handle<Object> target(&object);
    const bool landed = uiPress(scene, object);
    if (target) {
        uiRelease(scene, object);
    }
    return landed;
}

bool uiDrag(Scene& scene, Object& object, glm::vec2 deltaPixels) {
    auto& fingers = scene.service<HeldFingers>();
    if (HeldFingers::Finger* held = fingers.find(object)) {
        // Adds to the stored position, so two drags of (10, 0) leave the finger 20 pixels from
        // where it went down, and uiRelease lifts it there.
        held->at += deltaPixels;
        scene.service<detail::PointerRouter>().move(held->id, held->at);
        return true;
    }
    Handle<Object> target(&object);
    const bool landed = uiPress(scene, object);
    if (!target) {
        return landed;
    }
    // Looked up again because the press has just added the finger, and a handler may have lifted
    // it since.
    if (HeldFingers::Finger* held = fingers.find(object)) {
        held->at += deltaPixels;
        scene.service<detail::PointerRouter>().move(held->id, held->at);
    }
    if (target) {
        uiRelease(scene, object);
    }
    return landed;
}

} // namespace platform
