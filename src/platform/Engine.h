#pragma once

#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SpriteSheet.h"
#include "platform/Time.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Audio;
class Clock;
class Links;
class Log;
class Prefs;
class Random;
class Renderer;
class Resources;
namespace sdk {
class OutsideServices;
}

struct EngineConfig {
    std::filesystem::path dataDir;   ///< writable folder, already made (DataDir::resolve)
    std::filesystem::path assetsDir; ///< built-in assets (Resources::findAssetsDir)
    enum class Video { None, Offscreen, Window };
    Video video = Video::None; ///< None: no drawing at all (logic tests)
    /// Offscreen frames are drawn only when a picture is asked for (headless runs); otherwise every
    /// frame is drawn, as a window does.
    bool drawOnlyForPictures = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    /// Screens narrower than this (width over height) show a letterboxed picture of this shape;
    /// 0 uses the whole screen whatever its shape.
    float narrowestAspect = 0.0f;
    bool silentAudio = true; ///< the silent backend still tracks plays and durations
    std::optional<std::uint32_t> seed;
    bool echoLog = true;     ///< log lines also go to stderr
    bool debugViews = false; ///< debug views (map grid, frame-time readout, collider outlines) may show; off
                             ///< in the shipped game
};

/// Screen edges covered by the system (notches, rounded corners, home bar), in pixels.
struct SafeInsets {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

/// Makes a scene's objects; "Boot", "Menu", "Map 12" ...
using SceneBuilder = std::function<void(Scene&)>;

/// The engine: owns the services, the scene and the frame loop. One per process (tests make
/// their own). Components reach it through Component::engine().
class Engine final {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    Scene& scene() { return *scene_; }
    Input& input() { return input_; }
    Log& log() { return *log_; }
    Prefs& prefs() { return *prefs_; }
    /// Where the store file `name` ("prefs.sqlite3", "analytics.sqlite3") lives: in the data folder,
    /// or in memory (SQLite's ":memory:") while the run plays apart. Stores that stay open across a
    /// change ask again before each write and reopen when the answer changed.
    std::filesystem::path storeFile(std::string_view name) const;
    /// A demo: until `rejoin`, `prefs()` is a fresh store in memory and every `storeFile` is in memory,
    /// so nothing the run does reaches the data folder. The player's own store is held aside, open.
    /// Nothing when already apart.
    void playApart();
    /// Puts the player's stores back; what was written while apart is gone. Nothing when not apart.
    void rejoin();
    bool apart() const { return playerPrefs_ != nullptr; }
    Resources& resources() { return *resources_; }
    Random& random() { return *random_; }
    Clock& clock() { return *clock_; }
    /// Tests replace the wall clock (gift timer, ad spacing).
    void setClock(std::unique_ptr<Clock> clock);
    Links& links() { return *links_; }
    /// The outside SDKs (advertising, analytics, game services); simulated unless replaced.
    sdk::OutsideServices& services() { return *services_; }
    Audio& audio() { return *audio_; }
    /// Null without video.
    Renderer* renderer() { return renderer_.get(); }
    /// The sprite atlas's metadata (sizes, pivots), loaded with or without video.
    SpriteSheet& sprites() { return sprites_; }
    const EngineConfig& config() const { return config_; }
    const std::filesystem::path& dataDir() const { return config_.dataDir; }
    bool headless() const { return config_.video != EngineConfig::Video::Window; }
    /// Size in pixels of the picture the game draws: the screen, or its letterboxed band on a
    /// screen narrower than the configured aspect (the configured size when nothing is drawn).
    glm::ivec2 screenSize() const;
    /// The safe area's insets in pixels; zero on desktop. UI canvases keep their content inside.
    const SafeInsets& safeInsets() const { return safeInsets_; }
    /// For a phone build's window layer and for tests.
    void setSafeInsets(const SafeInsets& insets) { safeInsets_ = insets; }

    void registerScene(std::string name, SceneBuilder builder);
    /// Builds scenes by pattern ("Map " + n): asked when no registered name matches.
    void setSceneResolver(std::function<std::optional<SceneBuilder>(std::string_view)> resolver);
    bool hasScene(std::string_view name) const;
    /// Loads at the end of the current frame (or of the next one, outside a frame).
    void loadScene(std::string name);
    /// Loads at once; for boot and tests. Called from inside a hook or a scene builder it would free
    /// the scene under its caller: debug builds assert, others log one line and load at the end of
    /// the frame as `loadScene` does. False when there is no such scene.
    bool loadSceneNow(const std::string& name);
    const std::string& pendingScene() const { return pendingScene_; }

    /// Runs one frame of `unscaledSeconds` real time (clamped to Time::maxFrameTime).
    /// With `draw` false nothing is drawn or presented this frame (a frame with nothing to show).
    void frame(float unscaledSeconds, bool draw = true);
    /// One headless frame: 1 / target frame rate.
    void stepFrame(bool draw = true) { frame(1.0f / static_cast<float>(time_.targetFrameRate()), draw); }
    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            stepFrame();
        }
    }
    /// Runs frames until quit (or `maxFrames` when >= 0), paced to the target frame rate with a
    /// window and as fast as it can headless. Called each frame after input: `onFrameStart`.
    void run(std::int64_t maxFrames, const std::function<void()>& onFrameStart = {});

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Flushes preferences to disk (quit, background).
    void saveAll();
    /// Frees the scene (its components' last words still reach the services), then flushes and
    /// closes every store, as the destructor does. The engine may only be destroyed afterwards.
    void closeStores();
    /// For a process about to end: `closeStores`, then the renderer goes. What else is left (the
    /// sound device, the objects of the engine) the process's end frees at once.
    void closeForExit();

private:
    void pollWindow();
    bool drawOnlyForPictures() const;
    std::optional<SceneBuilder> builderFor(std::string_view name) const;

    EngineConfig config_;
    Time time_;
    Input input_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Prefs> playerPrefs_; ///< held aside while the run plays apart
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Links> links_;
    std::unique_ptr<Audio> audio_;
    SpriteSheet sprites_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<sdk::OutsideServices> services_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::function<std::optional<SceneBuilder>(std::string_view)> resolver_;
    std::string pendingScene_;
    SafeInsets safeInsets_;
    bool inFrame_ = false;
    bool building_ = false; ///< a scene builder is running
    bool quitRequested_ = false;
    /// The sound device and the controllers wait for the window's first picture.
    bool afterFirstPicture_ = false;
};

} // namespace platform
