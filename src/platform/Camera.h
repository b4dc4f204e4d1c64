#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace platform {

class Scene;
namespace detail {
class RenderList;
}

/// An orthographic camera looking down the z axis at its object's x, y (its rotation is ignored).
/// Screen points are pixels with the origin at the bottom-left and y up, as touches are reported.
class Camera final : public Component {
public:
    Camera() = default;
    explicit Camera(float orthographicSize) { setOrthographicSize(orthographicSize); }

    /// Half the height of the view in world units (default 5). Values <= 0 are ignored.
    float orthographicSize() const { return size_; }
    void setOrthographicSize(float halfHeight);
    /// What the screen is cleared to before the world is drawn (default black).
    const Color& background() const { return background_; }
    void setBackground(const Color& color) { background_ = color; }

    /// Screen pixels per world unit on the current screen.
    float pixelsPerUnit() const;
    glm::vec2 worldToScreen(const glm::vec3& world) const;
    /// The world point seen at a screen point, on the z = 0 plane.
    glm::vec3 screenToWorld(const glm::vec2& screen) const;
    /// The world rectangle the camera shows.
    Rect viewRect() const;

    /// The first active camera (in creation order) whose object is tagged "MainCamera", else the
    /// first active camera; null when the scene has none.
    static Camera* main(Scene& scene);

    std::uint64_t sequence() const { return sequence_; }

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class detail::RenderList;
    glm::vec2 screen() const;

    float size_ = 5.0f;
    Color background_ = Color::black();
    detail::RenderList* list_ = nullptr;
    std::uint64_t sequence_ = 0;
    bool enabledHook_ = false;
};

} // namespace platform
