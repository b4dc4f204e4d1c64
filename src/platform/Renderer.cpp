/*
 * Owns the SDL window and renderer behind one Impl, turns SDL events into Input calls, and
 * composes each frame. The constructor builds in stages and stops at the first failure, leaving
 * the renderer null; drawing, atlas loading and capture check for that. Geometry starts from the
 * drawable size, from which picture() derives a band with y up that touches and the viewport
 * share. A frame goes through the scene's draw hooks, world, UI, bars, an optional screenshot and
 * then the present. An epoch counter rises whenever textures or their contents change, so that
 * pictures cached from them can be told to be stale.
 */
#include "platform/Renderer.h"

#include "platform/Input.h"
#include "platform/Letterbox.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/detail/PngStream.h"
#include "platform/detail/RendererImpl.h"
#include "platform/detail/UiHooks.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform {

namespace {

// Rows of a screenshot read from the renderer at a time.
constexpr int captureBandRows = 32;

// The name is copied into a string because SDL's pointer is only good until the next call. Press
// and release both go through here, so the two carry the same name for a key.
std::string keyName(SDL_Keycode key) {
    return SDL_GetKeyName(key);
}

// The fallback fills the size first and stays when there is no renderer, so layout code still gets
// the configured size in a run without video.
glm::ivec2 drawableSize(SDL_Renderer* renderer, glm::ivec2 fallback) {
    int w = fallback.x, h = fallback.y;
    if (renderer) {
        SDL_GetRendererOutputSize(renderer, &w, &h);
    }
    return {w, h};
}

// Window coordinates (y down) to picture pixels with y up, as touches are reported: a touch on a
// letterbox bar lies outside the picture and meets nothing.
glm::vec2 touchPoint(SDL_Window* window, SDL_Renderer* renderer, glm::ivec4 picture, int x, int y) {
    // Mouse events count in window units while the picture counts in pixels, and the two differ on
    // high-DPI screens. With a 1280x720 window over a 2560x1440 drawable both scales are 2, so a
    // click at (100, 50) becomes (200, 1440 - 100 = 1340) before the picture's corner is
    // subtracted. The max with 1 keeps a zero window size from dividing by zero.
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &dw, &dh);
    const float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
    return glm::vec2{static_cast<float>(x) * sx, static_cast<float>(dh) - static_cast<float>(y) * sy} -
           glm::vec2(picture.x, picture.y);
}

} // namespace

