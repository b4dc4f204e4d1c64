#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Handle.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace platform {
class Object;
class RectTransform;
class UiImage;
} // namespace platform
class Bot;
class Itiem;

/// A small map of the whole battlefield: a dot for each tank in play, the base and the item, and
/// the frame of what the camera shows. It lives on an object of its own and draws into the child
/// it is given (`panel`), which it shows or hides by the stored switch "numberRadar" (0 on); the
/// key `toggleKey` flips the switch. Tanks and the item are looked up a few times a second; the
/// marks are placed only for frames that are drawn.
class BattleRadar final : public platform::Component {
public:
    /// The child shown and hidden with the switch (template).
    platform::Handle<platform::Object> panel;
    /// The panel's child whose rectangle stands for the map; the panel itself when empty.
    platform::Handle<platform::Object> area;
    float mapHalfSize = 9.84f; ///< world units from the map's centre to its edge
    float dotSize = 9.0f;      ///< a tank's dot, reference pixels
    float baseSize = 12.0f;
    float itemSize = 9.0f;
    float frameWidth = 2.0f; ///< the view frame's lines, reference pixels
    platform::Color player{1.0f, 0.82f, 0.22f, 1.0f};
    platform::Color enemy{1.0f, 0.28f, 0.22f, 1.0f};
    platform::Color threat{1.0f, 1.0f, 1.0f, 1.0f}; ///< an enemy shooting at the base
    platform::Color base{0.45f, 0.85f, 1.0f, 1.0f};
    platform::Color item{0.4f, 1.0f, 0.4f, 1.0f};
    platform::Color frame{1.0f, 1.0f, 1.0f, 0.45f};
    std::string toggleKey = "R";
    float lookPeriod = 0.25f;

    /// Whether the switch has the radar on, and the marks (dots and frame lines) of the last drawn
    /// frame.
    bool on() const { return on_; }
    int dots() const { return used_; }
    /// Flips the stored switch and follows it.
    void toggle();

protected:
    void onCreate() override;
    void onFirstTick() override;
    void onFrame() override;
    void onBeforeDraw() override;

private:
    platform::RectTransform* map() const;
    void look(platform::RectTransform& area);
    void grow(platform::RectTransform& area, std::size_t marks);
    void follow();
    void draw(platform::RectTransform& area);
    void dot(platform::RectTransform& area, glm::vec2 world, float size, platform::Color color);
    void bar(platform::RectTransform& area, glm::vec2 centre, glm::vec2 size, platform::Color color);

    /// A mark of the pool and the parts of it written every frame.
    struct Mark {
        platform::Handle<platform::Object> object;
        platform::Handle<platform::RectTransform> rect;
        platform::Handle<platform::UiImage> image;
    };

    std::vector<platform::Handle<Bot>> enemies_;
    std::vector<platform::Handle<Itiem>> items_;
    platform::Handle<platform::Object> player_;
    std::vector<Mark> pool_;
    glm::vec2 centre_{0.0f}; ///< the map's centre, local units from its pivot, this frame
    glm::vec2 scale_{1.0f};  ///< local units per world unit, this frame
    std::size_t next_ = 0;
    int used_ = 0;
    float sinceLook_ = 1.0e9f;
    bool on_ = true;
};
