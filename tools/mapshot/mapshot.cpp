// Draws level maps the way the game does, for looking at them: the whole map, or the battle as the
// follow camera shows it after a few seconds of play.
//   brickfort_mapshot --out DIR [--whole] [--frames N] LEVEL...

#include "battle/LevelHandler.h"
#include "content/GameScenes.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace {

// The whole 19.68-unit map and a little margin.
constexpr float wholeMapHalfHeight = 10.0f;

bool shoot(platform::Engine& engine, int level, bool whole, int frames, const std::filesystem::path& file) {
    // As the level pick would start it: this level, at Normal.
    SaveStore store(engine.prefs());
    store.setInt(SaveKeys::levelPicked, level);
    store.setInt(SaveKeys::modeGame, 2);
    if (!engine.loadSceneNow("Map " + std::to_string(level))) {
        return false;
    }
    engine.stepFrames(frames);
    if (whole) {
        if (platform::Camera* camera = platform::Camera::main(engine.scene())) {
            platform::Object& o = camera->object();
            for (const auto& c : o.components()) {
                if (c.get() != camera) {
                    c->setEnabled(false); // no following: the whole map stays in view
                }
            }
            camera->setOrthographicSize(wholeMapHalfHeight);
            o.transform().setLocalPosition({0.0f, 0.0f, o.transform().localPosition().z});
        }
    }
    engine.renderer()->requestScreenshot(file);
    engine.stepFrame();
    return engine.renderer()->lastScreenshotOk();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Pictures of Brickfort's level maps"};
    std::string out = ".";
    bool whole = false;
    int frames = 60;
    int size = 1000;
    std::vector<int> levels;
    app.add_option("--out", out, "Folder for the PNG files");
    app.add_flag("--whole", whole, "The whole map instead of the follow camera's view");
    app.add_option("--frames", frames, "Frames of play before the picture");
    app.add_option("--size", size,
                   "Height of the picture in pixels (the width follows 16:9, or 1:1 with --whole)");
    app.add_option("levels", levels, "Levels 1..95")->required()->check(CLI::Range(1, 95));
    CLI11_PARSE(app, argc, argv);

    const auto data =
        std::filesystem::temp_directory_path() / ("brickfort_mapshot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(out);
    platform::EngineConfig config;
    config.dataDir = data;
    config.assetsDir = platform::Resources::findAssetsDir(std::nullopt, argv[0]);
    config.video = platform::EngineConfig::Video::Offscreen;
    config.windowHeight = size;
    config.windowWidth = whole ? size : size * 16 / 9;
    config.seed = 1;
    config.echoLog = false;
    int status = 0;
    {
        platform::Engine engine(config);
        content::registerGameScenes(engine, {});
        // The level data stays loaded across the maps, as Boot keeps it for a real run.
        engine.scene().createObject("LevelHandler").addComponent<LevelHandler>();
        engine.stepFrame();
        for (int level : levels) {
            const auto file = std::filesystem::path(out) /
                              ("map_" + std::to_string(level) + (whole ? "_whole" : "_view") + ".png");
            if (!shoot(engine, level, whole, frames, file)) {
                std::cerr << "mapshot: level " << level << " failed\n";
                status = 1;
            }
        }
    }
    std::filesystem::remove_all(data);
    return status;
}
