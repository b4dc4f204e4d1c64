/*
 * Keeps a sprite's drawing properties and its membership of the scene's render list in step.
 * Setters pass their edit through one helper that tells the list about it, and the enable and
 * disable hooks join and leave the list. The atlas entry is looked up lazily and cached, and the
 * size, corners and bounds are worked out from it on request.
 */
#include "platform/SpriteRenderer.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SpriteSheet.h"
#include "platform/detail/RenderList.h"

#include <algorithm>

namespace platform {

// Runs an edit between the list updates it needs. A static sprite is removed while its old values
// still stand and added with the new ones; a dynamic one is only reported afterwards. An unlisted
// sprite just takes the edit.
template <class F> void SpriteRenderer::change(F&& apply) {
    // A static sprite is re-listed so that its cached picture is patched where it was and where it is.
    detail::RenderList* list = list_;
    if (list && static_) {
        list->remove(*this);
    }
    apply();
    if (list && static_) {
        list->add(*this);
    } else if (list) {
        list->dynamicChanged(*this);
    }
}

void SpriteRenderer::setSprite(const std::string& name) {
    if (name != sprite_) {
        change([&] {
            sprite_ = name;
            // The cached atlas entry belongs to the old name.
            resolveDone_ = false;
        });
    }
}

void SpriteRenderer::setVisible(bool visible) {
    if (visible != visible_) {
        change([&] { visible_ = visible; });
    }
}

void SpriteRenderer::setColor(const Color& color) {
    if (!(color == color_)) {
        change([&] { color_ = color; });
    }
}

void SpriteRenderer::setSortingLayer(int layer) {
    if (layer != layer_) {
        change([&] { layer_ = layer; });
    }
}

void SpriteRenderer::setOrder(int order) {
    if (order != order_) {
        change([&] { order_ = order; });
    }
}

void SpriteRenderer::setFlipX(bool flip) {
    if (flip != flipX_) {
        change([&] { flipX_ = flip; });
    }
}

void SpriteRenderer::setFlipY(bool flip) {
    if (flip != flipY_) {
        change([&] { flipY_ = flip; });
    }
}

void SpriteRenderer::setSizeOverride(std::optional<glm::vec2> size) {
    change([&] { size_ = size; });
}

void SpriteRenderer::setStatic(bool isStatic) {
    if (isStatic == static_) {
        return;
    }
    // The pointer is copied because the render list maintains the member and may clear it on
    // removal. The flag changes between the two calls, so removal still sees the old kind.
    detail::RenderList* list = list_;
    if (list) {
        list->remove(*this);
    }
    static_ = isStatic;
    if (list) {
        list->add(*this);
    }
}

void SpriteRenderer::refresh() {
    // An empty edit is enough, since relisting a static sprite picks up its current transform.
    change([] {});
}

const Sprite* SpriteRenderer::atlasSprite() const {
    const SpriteSheet& sheet = engine().sprites();
    // A failed lookup is cached as well, so an unknown name is not searched for or logged again
    // until the name or the atlas generation changes.
    if (resolveDone_ && resolvedGeneration_ == sheet.generation()) {
        return resolved_;
    }
    resolved_ = sprite_.empty() ? nullptr : sheet.find(sprite_);
    if (!resolved_ && !sprite_.empty() && !sheet.empty()) {
        engine().log().warn("no sprite named \"" + sprite_ + "\" in the atlas (object \"" + object().name() +
                            "\")");
    }
    resolvedGeneration_ = sheet.generation();
    resolveDone_ = true;
    return resolved_;
}

glm::vec2 SpriteRenderer::localSize() const {
    if (size_) {
        return *size_;
    }
    const Sprite* s = atlasSprite();
    return s ? s->worldSize : glm::vec2(0.0f);
}

std::array<glm::vec2, 4> SpriteRenderer::worldCorners() const {
    const glm::vec2 size = localSize();
    const Sprite* s = atlasSprite();
    // Without an atlas entry, a size override is centred on the object.
    const glm::vec2 pivot = s ? s->pivot : glm::vec2(0.5f);
    // The pivot counts from the top-left, y down; the object's origin sits on it.
    const float left = -pivot.x * size.x;
    // For size 2 by 1 and pivot (0.5, 1), x runs from -1 to 1 and y from 0 to 1, so the object
    // stands at the bottom centre.
    const float right = (1.0f - pivot.x) * size.x;
    const float top = pivot.y * size.y;
    const float bottom = -(1.0f - pivot.y) * size.y;
    // Mirroring negates coordinates about the origin, not the picture's centre: with pivot x 0 and
    // width 2, a span of 0 to 2 becomes -2 to 0.
    const glm::vec2 mirror{flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f};
    const std::array<glm::vec2, 4> local{glm::vec2(left, top), glm::vec2(right, top),
                                         glm::vec2(right, bottom), glm::vec2(left, bottom)};
    const glm::mat4 m = transform().localToWorld();
    std::array<glm::vec2, 4> out;
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = glm::vec2(m * glm::vec4(local[i] * mirror, 0.0f, 1.0f));
    }
    return out;
}

Rect SpriteRenderer::bounds() const {
    const auto c = worldCorners();
    // Starting from a corner rather than zero keeps the world origin out of the rectangle.
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::fromMinMax(lo, hi);
}

void SpriteRenderer::join() {
    if (!list_) {
        scene().service<detail::RenderList>().add(*this);
    }
}

void SpriteRenderer::leave() {
    if (list_) {
        list_->remove(*this);
    }
}

void SpriteRenderer::onCreate() {
    // Taken once at creation, so disabling and enabling the sprite keeps its place in the drawing
    // order.
    sequence_ = scene().service<detail::RenderList>().nextSequence();
}

void SpriteRenderer::onEnable() {
    enabledHook_ = true;
    join();
}

void SpriteRenderer::onDisable() {
    enabledHook_ = false;
    leave();
}

void SpriteRenderer::onDestroy() {
    enabledHook_ = false;
    leave();
}

} // namespace platform
