#include "platform/Engine.h"

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Letterbox.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/detail/UiHooks.h"
#include "platform/sdk/OutsideServices.h"

#include <SDL.h>

#include <cassert>
#include <chrono>
#include <thread>

namespace platform {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), log_(std::make_unique<Log>()),
      resources_(std::make_unique<Resources>(config_.assetsDir)),
      random_(std::make_unique<Random>(config_.seed)), clock_(std::make_unique<Clock>()) {
    log_->setEcho(config_.echoLog);
    prefs_ = std::make_unique<Prefs>(storeFile("prefs.sqlite3"), *log_);
    links_ = std::make_unique<Links>(*log_, headless());
    // A window shows its first picture before it opens the sound device and the controllers, which
    // it has no use for until then (their start cost the first picture ~10 ms).
    afterFirstPicture_ = config_.video == EngineConfig::Video::Window;
    audio_ = std::make_unique<Audio>(*log_, config_.silentAudio, afterFirstPicture_);
    const bool atlasLoaded = sprites_.load(config_.assetsDir / "atlas", *log_);
    if (config_.video != EngineConfig::Video::None) {
        RendererConfig rc;
        rc.offscreen = config_.video == EngineConfig::Video::Offscreen;
        rc.width = config_.windowWidth;
        rc.height = config_.windowHeight;
        rc.fullscreen = config_.fullscreen;
        rc.narrowestAspect = config_.narrowestAspect;
        rc.controllers = !drawOnlyForPictures() && !afterFirstPicture_;
        renderer_ = std::make_unique<Renderer>(*log_, rc);
        if (!renderer_->ok()) {
            renderer_.reset();
        } else if (atlasLoaded) {
            renderer_->loadAtlas(sprites_.imagePath());
        }
        if (renderer_ && drawOnlyForPictures()) {
            // Frames drawn only for a picture now and then gain nothing from cached tile pictures,
            // which would cost their memory and the drawing of each into its picture first.
            renderer_->setStaticCache(false);
            // Nor from keeping copies of the pictures' pixels to blend them without SDL.
            renderer_->setDirectBlending(false);
        }
    }
    scene_ = std::make_unique<Scene>(*this);
    services_ = std::make_unique<sdk::OutsideServices>(*this);
}

Engine::~Engine() {
    closeStores();
}

void Engine::closeStores() {
    // Components may touch services in onDestroy: the scene goes first.
    scene_.reset();
    rejoin();
    if (prefs_) {
        prefs_->save();
    }
    services_.reset();
    prefs_.reset();
}

void Engine::closeForExit() {
    closeStores();
    // The GL driver's worker threads go with their context. Left to the process's end, one of them
    // (a shader-cache writer at the lowest priority) was the last thread out and freed the whole
    // process at that priority: ~10 ms on a busy machine, more than the renderer's own teardown.
    renderer_.reset();
}

void Engine::setClock(std::unique_ptr<Clock> clock) {
    if (clock) {
        clock_ = std::move(clock);
    }
}

bool Engine::drawOnlyForPictures() const {
    return config_.drawOnlyForPictures && config_.video == EngineConfig::Video::Offscreen;
}

glm::ivec2 Engine::screenSize() const {
    if (renderer_) {
        return renderer_->screenSize();
    }
    const glm::ivec4 band = letterbox({config_.windowWidth, config_.windowHeight}, config_.narrowestAspect);
    return {band.z, band.w};
}

void Engine::registerScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

void Engine::setSceneResolver(std::function<std::optional<SceneBuilder>(std::string_view)> resolver) {
    resolver_ = std::move(resolver);
}

std::optional<SceneBuilder> Engine::builderFor(std::string_view name) const {
    if (auto it = builders_.find(name); it != builders_.end()) {
        return it->second;
    }
    if (resolver_) {
        return resolver_(name);
    }
    return std::nullopt;
}

bool Engine::hasScene(std::string_view name) const {
    return builderFor(name).has_value();
}

void Engine::loadScene(std::string name) {
    pendingScene_ = std::move(name);
}

bool Engine::loadSceneNow(const std::string& name) {
    auto builder = builderFor(name);
    if (!builder) {
        log_->error("no scene named \"" + name + "\"");
        return false;
    }
    // From inside a frame or a builder the scene being walked would be freed under its caller.
    if (inFrame_ || building_) {
        assert(!"loadSceneNow called from inside a hook or a builder; use loadScene");
        log_->error("loadSceneNow(\"" + name +
                    "\") called from inside a hook or a builder: loading it at the end "
                    "of the frame instead");
        loadScene(name);
        return true;
    }
    building_ = true;
    scene_->resetForLoad(name);
    (*builder)(*scene_);
    building_ = false;
    return true;
}

void Engine::saveAll() {
    prefs_->save();
    // A phone may end a run that went to the background during a demo: the player's store too.
    if (playerPrefs_) {
        playerPrefs_->save();
    }
}

void Engine::pollWindow() {
    if (!renderer_) {
        return;
    }
    if (afterFirstPicture_ && renderer_->presented()) {
        afterFirstPicture_ = false;
        renderer_->openControllers();
        audio_->openDevice();
    }
    WindowEvents ev = renderer_->pollEvents(input_);
    if (ev.enteredBackground) {
        // A phone may kill a backgrounded app without another word: everything must be on disk now.
        input_.releaseAll();
        saveAll();
    }
    if (ev.quit) {
        quitRequested_ = true;
    }
}

void Engine::frame(float unscaledSeconds, bool draw) {
    inFrame_ = true;
    time_.beginFrame(unscaledSeconds);
    input_.beginFrame();
    dispatchUiInput(*scene_, input_);
    scene_->runPhysicsSteps();
    scene_->runFirstTicks();
    scene_->runFrame();
    scene_->runTimers();
    // The outside services' events arrive on the main loop, between the game's timers and drawing.
    services_->update();
    audio_->update(time_.unscaledTime());
    if (draw && renderer_ && (!drawOnlyForPictures() || renderer_->screenshotPending())) {
        renderer_->draw(*scene_);
    }
    scene_->flushDestroys();
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        loadSceneNow(name);
    }
}

std::filesystem::path Engine::storeFile(std::string_view name) const {
    if (apart()) {
        return ":memory:";
    }
    return config_.dataDir / name;
}

void Engine::playApart() {
    if (apart()) {
        return;
    }
    playerPrefs_ = std::move(prefs_);
    prefs_ = std::make_unique<Prefs>(":memory:", *log_);
}

void Engine::rejoin() {
    if (!apart()) {
        return;
    }
    prefs_ = std::move(playerPrefs_);
}

void Engine::run(std::int64_t maxFrames, const std::function<void()>& onFrameStart) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    for (std::int64_t n = 0; !quitRequested_ && (maxFrames < 0 || n < maxFrames); ++n) {
        pollWindow();
        if (onFrameStart) {
            onFrameStart();
        }
        if (quitRequested_) {
            break;
        }
        const float target = 1.0f / static_cast<float>(time_.targetFrameRate());
        if (headless()) {
            frame(target);
            continue;
        }
        auto now = clock::now();
        // The first frame follows no other, so nothing is to be paced: it is made at once, as a frame
        // of the nominal length (waiting for one held every start by a frame's time).
        float elapsed = n == 0 ? target : std::chrono::duration<float>(now - last).count();
        if (elapsed < target) {
            std::this_thread::sleep_for(std::chrono::duration<float>(target - elapsed));
            now = clock::now();
            elapsed = std::chrono::duration<float>(now - last).count();
        }
        last = now;
        frame(elapsed);
    }
    saveAll();
}

} // namespace platform
