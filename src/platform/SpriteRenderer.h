#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/ui/Rect.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace platform {

struct Sprite;
namespace detail {
class RenderList;
}

/// Draws one atlas sprite at its object's transform (rotation, mirroring and scale included).
/// Sprites are drawn by sorting layer, then order, then creation order; lower values first.
/// A static sprite (a tile) is drawn from a cached picture of its layer, so it must not move: its
/// setters keep the cache right, but a transform written by hand needs `refresh()`. An animated
/// sprite (one whose picture changes every few frames) is better left dynamic.
class SpriteRenderer final : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite) : sprite_(std::move(sprite)) {}

    /// The atlas name; an unknown name draws nothing (and logs one line).
    const std::string& sprite() const { return sprite_; }
    void setSprite(const std::string& name);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    /// Multiplies the sprite's pixels (white by default).
    const Color& color() const { return color_; }
    void setColor(const Color& color);
    int sortingLayer() const { return layer_; }
    void setSortingLayer(int layer);
    int order() const { return order_; }
    void setOrder(int order);
    /// Mirror the picture about the object's origin.
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    /// The drawn size in world units before the transform; the atlas size when not set.
    const std::optional<glm::vec2>& sizeOverride() const { return size_; }
    void setSizeOverride(std::optional<glm::vec2> size);
    bool isStatic() const { return static_; }
    /// Best set by the template, before the object is created.
    void setStatic(bool isStatic);

    /// Width and height in world units before the transform (zero for an unknown sprite).
    glm::vec2 localSize() const;
    /// The four world-space corners of the picture: its top-left, top-right, bottom-right and
    /// bottom-left as the atlas shows it (after rotation and mirroring they may lie anywhere).
    std::array<glm::vec2, 4> worldCorners() const;
    /// The world-space axis-aligned rectangle around the drawn picture.
    Rect bounds() const;
    /// The atlas entry, or null when the name is unknown or there is no atlas.
    const Sprite* atlasSprite() const;
    /// A static sprite whose transform was written: draw it again where it now is.
    void refresh();

    /// Creation order among the scene's sprites, the last sort key.
    std::uint64_t sequence() const { return sequence_; }

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class detail::RenderList;
    template <class F> void change(F&& apply);
    void join();
    void leave();

    std::string sprite_;
    Color color_;
    std::optional<glm::vec2> size_;
    int layer_ = 0;
    int order_ = 0;
    bool visible_ = true;
    bool flipX_ = false;
    bool flipY_ = false;
    bool static_ = false;
    bool enabledHook_ = false;

    // Looked up again when the name or the atlas changes.
    mutable const Sprite* resolved_ = nullptr;
    mutable unsigned resolvedGeneration_ = ~0u;
    mutable bool resolveDone_ = false;

    // Kept by the render list while this sprite is in it.
    detail::RenderList* list_ = nullptr;
    std::size_t listIndex_ = 0;
    std::uint64_t sequence_ = 0;
    Rect listedBounds_;
    bool listedInChunks_ = false;
    bool counted_ = false; ///< a visible dynamic sprite counted in its layer and order
    int listedLayer_ = 0;
    int listedOrder_ = 0;
};

} // namespace platform
