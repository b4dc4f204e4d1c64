#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

#include <glm/glm.hpp>
#include <string>

namespace platform {

/// How a UiImage fills its rectangle.
enum class ImageType {
    Simple, ///< the sprite stretched over the rectangle
    Sliced, ///< nine-slice: corners keep their size, edges and centre stretch
    Filled, ///< only `fillAmount` of the sprite, cut along `fillMethod`
};

enum class FillMethod { Horizontal, Vertical };

/// A UI image: a sprite of the atlas drawn in the UI object's rectangle, multiplied by a colour. Without a
/// sprite (or with a name the atlas lacks) it is a flat rectangle of its colour.
class UiImage final : public Component {
public:
    UiImage() = default;
    explicit UiImage(std::string sprite, Color color = Color::white())
        : sprite_(std::move(sprite)), color_(color) {}

    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string name) { sprite_ = std::move(name); }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    ImageType type() const { return type_; }
    void setType(ImageType t) { type_ = t; }
    /// Nine-slice border in sprite pixels: left, bottom, right, top.
    glm::vec4 border() const { return border_; }
    /// Sets the border and makes the image Sliced.
    void setBorder(glm::vec4 border) {
        border_ = border;
        type_ = ImageType::Sliced;
    }
    /// Reference pixels per sprite pixel of the border (pixel art wants it above 1); default 1.
    float borderScale() const { return borderScale_; }
    void setBorderScale(float scale) { borderScale_ = scale; }

    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    /// 0 fills from the left or bottom (default), 1 from the right or top.
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    /// 0..1; used by Filled images.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = glm::clamp(amount, 0.0f, 1.0f); }

    /// Keeps the sprite's shape, centred in the rectangle (Simple and Filled images).
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool keep) { preserveAspect_ = keep; }
    /// Whether the image takes touches (and so hides what is under it); default true.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

private:
    std::string sprite_;
    Color color_ = Color::white();
    ImageType type_ = ImageType::Simple;
    glm::vec4 border_{0.0f};
    float borderScale_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    bool raycastTarget_ = true;
};

} // namespace platform
