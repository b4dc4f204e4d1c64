#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace platform {

class GamePads;
class Input;
class Log;
class Scene;

struct RendererConfig {
    bool offscreen = true; ///< SDL's offscreen video driver (headless runs and tests)
    int width = 1280;      ///< window size in screen coordinates
    int height = 720;
    bool fullscreen = false;
    /// Drawables narrower than this (width over height) show a letterboxed band of this shape.
    float narrowestAspect = 0.0f;
    /// Opens game controllers at once; a run drawing only pictures has no use for them (SDL sends a
    /// hidden window no controller input), and their subsystem costs memory. A window opens them
    /// after its first picture (`openControllers`).
    bool controllers = true;
    std::string title = "Brickfort";
};

/// What the last drawn frame cost, for benchmarks and tests.
struct DrawStats {
    int sprites = 0;      ///< sprites drawn one by one (after culling)
    int chunks = 0;       ///< cached static chunks copied to the screen
    int chunkRedraws = 0; ///< chunks drawn again whole
    int chunkPatches = 0; ///< changed parts of chunks drawn again
    int directBlends = 0; ///< rectangles and pictures blended straight into the software screen
    int mergedChunks = 0; ///< chunks shown from a picture of two bands merged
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
    /// Size in pixels of the picture: the drawable (high-DPI aware, read afresh after every resize
    /// and full-screen switch), or its letterboxed band.
    glm::ivec2 screenSize() const;
    /// The picture's place in the drawable: x, y from the bottom-left corner (y up), z, w its size.
    glm::ivec4 picture() const;
    /// The game controllers open now (null without video, or before `openControllers`).
    const GamePads* pads() const;
    /// Starts SDL's game-controller subsystem, once; controllers plugged in already are announced as
    /// arrivals by the next poll. A failure is logged and the game goes on without controllers.
    void openControllers();
    /// A frame has been presented.
    bool presented() const;
    /// Moves window and input events into `input`; returns quit and background requests.
    WindowEvents pollEvents(Input& input);
    /// Gives the window a new size in screen coordinates (leaves full screen first); the picture
    /// and every layout follow from the next frame on.
    void resizeWindow(glm::ivec2 size);
    /// Full screen on the window's display, or back to the window as it was. The window is first
    /// moved over the whole display: an X server without a window manager never resizes a window
    /// for full screen, while SDL would take it to be the display's size.
    void toggleFullscreen();
    /// Draws the scene and presents the frame: the world through the scene's main camera (sprites
    /// by sorting layer, order and creation order; static ones from a cache), its debug lines, the UI.
    void draw(Scene& scene);
    /// Loads the sprite atlas image every sprite is drawn from; false (logged) when it cannot.
    bool loadAtlas(const std::filesystem::path& image);
    /// Static sprites from cached pictures (default on) or drawn one by one every frame.
    void setStaticCache(bool on);
    bool staticCache() const;
    /// With SDL's software renderer the blended pictures (tiles over the tanks, the UI's labels,
    /// pieces and translucent rectangles) are blended straight into the screen's pixels and the
    /// tile pictures below and over the tanks are kept merged, byte for byte the picture SDL draws
    /// (default on); off, SDL draws them all, slower.
    void setDirectBlending(bool on);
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