// Hints come before the calls that read them: the video driver is chosen while the subsystem
// starts. Each early return leaves the members made so far in Impl, and the destructor releases
// just those.
Renderer::Renderer(Log& log, const RendererConfig& config) : impl_(std::make_unique<Impl>(log, config)) {
    Impl& r = *impl_;
    if (config.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // The offscreen driver's accelerated framebuffer takes ~60 ms to make; software takes 2 ms.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Phones are held sideways: every screen is laid out for a landscape picture.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // SDL can make touch events out of the mouse and mouse events out of touches. Both are off
    // because pollEvents handles the two sources itself; otherwise one finger would arrive twice,
    // as its own touch and as the mouse's touch 0.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The mask is kept because the destructor must quit exactly the subsystems that were started;
    // openControllers adds its own bit later.
    r.subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(r.subsystems) != 0) {
        log.error(std::string("cannot start video: ") + SDL_GetError());
        return;
    }
    // Set only after a successful start, since it decides whether the destructor quits the
    // subsystems and whether openControllers may go on.
    r.videoInit = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.offscreen) {
        // This replaces the flags rather than adding to them, so an offscreen window is neither
        // resizable nor high-DPI.
        flags = SDL_WINDOW_HIDDEN;
    } else if (config.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        r.fullscreen = true;
    }
    r.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                config.width, config.height, flags);
    if (!r.window) {
        log.error(std::string("cannot open a window: ") + SDL_GetError());
        return;
    }
    const Uint32 rflags =
        config.offscreen ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    r.renderer = SDL_CreateRenderer(r.window, -1, rflags);
    // A machine without a usable accelerated driver still gets a picture, though without the
    // request for vsync. An offscreen run has already asked for software, so a second try would be
    // the same call.
    if (!r.renderer && !config.offscreen) {
        r.renderer = SDL_CreateRenderer(r.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r.renderer) {
        log.error(std::string("cannot make a renderer: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(r.renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(r.window);
    // Read back from the renderer instead of from the flags asked for, because the fallback above
    // may have produced a software one. The blend and flat helpers attached below are told this
    // result.
    r.software = SDL_GetRendererInfo(r.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The window's own pixel format is taken only when it has no alpha and the renderer lists it
    // as a texture format. If either test fails, opaqueFormat keeps the value it had.
    if (SDL_GetRendererInfo(r.renderer, &info) == 0 && !SDL_ISPIXELFORMAT_ALPHA(windowFormat)) {
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            r.opaqueFormat = info.texture_formats[i] == windowFormat ? windowFormat : r.opaqueFormat;
        }
    }
    r.blend.attach(r.renderer, r.window, r.software);
    r.flat.attach(r.renderer, r.software);
    // Pixel art stays crisp at any window size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (config.controllers) {
        openControllers();
    }
}

void Renderer::openControllers() {
    Impl& r = *impl_;
    // An existing pads object marks the work as done, so repeated calls are harmless. After a
    // failed start it stays null, and a later call tries again.
    if (!r.videoInit || r.pads) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        r.log.warn(std::string("no game controllers: ") + SDL_GetError());
        return;
    }
    // Added only after success, so that the final quit matches the subsystems that really started.
    r.subsystems |= SDL_INIT_GAMECONTROLLER;
    // Controllers already plugged in are announced as arrivals by the next poll.
    r.pads = std::make_unique<GamePads>(r.log);
}

bool Renderer::presented() const {
    return impl_->presented;
}

Renderer::~Renderer() {
    // Textures go before the renderer that made them.
    impl_->atlas.reset();
    // The flat helper goes while the renderer still lives, and the controllers go before
    // SDL_QuitSubSystem stops the subsystem they were opened through. Left to Impl's own
    // destruction, both would outlive what they depend on.
    impl_->flat.reset();
    impl_->pads.reset();
    if (impl_->renderer) {
        SDL_DestroyRenderer(impl_->renderer);
    }
    if (impl_->window) {
        SDL_DestroyWindow(impl_->window);
    }
    if (impl_->videoInit) {
        SDL_QuitSubSystem(impl_->subsystems);
    }
}

const GamePads* Renderer::pads() const {
    return impl_->pads.get();
}

bool Renderer::ok() const {
    return impl_->renderer != nullptr;
}

// Computed from the current drawable on each call and never stored, so a resize needs no
// notification. Without a renderer the configured size is letterboxed instead.
glm::ivec4 Renderer::picture() const {
    const glm::ivec2 drawable = drawableSize(impl_->renderer, {impl_->config.width, impl_->config.height});
    return letterbox(drawable, impl_->config.narrowestAspect);
}

glm::ivec2 Renderer::screenSize() const {
    const glm::ivec4 band = picture();
    return {band.z, band.w};
}

// Sizes of zero or less are ignored. Full screen is left first because toggleFullscreen puts the
// remembered size back; done the other way round, that old size would overwrite the new one.
void Renderer::resizeWindow(glm::ivec2 size) {
    Impl& r = *impl_;
    if (!r.window || size.x <= 0 || size.y <= 0) {
        return;
    }
    if (r.fullscreen) {
        toggleFullscreen();
    }
    SDL_SetWindowSize(r.window, size.x, size.y);
}

void Renderer::toggleFullscreen() {
    Impl& r = *impl_;
    if (!r.window || r.config.offscreen) {
        return;
    }
    // The flag flips first, and the rest of the method acts on the new state. Going in records the
    // window's rectangle; coming out restores it.
    r.fullscreen = !r.fullscreen;
    if (!r.fullscreen) {
        SDL_SetWindowFullscreen(r.window, 0);
        // Without a window manager nothing else would give the window its old place and size back.
        if (r.windowed.w > 0 && r.windowed.h > 0) {
            SDL_SetWindowSize(r.window, r.windowed.w, r.windowed.h);
            SDL_SetWindowPosition(r.window, r.windowed.x, r.windowed.y);
        }
        return;
    }
    // The place and size must be read before the window is moved over the display, or the way back
    // would restore the display's rectangle. A window that the constructor started in full screen
    // has not passed through here, which is why the way back tests for a positive size.
    SDL_GetWindowPosition(r.window, &r.windowed.x, &r.windowed.y);
    SDL_GetWindowSize(r.window, &r.windowed.w, &r.windowed.h);
    SDL_Rect display;
    // SDL reports an unknown display as a negative index; the max turns that into the first
    // display.
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(r.window)), &display) == 0) {
        SDL_SetWindowPosition(r.window, display.x, display.y);
        SDL_SetWindowSize(r.window, display.w, display.h);
    }
    SDL_SetWindowFullscreen(r.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

namespace {
// Translates SDL's button codes into the game's own. For a button with no counterpart, such as a
// shoulder button, known becomes false and the returned A is only a filler, so the caller must
// test known before using the result.
PadButton padButton(Uint8 b, bool& known) {
    known = true;
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    default:
        known = false;
        return PadButton::A;
    }
}
} // namespace

