#include "screens/ThreatArrows.h"

#include "combat/Bot.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float pi = 3.14159265f;

// Where on the layer (local units from its centre) the arrow toward `p` sits: pulled in along the
// line from the centre until it is `half` or less from the centre on both axes.
glm::vec2 onEdge(glm::vec2 p, glm::vec2 half) {
    float t = 1.0f;
    if (std::abs(p.x) > half.x) {
        t = std::min(t, half.x / std::abs(p.x));
    }
    if (std::abs(p.y) > half.y) {
        t = std::min(t, half.y / std::abs(p.y));
    }
    return p * t;
}

} // namespace

void ThreatArrows::look() {
    enemies_.clear();
    for (Bot* bot : scene().findObjectsOfType<Bot>()) {
        enemies_.push_back(platform::handleOf(bot));
    }
    sinceLook_ = 0.0f;
    // The pool grows here rather than as the arrows are laid out, so a battle that is never drawn
    // holds the same objects as one drawn every frame.
    if (!enemies_.empty()) {
        arrow(enemies_.size() - 1);
    }
}

platform::Object& ThreatArrows::arrow(std::size_t i) {
    while (arrows_.size() <= i) {
        platform::Object& o = scene().createObject("Threat arrow", &object());
        auto& rect = o.addComponent<platform::RectTransform>();
        rect.setSizeDelta(glm::vec2(size));
        auto& image = o.addComponent<platform::UiImage>(sprite);
        image.setRaycastTarget(false);
        o.setActive(false);
        arrows_.push_back(o.handle());
    }
    return *arrows_[i].get();
}

void ThreatArrows::onCreate() {
    callBeforeDraw();
}

// The tanks are looked up on the same frames whether or not the battle is drawn, so a picture shows
// the same arrows either way.
void ThreatArrows::onFrame() {
    sinceLook_ += time().unscaledDeltaTime();
    if (sinceLook_ >= lookPeriod) {
        look();
    }
}

void ThreatArrows::onBeforeDraw() {
    const platform::Camera* camera = platform::Camera::main(scene());
    const auto* layer = object().getComponent<platform::RectTransform>();
    shown_ = 0;
    marked_ = 0;
    if (camera != nullptr && layer != nullptr) {
        const platform::Rect view = camera->viewRect();
        const platform::Rect area = layer->rect();
        const glm::vec2 half = glm::max(area.size() * 0.5f - glm::vec2(inset), glm::vec2(0.0f));
        const glm::vec2 centre = camera->worldToScreen(glm::vec3(view.center(), 0.0f));
        const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(time().time()) * 2.0f * pi * pulseRate);
        // Screen pixels to layer units: the layer is under an unrotated canvas.
        const platform::Canvas* canvas = layer->canvas();
        const float pixelsPerUnit = canvas ? canvas->scaleFactor() : 1.0f;
        // Arrows are anchored at the layer's centre: they are placed by their Transforms, which their
        // layout takes over as they are drawn, instead of through the layer's chain each.
        const glm::vec2 middle = area.center();
        for (const platform::Handle<Bot>& h : enemies_) {
            const Bot* bot = h.get();
            if (bot == nullptr || !bot->inPlay()) {
                continue;
            }
            const glm::vec2 at = bot->transform().position2();
            if (view.contains(at)) {
                continue;
            }
            const glm::vec2 d = (camera->worldToScreen(glm::vec3(at, 0.0f)) - centre) / pixelsPerUnit;
            platform::Object& a = arrow(static_cast<std::size_t>(shown_));
            a.setActive(true);
            const float z = a.transform().localPosition().z;
            a.transform().setLocalPosition(glm::vec3(middle + onEdge(d, half), z));
            const float angle = std::atan2(d.y, d.x) * 180.0f / pi - 90.0f;
            a.transform().setLocalRotation(glm::vec3(0.0f, 0.0f, angle));
            const bool threat = bot->hasBaseInSight();
            const float scale = threat ? 1.0f + (markedScale - 1.0f) * pulse : calmScale;
            a.transform().setLocalScale(glm::vec3(scale, scale, 1.0f));
            a.getComponent<platform::UiImage>()->setColor(threat ? marked : calm);
            ++shown_;
            marked_ += threat ? 1 : 0;
        }
    }
    for (std::size_t i = static_cast<std::size_t>(shown_); i < arrows_.size(); ++i) {
        if (platform::Object* a = arrows_[i].get()) {
            a->setActive(false);
        }
    }
}
