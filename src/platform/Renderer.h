#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace platform {

class Input;
class Log;
class Scene;

struct RendererConfig {
    bool offscreen = true; ///< SDL's offscreen video driver (headless runs and tests)
    int width = 1280;      ///< window size in screen coordinates
    int height = 720;
    bool fullscreen = false;
    std::string title = "Brickfort";
};

/// What the window reported since the last poll, beyond input.
struct WindowEvents {
    bool quit = false;
    bool enteredBackground = false;
};

/// The window (or offscreen surface) and the SDL renderer that draws a scene into it: the world
/// through the main camera, then the UI canvas, then immediate-mode labels.
class Renderer final {
public:
    Renderer(Log& log, const RendererConfig& config);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// False when no window could be made (the engine then runs without drawing).
    bool ok() const;
    /// Drawable size in pixels (high-DPI aware).
    glm::ivec2 screenSize() const;
    /// Moves window and input events into `input`; returns quit and background requests.
    WindowEvents pollEvents(Input& input);
    void toggleFullscreen();
    /// Draws the scene and presents the frame.
    void draw(Scene& scene);
    /// The next drawn frame is also written to `file` as PNG (the same picture the window shows).
    void requestScreenshot(const std::filesystem::path& file);
    /// Whether the last requested picture was written (a failure is logged).
    bool lastScreenshotOk() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    bool capture(const std::filesystem::path& file);
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
