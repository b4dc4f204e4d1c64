#include "app/App.h"

#include "app/CommitTrace.h"
#include "app/ScriptRunner.h"
#include "autoplay/AutoPlayer.h"
#include "content/GameScenes.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/sdk/OutsideServices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace {
// Frames a screenshot run takes when no --frames is given: long enough for a scene to settle.
constexpr std::int64_t defaultScreenshotFrames = 120;

bool takesScreenshots(const ScriptRunner& script) {
    return std::ranges::any_of(script.actions(), [](const auto& a) { return a.verb == "screenshot"; });
}

std::unique_ptr<autoplay::AutoPlayer> makeAutoPlayer(const AppOptions& options) {
    if (!options.autoplay) {
        return nullptr;
    }
    autoplay::AutoPlayer::Options o;
    o.oneBattle = options.level.has_value();
    o.difficultyButton = options.difficulty == "easy"   ? "Easy"
                         : options.difficulty == "hard" ? "Hard"
                                                        : "Normal";
    return std::make_unique<autoplay::AutoPlayer>(o);
}

int fail(const std::string& why) {
    std::cerr << "brickfort: " << why << "\n";
    return 2;
}
} // namespace

App::App(AppOptions options, const char* argv0) : options_(std::move(options)), argv0_(argv0 ? argv0 : "") {}

App::~App() = default;

void App::exitProcess(int status) {
#ifdef BRICKFORT_FULL_TEARDOWN
    engine_.reset();
    std::exit(status);
#else
    if (engine_) {
        engine_->closeForExit();
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
#endif
}

int App::run() {
    platform::Log bootLog;
    auto dataDir = platform::DataDir::resolve(options_.dataDir, bootLog);
    if (!dataDir) {
        return fail(options_.dataDir ? "cannot use data folder " + options_.dataDir->string()
                                     : std::string("cannot make the per-user data folder"));
    }
    const auto assets = platform::Resources::findAssetsDir(options_.assetsDir, argv0_);
    if (const std::string problem = platform::Resources::assetsProblem(assets); !problem.empty()) {
        return fail(options_.assetsDir ? "--assets " + assets.string() + ": " + problem
                                       : "no game assets in " + assets.string() + " (use --assets DIR)");
    }
    std::optional<ScriptRunner> script;
    if (options_.script) {
        std::string error;
        script = ScriptRunner::load(*options_.script, error);
        if (!script) {
            return fail(error);
        }
    }
    std::int64_t frames = options_.frames;
    if (options_.screenshot && frames < 0) {
        frames = defaultScreenshotFrames;
    }

    // A headless run makes no renderer at all unless a picture is asked for, and then draws only the
    // frames whose pictures are taken: what a run does never depends on whether it draws.
    const bool pictures = options_.screenshot || (script && takesScreenshots(*script));
    using Video = platform::EngineConfig::Video;
    platform::EngineConfig config;
    config.dataDir = *dataDir;
    config.assetsDir = assets;
    config.video = !options_.headless ? Video::Window : pictures ? Video::Offscreen : Video::None;
    config.drawOnlyForPictures = options_.headless;
    config.windowWidth = options_.windowWidth;
    config.windowHeight = options_.windowHeight;
    config.fullscreen = options_.fullscreen;
    config.narrowestAspect = content::narrowestAspect;
    config.silentAudio = options_.headless;
    config.seed = options_.seed;
    config.debugViews = options_.debug;
    engine_ = std::make_unique<platform::Engine>(config);
    platform::Engine& engine = *engine_;
    platform::sdk::SimulationSettings::forMode(options_.services.c_str(), engine.services().simulation());
    if ((pictures || !options_.headless) && !engine.renderer()) {
        return fail(options_.headless ? "cannot draw offscreen" : "cannot open a window (try --headless)");
    }

    content::GameStart start;
    start.firstScene = options_.scene;
    start.level = options_.level;
    start.difficulty = options_.difficulty;
    if (!content::registerGameScenes(engine, start)) {
        return fail("no scene named \"" + options_.scene + "\"");
    }
    traceCommitsWhenAsked(engine.prefs());
    // Boot makes the persistent single instances and loads the first scene at the end of its own
    // frame, which the frame numbers of --frames and --script do not count.
    {
        // A battle from the command line writes its level and difficulty as Boot is built, and its
        // hand-over as the map is built at the end of Boot's frame: one transaction for both, so a
        // first start syncs the store once for them. Nothing a player did waits in it.
        platform::Prefs::Batch startWrites(engine.prefs());
        engine.loadSceneNow("Boot");
        // Boot has nothing to show: its frame is not drawn, so the first picture presented (and the
        // first wait for the display) is the first scene's.
        engine.stepFrame(false);
    }

    std::int64_t frame = 0;
    const auto player = makeAutoPlayer(options_);
    engine.run(frames, [&] {
        if (player) {
            player->frame(engine);
            if (player->finished()) {
                engine.quit();
            }
        }
        if (script) {
            script->runFrame(engine, frame);
            if (script->failed()) {
                engine.quit();
            }
        }
        if (options_.screenshot && frame == frames - 1 && engine.renderer()) {
            engine.renderer()->requestScreenshot(*options_.screenshot);
        }
        ++frame;
    });
    if (player) {
        // One line for the tools that run the computer player over every level.
        const auto result = player->result().value_or(autoplay::BattleResult{});
        std::cout << result.line() << " seed=" << (options_.seed ? std::to_string(*options_.seed) : "-")
                  << std::endl;
    }
    if (script) {
        script->finish(engine);
    }
    if (script && script->failed()) {
        std::cerr << "brickfort: " << script->failure() << "\n";
        return 1;
    }
    if (script && !script->done()) {
        std::cerr << "brickfort: the run ended before the script's last action (frame " << script->lastFrame()
                  << ")\n";
        return 1;
    }
    if (options_.screenshot && !(engine.renderer() && engine.renderer()->lastScreenshotOk())) {
        return fail("could not write the screenshot " + options_.screenshot->string());
    }
    return 0;
}
