/*
 * Moves the coin toward the counter each frame and ends its flight when their rectangles overlap.
 * The coin carrying count 1 then reports to the shop through eatCoin, while the others only
 * disappear. The arrived_ flag is shared by both ways of ending, so a coin finishes once.
 */
#include "shop/Coin.h"

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "shop/Upgade.h"

#include <glm/glm.hpp>

namespace {

constexpr const char* counterName = "titleCoin";
constexpr const char* counterTag = "coin";

} // namespace

void Coin::onFirstTick() {
    target = platform::handleOf(scene().find(counterName));
}

void Coin::onFrame() {
    if (arrived_) {
        return;
    }
    // With no counter to fly to, the coin has nowhere to go: it arrives where it is.
    if (!target) {
        arrived_ = true;
        // This path skips the tag test of arrive, so the gift is still credited in a scene without
        // a counter.
        if (count == 1 && Upgade::instance) {
            Upgade::instance->eatCoin();
        }
        object().destroy();
        return;
    }
    const auto* rect = object().getComponent<platform::RectTransform>();
    const platform::Canvas* canvas = rect ? rect->canvas() : nullptr;
    // Positions are in screen pixels and speed is in canvas units. At a scale factor of 2, the
    // default 864 becomes 1728 pixels per second, or 28.8 in a frame of 1/60 s.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const glm::vec3 from = transform().position();
    const glm::vec3 to = target->transform().position();
    const glm::vec3 way = to - from;
    const float step = speed * scale * time().deltaTime();
    const float length = glm::length(way);
    // Landing exactly on the target when it is within one step prevents overshooting, and also
    // avoids dividing by a zero length. With 100 pixels left and a step of 25, the coin covers a
    // quarter of the way.
    transform().setPosition(length <= step ? to : from + way * (step / length));
    if (touchesTarget()) {
        arrive(*target);
    }
}

// UI objects live in screen pixels, outside the physics world: the coin meets the counter when its
// rectangle overlaps the counter's.
bool Coin::touchesTarget() const {
    const auto* own = object().getComponent<platform::RectTransform>();
    const auto* other = target ? target->getComponent<platform::RectTransform>() : nullptr;
    // Without two rectangles to compare, only meeting at the same point counts, which the final
    // step of onFrame brings about.
    if (!own || !other) {
        return target && glm::length(target->transform().position() - transform().position()) < 1e-3f;
    }
    const platform::Rect overlap = platform::Rect::intersect(own->screenRect(), other->screenRect());
    return overlap.width > 0.0f && overlap.height > 0.0f;
}

void Coin::arrive(const platform::Object& other) {
    // destroy may leave the object in place for a while, so the flag keeps a second call from
    // crediting the gift again.
    if (arrived_ || !other.compareTag(counterTag)) {
        return;
    }
    arrived_ = true;
    if (count == 1 && Upgade::instance) {
        Upgade::instance->eatCoin();
    }
    object().destroy();
}
