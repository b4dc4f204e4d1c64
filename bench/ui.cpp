// Cost of the UI layer on a level-pick sized screen: a paged scroll view of 105 level buttons (an
// image and a number label each) plus a few panel buttons and a readout label, on a 1280 x 720 canvas.
//   Frame    - one whole engine frame drawn offscreen, UI and all (the world is empty);
//   EmptyFrame - the same frame with an empty canvas: what clearing and presenting cost alone;
//   Layout   - laying the canvas out and listing its objects, as drawing and touches do first;
//   Tap      - one tap routed to a level button: hit test, press, release and click, no drawing.
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gui.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/detail/UiTree.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace platform;

// Builds a level-pick screen through the engine's own objects and times drawing, layout and
// tapping on it separately. LevelPick owns the engine, its data folder and a click counter that
// the level buttons raise; its constructor does all the building, so the timed loops hold only the
// measured call. The two drawing benchmarks need an offscreen renderer and are skipped without
// one, while layout and taps run with no video at all.
std::filesystem::path assetsDir() {
    if (const char* env = std::getenv("BRICKFORT_ASSETS")) {
        return env;
    }
    return std::filesystem::path(BENCH_BUILD_DIR) / "assets";
}

// Adds the RectTransform itself, so call it once per object and before adding the components that
// draw or take input there.
RectTransform& place(Object& o, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) {
    auto& r = o.addComponent<RectTransform>();
    r.setAnchor(anchor);
    r.setSizeDelta(size);
    r.setAnchoredPosition(at);
    return r;
}

// With the UI it creates 225 objects: the canvas, the view, its content, 7 pages, 105 buttons with
// a label each, and 5 panel buttons. Without it there is only the canvas, and scroll stays null.
struct LevelPick {
    explicit LevelPick(EngineConfig::Video video, bool withUi = true) {
        dataDir =
            std::filesystem::temp_directory_path() / ("brickfort-bench-ui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        EngineConfig c;
        c.dataDir = dataDir;
        c.assetsDir = assetsDir();
        c.video = video;
        c.echoLog = false;
        engine = std::make_unique<Engine>(c);
        Scene& scene = engine->scene();
        Object& canvas = scene.createObject("Canvas");
        canvas.addComponent<Canvas>();
        if (!withUi) {
            return;
        }
        Object& view = scene.createObject("levels", &canvas);
        place(view, {0.5f, 0.5f}, {0, 0}, {1500, 800});
        scroll = &view.addComponent<ScrollView>();
        Object& content = scene.createObject("content", &view);
        place(content, {0, 0}, {0, 0}, {0, 0});
        scroll->setContent(&content);
        for (int p = 0; p < 7; ++p) {
            Object& page = scene.createObject("page", &content);
            place(page, {0, 0}, {0, 0}, {0, 0});
            for (int i = 0; i < 15; ++i) {
                // Levels count from 1 across pages: page 2, button 7 is level 2 * 15 + 7 + 1 = 38.
                const int level = p * 15 + i + 1;
                Object& b = scene.createObject(std::to_string(level), &page);
                // Five columns and three rows around the page centre, using integer division
                // before the cast: button 6 lands at ((1 - 2) * 260, (1 - 1) * 240) = (-260, 0).
                place(b, {0.5f, 0.5f},
                      {static_cast<float>(i % 5 - 2) * 260, static_cast<float>(1 - i / 5) * 240}, {200, 200});
                b.addComponent<UiImage>("brick");
                // The handler keeps a pointer to this LevelPick, so the object must stay at one
                // address while its engine lives.
                b.addComponent<Button>([this] { ++clicks; });
                Object& label = scene.createObject("label", &b);
                place(label, {0.5f, 0.5f}, {0, 0}, {200, 200});
                label.addComponent<Text>(std::to_string(level)).setFontSize(72);
            }
        }
        for (const char* name : {"Home", "Easy", "Normal", "Hard", "Play"}) {
            Object& b = scene.createObject(name, &canvas);
            place(b, {0, 1}, {160, -80}, {240, 100});
            b.addComponent<UiImage>();
            // These buttons have no handler, so clicks counts level buttons alone.
            b.addComponent<Button>();
        }
        // The first frame runs here, untimed, so the loops measure a screen that has already been
        // through one.
        engine->stepFrame();
    }
    ~LevelPick() {
        // The engine goes first, so it is no longer using the data folder when that is deleted.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine> engine;
    ScrollView* scroll = nullptr;
    int clicks = 0;
};

void BM_UiFrame(benchmark::State& state) {
    LevelPick ui(EngineConfig::Video::Offscreen);
    if (!ui.engine->renderer()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    Scene& scene = ui.engine->scene();
    for (auto _ : state) {
        // The readout is requested again before each frame, so its cost is part of the timed work.
        scene.service<Gui>().label({0, 0, 1280, 14}, "16.7 ms (60 fps)", 70, Color::bytes(0, 0, 128));
        ui.engine->stepFrame();
    }
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    // Passing false stops the constructor before its own first frame, so the first frame of this
    // engine is taken inside the loop.
    LevelPick ui(EngineConfig::Video::Offscreen, false);
    if (!ui.engine->renderer()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    for (auto _ : state) {
        ui.engine->stepFrame();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_UiLayout(benchmark::State& state) {
    LevelPick ui(EngineConfig::Video::None);
    Scene& scene = ui.engine->scene();
    std::size_t nodes = 0;
    for (auto _ : state) {
        // Keeping the count gives the optimiser barrier a value to hold and reports how many
        // objects the last pass listed.
        nodes = detail::collectUiNodes(scene).size();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["objects"] = static_cast<double>(nodes);
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond);

void BM_UiTap(benchmark::State& state) {
    LevelPick ui(EngineConfig::Video::None);
    Scene& scene = ui.engine->scene();
    // Buttons are named after their level, so this is the seventh button of the first page. The
    // result is dereferenced unchecked and relies on the UI having been built.
    Object& level = *scene.find("7");
    for (auto _ : state) {
        uiTap(scene, level);
    }
    // Taps that missed would still produce a time, so a run with no click at all is reported as an
    // error.
    if (ui.clicks == 0) {
        state.SkipWithError("the taps never reached the level button");
    }
}
BENCHMARK(BM_UiTap)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
