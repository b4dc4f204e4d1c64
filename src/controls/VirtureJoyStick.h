#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Handle.h"

#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Object;
class UiImage;
} // namespace platform

class Player;

/// The joystick pad: a press or drag on the pad picks one of the four headings and, while the pad is
/// held, drives the player's tank every frame. It reads the arrow keys (and a game controller's d-pad
/// and left stick) the same way. Put it on the pad's object, whose image is the pad.
class VirtureJoyStick final : public platform::Component {
public:
    /// The pad's image, taken from this object on the first tick; its rectangle is the pad.
    platform::Handle<platform::UiImage> bgJoyStick;
    /// True while the pad is held.
    bool isSelected = false;
    /// Pad events in a row that pointed that way.
    int numberRight = 0;
    int numberLeft = 0;
    int numberUp = 0;
    int numberDown = 0;
    /// "UP", "DOWN", "LEFT", "RIGHT", or "" for none.
    std::string direction;
    /// Arrow marks round the pad: 0 right, 1 left, 2 up, 3 down (scene).
    std::array<platform::Handle<platform::Object>, 4> arrow;
    /// Seconds the current hold has lasted; reset only when the pad is released.
    float time = 0.0f;
    platform::Handle<Player> player;

    /// The pad is held (refused while the control panel says the game is paused).
    void Selected();
    void UnSelected();
    /// A press or a drag on the pad at a screen point (pixels, y up).
    void OnPointerDown(glm::vec2 screen);
    void OnDrag(glm::vec2 screen);
    /// The finger left the pad.
    void OnPointerUp();

    /// The tint of the arrow of the current heading.
    static constexpr platform::Color activeTint{1.0f, 0.65f, 0.65f, 1.0f};

protected:
    void onFirstTick() override;
    void onFrame() override;

private:
    void dragStep(glm::vec2 screen);
    void point(std::string_view heading);
    void paintArrows(int active);
    void steerByKeys(float dt);
    void steerByPad(float dt);
    void steerByTap(float dt);
    void move(std::string_view heading);
    bool held(std::string_view heading) const;

    std::optional<glm::vec2> lastPoint_;
    /// Whether a steering step has run since the last press; a press released before one has
    /// leaves its heading in `tapHeading_` for the next.
    bool steeredSincePress_ = false;
    std::string tapHeading_;
};
