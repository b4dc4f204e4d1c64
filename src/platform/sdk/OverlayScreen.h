#pragma once

#include "platform/Color.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/ui/TextAnchor.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace platform {
class Engine;
class Text;
class UiImage;
} // namespace platform

namespace platform::sdk {

/// A screen of an outside SDK drawn over the game: its own canvas above every canvas of the game,
/// surviving scene loads. While it is open the game is paused (time scale 0); closing it puts back
/// the time scale it found, unless the game has set another meanwhile.
class OverlayScreen final {
public:
    /// Layouts are in reference pixels of a 1920 x 1080 screen, scaled by height.
    static constexpr glm::vec2 referenceSize{1920.0f, 1080.0f};
    /// Above anything the game draws; the banner sits just below the full-screen screens.
    static constexpr int screenOrder = 10000;
    static constexpr int bannerOrder = 9000;

    OverlayScreen(Engine& engine, std::string name, int sortOrder, bool pauses);
    ~OverlayScreen();
    OverlayScreen(const OverlayScreen&) = delete;
    OverlayScreen& operator=(const OverlayScreen&) = delete;

    /// False once its objects are gone (closed, or destroyed with the engine's scene).
    bool isOpen() const { return static_cast<bool>(root_); }
    /// Removes the objects and gives back the time scale. Safe to call twice.
    void close();
    Object& root() { return *root_; }

    /// A rectangle under `parent` (the root when null) spanning its anchors, with a flat colour.
    Object& panel(const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta,
                  Color color, Object* parent = nullptr);
    Text& label(const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 size, std::string text,
                float fontSize, TextAnchor alignment = TextAnchor::MiddleCenter);
    /// A button whose click runs `onClick` (on the UI stage: record, act in the service's update).
    Object& button(const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 size,
                   std::string text, std::function<void()> onClick);
    /// Keeps the keyboard and controller focus on this screen while it is open: it starts on `first`,
    /// and Escape or B press `back`. The keys it takes never reach the game beneath.
    void holdFocus(Object& first, Object& back);

private:
    Engine& engine_;
    Handle<Object> root_;
    float foundScale_ = 1.0f;
    bool pauses_ = false;
};

} // namespace platform::sdk
