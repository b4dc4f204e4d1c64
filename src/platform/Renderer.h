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

/// What the last drawn frame cost, for benchmarks and tests.
struct DrawStats {
    int sprites = 0;      ///< sprites drawn one by one (after culling)
    int chunks = 0;       ///< cached static chunks copied to the screen
    int chunkRedraws = 0; ///< chunks drawn again whole
    int chunkPatches = 0; ///< changed parts of chunks drawn again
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
    /// Draws the scene and presents the frame: the world through the scene's main camera (sprites
    /// by sorting layer, order and creation order; static ones from a cache), its debug lines, the UI.
    void draw(Scene& scene);
    /// Loads the sprite atlas image every sprite is drawn from; false (logged) when it cannot.
    bool loadAtlas(const std::filesystem::path& image);
    /// Static sprites from cached pictures (default on) or drawn one by one every frame.
    void setStaticCache(bool on);
    bool staticCache() const;
    const DrawStats& stats() const;
    /// The next drawn frame is also written to `file` as PNG (the same picture the window shows).
    void requestScreenshot(const std::filesystem::path& file);
    /// A picture is asked for and not yet taken.
    bool screenshotPending() const;
    /// Whether the last requested picture was written (a failure is logged).
    bool lastScreenshotOk() const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    bool capture(const std::filesystem::path& file);
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