// Empties SDL's queue in one call. The returned flags are only ever set in the loop, so one quit
// among many events is enough.
WindowEvents Renderer::pollEvents(Input& input) {
    WindowEvents out;
    Impl& r = *impl_;
    SDL_Event e;
    // An axis event carries a single axis, so the other half of the stick must survive between
    // events and between polls. That is why it lives in Impl and not in a local.
    glm::vec2& stick = r.stick;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            out.enteredBackground = true;
            break;
        case SDL_WINDOWEVENT:
            // A key let go while another window has the focus may send its release elsewhere.
            // Releasing everything here keeps it from seeming held for good.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.releaseAll();
            }
            break;
        case SDL_KEYDOWN:
            // The system repeats a key-down while the key is held; dropping repeats leaves one
            // press for each real press.
            if (e.key.repeat) {
                break;
            }
            // F11 and Alt+Enter switch full screen and are not passed on as presses. Their key-up
            // still reaches Input through the case below.
            if (e.key.keysym.sym == SDLK_F11 ||
                (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) {
                toggleFullscreen();
                break;
            }
            input.pushKey(keyName(e.key.keysym.sym), true);
            break;
        case SDL_KEYUP:
            input.pushKey(keyName(e.key.keysym.sym), false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                input.pushTouch(0, TouchPhase::Began,
                                touchPoint(r.window, r.renderer, picture(), e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion counts as a touch only while the left button is down, so moving the pointer
            // without pressing sends nothing.
            if ((e.motion.state & SDL_BUTTON_LMASK) != 0) {
                input.pushTouch(0, TouchPhase::Moved,
                                touchPoint(r.window, r.renderer, picture(), e.motion.x, e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                input.pushTouch(0, TouchPhase::Ended,
                                touchPoint(r.window, r.renderer, picture(), e.button.x, e.button.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window with y down, so they are
            // multiplied by the drawable size and need no window scale. On a 1280x720 drawable a
            // finger at (0.25, 0.75) lands at (320, 180), and then the picture's corner is taken
            // off.
            const glm::ivec2 size = drawableSize(r.renderer, {r.config.width, r.config.height});
            const glm::ivec4 band = picture();
            const glm::vec2 p = glm::vec2{e.tfinger.x * static_cast<float>(size.x),
                                          (1.0f - e.tfinger.y) * static_cast<float>(size.y)} -
                                glm::vec2(band.x, band.y);
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // Finger ids are large; keep them apart from the mouse's touch 0.
            input.pushTouch(1 + static_cast<int>(e.tfinger.fingerId & 0xffff), phase, p);
            break;
        }
        // Here the render targets lost their contents but the textures themselves survive, so a
        // new epoch is enough and the atlas need not be loaded again.
        case SDL_RENDER_TARGETS_RESET:
            ++r.epoch;
            break;
        case SDL_RENDER_DEVICE_RESET:
            // Every texture is gone: the atlas comes back from its file, the chunks are drawn again.
            ++r.epoch;
            // The flat helper is attached again before anything is drawn with it. The atlas is
            // reloaded only if a file was ever given, and a successful load raises the epoch once
            // more.
            r.flat.attach(r.renderer, r.software);
            if (!r.atlasFile.empty()) {
                loadAtlas(r.atlasFile);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an arrival, which is a device index; for removals, buttons and axes it is the
            // instance id. open() turns the first into the second, and a negative result, or no
            // pads object, means there is nothing to announce.
            if (const int id = r.pads ? r.pads->open(e.cdevice.which) : -1; id >= 0) {
                input.pushPadConnected(id, true);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Only a controller that was really open here is reported as gone. Whether it was the
            // one in use is asked before the departure is pushed, while Input still has its old
            // state.
            if (r.pads && r.pads->close(e.cdevice.which)) {
                // The stick is summed from axis events; the pulled controller sends no more of them.
                if (e.cdevice.which == input.padInUse()) {
                    stick = glm::vec2(0.0f);
                }
                input.pushPadConnected(e.cdevice.which, false);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool known = false;
            const PadButton b = padButton(e.cbutton.button, known);
            if (known) {
                input.pushPadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN, e.cbutton.which);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Raw values run from -32768 to 32767, so the far negative end comes out just past -1
            // and is clamped. Below 0.3 the stick reads as centred: 9000 gives about 0.27 and
            // becomes 0, while 10000 gives about 0.31 and passes unchanged, without rescaling.
            const float v = static_cast<float>(e.caxis.value) / 32767.0f;
            const float dz = std::abs(v) < 0.3f ? 0.0f : std::clamp(v, -1.0f, 1.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                stick.x = dz;
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // SDL's vertical axis grows downwards, and the game's y grows upwards. Events of
                // other axes leave the stick as it was and push it again.
                stick.y = -dz;
            }
            input.pushPadStick(stick, e.caxis.which);
            break;
        }
        default:
            break;
        }
    }
    return out;
}

namespace {
// Both bars span the full width, in drawable coordinates from the top. For a 1000x2000 drawable
// with a view at y 600 and height 800 they cover rows 0 to 600 and 1400 to 2000. The viewport must
// be reset before the call, or the rectangles would be placed relative to the band.
void paintBars(const detail::FlatFill& flat, const SDL_Rect& view, glm::ivec2 drawable) {
    // A clear behind the world may have painted the whole drawable: the bars are made black again.
    const SDL_Rect bars[2] = {{0, 0, drawable.x, view.y},
                              {0, view.y + view.h, drawable.x, drawable.y - view.y - view.h}};
    for (const SDL_Rect& bar : bars) {
        flat.rect(bar, SDL_Color{0, 0, 0, 255}, SDL_BLENDMODE_BLEND);
    }
}
} // namespace

void Renderer::draw(Scene& scene) {
    Impl& r = *impl_;
    // Without a renderer the scene's draw hooks do not run either, and a requested screenshot
    // stays pending.
    if (!r.renderer) {
        return;
    }
    // The hooks run before anything is measured or painted, so what they change still shows in
    // this frame.
    scene.runBeforeDraw();
    const glm::ivec2 drawable = drawableSize(r.renderer, {r.config.width, r.config.height});
    const glm::ivec4 band = picture();
    // True when the picture does not fill the drawable. The view below flips the band's y: with a
    // height of 1600 and a band at 100 from the bottom, 800 high, it starts 700 from the top.
    const bool boxed = band.z != drawable.x || band.w != drawable.y;
    // The world and the UI draw in the picture's band; SDL measures a viewport from the top.
    const SDL_Rect view{band.x, drawable.y - band.y - band.w, band.z, band.w};
    SDL_RenderSetViewport(r.renderer, boxed ? &view : nullptr);
    r.painter.paint(scene, r);
    drawUi(scene, r);
    SDL_RenderSetViewport(r.renderer, nullptr);
    if (boxed) {
        paintBars(r.flat, view, drawable);
    }
    // The back buffer is undefined after presenting, so a requested picture is read before.
    if (!r.pendingShot.empty()) {
        // The request is cleared whether or not the capture worked, so a failure is not tried
        // again on the next frame; lastShotOk keeps the outcome.
        r.lastShotOk = capture(r.pendingShot);
        r.pendingShot.clear();
    }
    SDL_RenderPresent(r.renderer);
    r.presented = true;
}

bool Renderer::loadAtlas(const std::filesystem::path& image) {
    Impl& r = *impl_;
    if (!r.renderer) {
        return false;
    }
    // Remembered before the load is tried, because a device reset reads this path to bring the
    // atlas back. It stays even when the load fails.
    r.atlasFile = image;
    std::string error;
    if (!r.atlas.load(r.renderer, image, error)) {
        r.log.warn("cannot load the sprite atlas " + image.string() + ": " + error);
        return false;
    }
    // Pictures cached from the previous atlas are out of date now. A failed load returns earlier
    // and leaves the epoch alone.
    ++r.epoch;
    return true;
}

void Renderer::setStaticCache(bool on) {
    impl_->staticCache = on;
}

bool Renderer::staticCache() const {
    return impl_->staticCache;
}

void Renderer::setDirectBlending(bool on) {
    impl_->blend.setEnabled(on);
}

const DrawStats& Renderer::stats() const {
    return impl_->stats;
}

// An empty path stands for no request, and a second request before the next draw replaces the
// first.
void Renderer::requestScreenshot(const std::filesystem::path& file) {
    impl_->pendingShot = file;
}

bool Renderer::screenshotPending() const {
    return !impl_->pendingShot.empty();
}

bool Renderer::lastScreenshotOk() const {
    return impl_->lastShotOk;
}

// Has to run between painting and presenting, which is why draw() is what calls it.
bool Renderer::capture(const std::filesystem::path& file) {
    Impl& r = *impl_;
    if (!r.renderer) {
        return false;
    }
    // The whole drawable, letterbox bars and all: the picture the window shows. It is read and
    // written a band of rows at a time: a copy of the whole frame would be the run's peak of memory.
    const glm::ivec2 size = drawableSize(r.renderer, {r.config.width, r.config.height});
    detail::PngStream png(file, size.x, size.y);
    // RGBA takes four bytes a pixel. At 1280 pixels wide a row is 5120 bytes and the band 163,840,
    // against 3,686,400 for a whole 1280x720 frame.
    const int pitch = size.x * 4;
    std::vector<unsigned char> band(static_cast<std::size_t>(pitch) * captureBandRows);
    // A write error ends the loop early and is reported after it. The last band may be shorter:
    // 720 rows make 22 bands of 32 and one of 16.
    for (int y = 0; y < size.y && png.error().empty(); y += captureBandRows) {
        const SDL_Rect rows{0, y, size.x, std::min(captureBandRows, size.y - y)};
        // RGBA32 names the order of the bytes in memory, red first, whatever the machine's byte
        // order.
        if (SDL_RenderReadPixels(r.renderer, &rows, SDL_PIXELFORMAT_RGBA32, band.data(), pitch) != 0) {
            r.log.error("screenshot: cannot read the picture: " + std::string(SDL_GetError()));
            return false;
        }
        png.write(band.data(), rows.h, pitch);
    }
    if (!png.finish()) {
        r.log.error("screenshot: cannot write " + file.string() + ": " + png.error());
        return false;
    }
    return true;
}

} // namespace platform
