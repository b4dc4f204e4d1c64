#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Gui.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiState.h"

#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace platform {
namespace {

constexpr float eps = 0.01f;

void expectRect(const Rect& r, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(r.x, min.x, eps);
    EXPECT_NEAR(r.y, min.y, eps);
    EXPECT_NEAR(r.width, size.x, eps);
    EXPECT_NEAR(r.height, size.y, eps);
}

/// An engine with one canvas (reference 1920 x 1080) on a screen of the given size.
struct UiWorld {
    /// `prepare` writes the assets folder before the engine starts.
    explicit UiWorld(glm::ivec2 screen = {1920, 1080}, EngineConfig::Video video = EngineConfig::Video::None,
                     const std::function<void(const test::TempDir&)>& prepare = {})
        : engine(config(screen, video, prepare)) {
        canvasObject = &scene().createObject("Canvas");
        canvas = &canvasObject->addComponent<Canvas>();
    }

    EngineConfig config(glm::ivec2 screen, EngineConfig::Video video,
                        const std::function<void(const test::TempDir&)>& prepare) {
        if (prepare) {
            prepare(dir);
        }
        EngineConfig c;
        c.dataDir = dir.path();
        c.assetsDir = dir / "assets";
        c.video = video;
        c.windowWidth = screen.x;
        c.windowHeight = screen.y;
        c.echoLog = false;
        return c;
    }

    Scene& scene() { return engine.scene(); }

    /// A UI object anchored at one point of its parent.
    Object& widget(const std::string& name, Object* parent, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 at,
                   glm::vec2 size) {
        Object& o = scene().createObject(name, parent ? parent : canvasObject);
        auto& r = o.addComponent<RectTransform>();
        r.setAnchor(anchor);
        r.setPivot(pivot);
        r.setSizeDelta(size);
        r.setAnchoredPosition(at);
        return o;
    }
    /// A button whose lower-left corner is at `at` reference pixels from the canvas's lower left.
    Button& button(const std::string& name, glm::vec2 at, glm::vec2 size, int& clicks,
                   Object* parent = nullptr) {
        Object& o = widget(name, parent, {0, 0}, {0, 0}, at, size);
        o.addComponent<UiImage>();
        return o.addComponent<Button>([&clicks] { ++clicks; });
    }

    void touch(int id, TouchPhase phase, glm::vec2 at) {
        engine.input().pushTouch(id, phase, at);
        engine.stepFrame();
    }
    void tap(glm::vec2 down, glm::vec2 up) {
        touch(0, TouchPhase::Began, down);
        touch(0, TouchPhase::Ended, up);
    }
    std::string selectedName() {
        Handle<Object> s = scene().service<UiState>().selected();
        return s ? s->name() : "";
    }

    test::TempDir dir;
    Engine engine;
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// ---- Canvas scaling and rect transforms.

struct ScalingCase {
    glm::ivec2 screen;
    float match;
    SafeInsets insets;
    float scale;       ///< expected screen pixels per reference pixel
    glm::vec2 safeMin; ///< expected lower-left corner of the safe area
    glm::vec2 safeSize;
};

TEST(UiCanvas, AnchoredRectsKeepTheirPlaceAtEveryScreenSize) {
    const ScalingCase cases[] = {
        {{1280, 720}, 0.0f, {}, 2.0f / 3.0f, {0, 0}, {1280, 720}},
        {{2560, 1440}, 0.0f, {}, 4.0f / 3.0f, {0, 0}, {2560, 1440}},
        // A 4:3 screen matched by height: the canvas is narrower than the reference.
        {{1440, 1080}, 1.0f, {}, 1.0f, {0, 0}, {1440, 1080}},
        // A notch on the left and a bar at the top: the canvas keeps inside what is left.
        {{1920, 1080}, 0.0f, {40, 0, 0, 30}, 1880.0f / 1920.0f, {40, 0}, {1880, 1050}},
    };
    for (const ScalingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        UiWorld ui(c.screen);
        ui.engine.setSafeInsets(c.insets);
        ui.canvas->setMatchWidthOrHeight(c.match);
        Object& bottomLeft = ui.widget("bl", nullptr, {0, 0}, {0, 0}, {100, 50}, {200, 100});
        Object& topRight = ui.widget("tr", nullptr, {1, 1}, {1, 1}, {-10, -20}, {300, 60});
        const float k = c.scale;
        EXPECT_NEAR(ui.canvas->scaleFactor(), k, 1e-4f);
        const auto& bl = *bottomLeft.getComponent<RectTransform>();
        expectRect(bl.screenRect(), c.safeMin + k * glm::vec2(100, 50), k * glm::vec2(200, 100));
        const glm::vec2 topRightCorner = c.safeMin + c.safeSize - k * glm::vec2(10, 20);
        expectRect(topRight.getComponent<RectTransform>()->screenRect(),
                   topRightCorner - k * glm::vec2(300, 60), k * glm::vec2(300, 60));
        // The world position of a UI object is its pivot in screen pixels.
        EXPECT_NEAR(glm::distance(bottomLeft.transform().position2(), bl.screenRect().min()), 0.0f, eps);
    }
}

TEST(UiCanvas, TransformWritesAndTemplatesMoveTheRect) {
    UiWorld ui;
    Object& b = ui.widget("PlayButton", nullptr, {0, 0}, {0, 0}, {100, 50}, {200, 100});
    auto& rect = *b.getComponent<RectTransform>();
    const glm::vec3 home = b.transform().position();
    // Out of sight and back, as the result screen does with its buttons.
    b.transform().setPosition({-1000, -1000, 0});
    expectRect(rect.screenRect(), {-1000, -1000}, {200, 100});
    b.transform().setPosition(home);
    expectRect(rect.screenRect(), {100, 50}, {200, 100});
    EXPECT_NEAR(rect.anchoredPosition().x, 100.0f, eps);

    // A panel made from a template at local (0, 0, 0) under the button sits on its pivot; one whose
    // template anchored it keeps that place.
    Object& centred = ui.scene().instantiate(
        [](Object& o) {
            o.addComponent<RectTransform>().setSizeDelta({20, 20});
        },
        {{0, 0, 0}, {}, &b});
    expectRect(centred.getComponent<RectTransform>()->screenRect(), {90, 40}, {20, 20});
    Object& anchored = ui.scene().instantiate(
        [](Object& o) {
            auto& r = o.addComponent<RectTransform>();
            r.setAnchor({1, 1});
            r.setPivot({1, 1});
            r.setSizeDelta({20, 20});
            r.setAnchoredPosition({0, 0});
        },
        {{0, 0, 0}, {}, &b});
    expectRect(anchored.getComponent<RectTransform>()->screenRect(), {280, 130}, {20, 20});
}

TEST(UiCanvas, ScreenPointToLocalIsRelativeToThePivotInReferenceUnits) {
    UiWorld ui({960, 540}); // half the reference: 2 reference pixels per screen pixel
    Object& pad = ui.widget("pad", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    const auto& rect = *pad.getComponent<RectTransform>();
    const auto centre = screenPointToLocal(rect, {480, 270});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(glm::length(*centre), 0.0f, eps);
    auto p = screenPointToLocal(rect, {530, 245});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 100.0f, eps);
    EXPECT_NEAR(p->y, -50.0f, eps);

    // A lower-left pivot, and a child at twice the scale.
    Object& corner = ui.widget("corner", &pad, {0.5f, 0.5f}, {0, 0}, {0, 0}, {50, 50});
    corner.transform().setLocalScale({2, 2, 1});
    p = screenPointToLocal(*corner.getComponent<RectTransform>(), {530, 295});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 50.0f, eps);
    EXPECT_NEAR(p->y, 25.0f, eps);

    // Outside any canvas, or scaled to nothing, there is no answer.
    Object& loose = ui.scene().createObject("loose");
    EXPECT_FALSE(screenPointToLocal(loose.addComponent<RectTransform>(), {1, 1}));
    corner.transform().setLocalScale({0, 0, 1});
    EXPECT_FALSE(screenPointToLocal(*corner.getComponent<RectTransform>(), {1, 1}));
}

// ---- Touches.

TEST(UiInput, PressDragAndReleaseReachThePressedRect) {
    UiWorld ui;
    std::vector<std::pair<char, glm::vec2>> events;
    Object& pad = ui.widget("pad", nullptr, {0, 0}, {0, 0}, {0, 0}, {400, 400});
    auto& pe = pad.addComponent<PointerEvents>();
    pe.setOnPress([&](glm::vec2 p) { events.emplace_back('p', p); });
    pe.setOnDrag([&](glm::vec2 p) { events.emplace_back('d', p); });
    pe.setOnRelease([&](glm::vec2 p) { events.emplace_back('r', p); });
    int clicks = 0;
    ui.button("other", {1000, 0}, {400, 400}, clicks);

    ui.touch(0, TouchPhase::Began, {1100, 100}); // on the other rect: nothing for the pad
    ui.touch(0, TouchPhase::Ended, {1100, 100});
    EXPECT_TRUE(events.empty());

    ui.touch(3, TouchPhase::Began, {100, 100});
    ui.touch(3, TouchPhase::Moved, {104, 101});  // no threshold for the pad's own drags
    ui.touch(3, TouchPhase::Moved, {1100, 900}); // the drag follows the finger off the pad
    ui.touch(3, TouchPhase::Ended, {1150, 900});
    const std::vector<std::pair<char, glm::vec2>> want = {
        {'p', {100, 100}}, {'d', {104, 101}}, {'d', {1100, 900}}, {'d', {1150, 900}}, {'r', {1150, 900}}};
    EXPECT_EQ(events, want);
    EXPECT_EQ(clicks, 1);
}

TEST(UiInput, ButtonClicksOnlyWhenReleasedOnItAndIsSelectedOnPress) {
    UiWorld ui;
    int clicks = 0;
    ui.button("Shield", {100, 100}, {200, 100}, clicks);
    ui.touch(0, TouchPhase::Began, {150, 150});
    EXPECT_EQ(ui.selectedName(), "Shield");
    EXPECT_EQ(clicks, 0);
    ui.touch(0, TouchPhase::Ended, {150, 150});
    EXPECT_EQ(clicks, 1);

    ui.tap({150, 150}, {600, 600}); // slid off before letting go
    EXPECT_EQ(clicks, 1);

    // A tap quicker than a frame, and a tap while the game is paused.
    ui.engine.input().pushTouch(0, TouchPhase::Began, {150, 150});
    ui.engine.input().pushTouch(0, TouchPhase::Ended, {150, 150});
    ui.engine.stepFrame();
    EXPECT_EQ(clicks, 2);
    ui.engine.time().setTimeScale(0.0f);
    ui.tap({150, 150}, {160, 160});
    EXPECT_EQ(clicks, 3);
}

TEST(UiInput, TheTopmostTargetTakesTheTouchAndADisabledButtonSwallowsIt) {
    UiWorld ui;
    int below = 0, above = 0;
    ui.button("Dame", {100, 100}, {200, 100}, below);
    Button& top = ui.button("Live", {100, 100}, {200, 100}, above); // later sibling: drawn on top
    ui.tap({150, 150}, {150, 150});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(ui.selectedName(), "Live");

    top.setInteractable(false);
    ui.scene().service<UiState>().setSelected({});
    ui.tap({150, 150}, {150, 150});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(ui.selectedName(), "");
    EXPECT_FALSE(top.click());

    // Code-made taps go through the same path: the covered button cannot be reached either.
    Object& dame = *ui.scene().find("Dame");
    EXPECT_FALSE(uiTap(ui.scene(), dame));
    EXPECT_EQ(below, 0);
    top.object().setActive(false);
    EXPECT_TRUE(uiTap(ui.scene(), dame));
    EXPECT_EQ(below, 1);
    EXPECT_EQ(ui.selectedName(), "Dame");
}

TEST(UiInput, HandlersMayDestroyWhatTheyTouch) {
    UiWorld ui;
    int clicks = 0;
    Button& closing = ui.button("Continue", {100, 100}, {200, 100}, clicks);
    closing.setOnClick([&] {
        ++clicks;
        closing.object().destroyNow();
    });
    Object& pad = ui.widget("pad", nullptr, {0, 0}, {0, 0}, {1000, 0}, {300, 300});
    auto& events = pad.addComponent<PointerEvents>();
    events.setOnPress([&pad](glm::vec2) { pad.destroy(); });
    events.setOnDrag([](glm::vec2) { FAIL() << "dragged a destroyed pad"; });
    ui.tap({150, 150}, {150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.scene().find("Continue"), nullptr);
    ui.touch(1, TouchPhase::Began, {1100, 100});
    ui.touch(1, TouchPhase::Moved, {1150, 100});
    ui.touch(1, TouchPhase::Ended, {1150, 100});
    EXPECT_EQ(ui.scene().find("pad"), nullptr);
    ui.tap({150, 150}, {150, 150}); // nothing there any more
    EXPECT_EQ(clicks, 1);
}

// ---- Scroll view.

class UiScroll : public testing::Test {
protected:
    UiScroll() {
        Object& viewObject = ui.widget("levels", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
        view = &viewObject.addComponent<ScrollView>();
        Object& content = ui.widget("content", &viewObject, {0, 0}, {0, 0}, {0, 0}, {0, 0});
        view->setContent(&content);
        for (int i = 0; i < 3; ++i) {
            Object& page = ui.widget("page" + std::to_string(i), &content, {0, 0}, {0, 0}, {0, 0}, {0, 0});
            Object& b =
                ui.widget(std::to_string(i + 1), &page, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
            b.addComponent<UiImage>();
            b.addComponent<Button>([this, i] { clicked.push_back(i + 1); });
        }
        ui.engine.stepFrame();
    }
    /// Screen x of the centre of level button n.
    float buttonX(int n) {
        return ui.scene().find(std::to_string(n))->getComponent<RectTransform>()->screenRect().center().x;
    }
    void settle() {
        for (int i = 0; i < 120 && view->gliding(); ++i) {
            ui.engine.stepFrame();
        }
        EXPECT_FALSE(view->gliding());
    }

    UiWorld ui;
    ScrollView* view = nullptr;
    std::vector<int> clicked;
};

TEST_F(UiScroll, PagesSitOneViewApartAndOnlyTheShownOneTakesTouches) {
    EXPECT_EQ(view->pageCount(), 3);
    EXPECT_EQ(view->page(), 0);
    EXPECT_NEAR(buttonX(1), 960.0f, eps);
    EXPECT_NEAR(buttonX(2), 1560.0f, eps);
    Object& second = *ui.scene().find("2");
    EXPECT_FALSE(uiTap(ui.scene(), second)); // outside the viewport: clipped away
    view->setPage(2, true);
    EXPECT_NEAR(buttonX(3), 960.0f, eps);
    EXPECT_TRUE(uiTap(ui.scene(), *ui.scene().find("3")));
    EXPECT_EQ(clicked, std::vector<int>{3});
    view->setPage(7, true);
    EXPECT_EQ(view->page(), 2);
}

TEST_F(UiScroll, FastSwipeTurnsOnePageAndASlowDragSnapsToTheNearest) {
    std::vector<int> changes;
    view->setOnPageChanged([&](int p) { changes.push_back(p); });
    Object& viewObject = view->object();
    uiDrag(ui.scene(), viewObject, {-150, 0}); // quick, over 100 pixels: next page
    EXPECT_EQ(view->page(), 1);
    settle();
    EXPECT_NEAR(buttonX(2), 960.0f, eps);

    // Slow drags: 350 pixels left is nearer page 2, 200 is nearer where it started.
    for (auto [dx, page] : {std::pair{-350.0f, 2}, std::pair{200.0f, 2}}) {
        uiPress(ui.scene(), viewObject);
        uiDrag(ui.scene(), viewObject, {dx, 0});
        ui.engine.stepFrames(30);
        uiRelease(ui.scene(), viewObject);
        EXPECT_EQ(view->page(), page);
        settle();
    }
    EXPECT_NEAR(buttonX(3), 960.0f, eps);
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    // The presses landed on the page's button, but turned into drags: no click.
    EXPECT_TRUE(clicked.empty());
}

// ---- Drawing.

TEST(UiDraw, HeadlessFrameShowsImagesTextAndLabels) {
    UiWorld ui({320, 180}, EngineConfig::Video::Offscreen, [](const test::TempDir& dir) {
        std::filesystem::create_directories(dir / "assets/atlas");
        // A blue square and a 3 x 3 frame: white ring, black centre.
        Image atlas(7, 4, Color::bytes(0, 0, 255));
        atlas.fill(4, 0, 3, 3, Color::white());
        atlas.set(5, 1, Color::black());
        atlas.savePng(dir / "assets/atlas/atlas.png");
        dir.write("assets/atlas/atlas.json", R"({"pixelsPerUnit": 16, "sprites": {
            "blue": {"x": 0, "y": 0, "w": 4, "h": 4}, "frame": {"x": 4, "y": 0, "w": 3, "h": 3}}})");
    });
    ASSERT_NE(ui.engine.renderer(), nullptr);
    ui.canvas->setReferenceResolution({640, 360}); // two reference pixels per screen pixel
    auto place = [&](const std::string& name, glm::vec2 at, glm::vec2 size) -> Object& {
        return ui.widget(name, nullptr, {0, 0}, {0, 0}, at, size);
    };
    place("backdrop", {0, 0}, {640, 360}).addComponent<UiImage>("", Color::bytes(60, 60, 60));
    place("flat", {20, 20}, {120, 80}).addComponent<UiImage>("", Color::bytes(255, 0, 0));
    place("sprite", {200, 20}, {80, 80}).addComponent<UiImage>("blue");
    place("missing", {320, 20}, {80, 80}).addComponent<UiImage>("no_such_sprite", Color::bytes(0, 255, 0));
    Object& off = place("off", {440, 20}, {80, 80});
    off.addComponent<UiImage>();
    off.addComponent<Button>().setInteractable(false);
    auto& text = place("title", {0, 200}, {640, 120}).addComponent<Text>("BRICKFORT");
    text.setFontSize(60);
    text.setBold(true);
    text.setOutline(4, Color::black());
    struct Readout final : Component {
        void onFrame() override {
            scene().service<Gui>().label({0, 0, 320, 20}, "16.7 ms (60 fps)", 14, Color::bytes(255, 255, 0));
        }
    };
    ui.canvasObject->addComponent<Readout>();
    // Nine-slice: a one-pixel border at 4 reference pixels per sprite pixel is 2 screen pixels wide.
    auto& frame = place("frame", {20, 120}, {200, 60}).addComponent<UiImage>("frame");
    frame.setBorder({1, 1, 1, 1});
    frame.setBorderScale(4);
    // Half filled from the left.
    auto& bar = place("bar", {240, 120}, {80, 60}).addComponent<UiImage>("blue");
    bar.setType(ImageType::Filled);
    bar.setFillAmount(0.5f);
    // A corner mark of a panel that grows after it was made follows the panel's new corner.
    Object& panel = place("panel", {0, 0}, {100, 100});
    ui.widget("mark", &panel, {1, 1}, {1, 1}, {0, 0}, {20, 20})
        .addComponent<UiImage>("", Color::bytes(255, 0, 255));
    panel.getComponent<RectTransform>()->setSizeDelta({640, 360});
    Engine& engine = ui.engine;

    const auto file = ui.dir / "ui.png";
    engine.stepFrame();
    engine.renderer()->requestScreenshot(file);
    engine.stepFrame();
    ASSERT_TRUE(engine.renderer()->lastScreenshotOk());
    if (const char* keep = std::getenv("BRICKFORT_TEST_SHOTS")) {
        std::filesystem::copy_file(file, std::filesystem::path(keep) / "ui.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const auto shot = Image::load(file);
    ASSERT_TRUE(shot);
    // Pixel rows run down from the top; the canvas measures up from the bottom.
    auto at = [&](int x, int yUp) { return shot->at(x, 179 - yUp); };
    using Px = Image::Pixel;
    EXPECT_EQ(at(30, 25), (Px{255, 0, 0, 255}));
    EXPECT_EQ(at(120, 25), (Px{0, 0, 255, 255}));
    EXPECT_EQ(at(180, 25), (Px{0, 255, 0, 255}));
    EXPECT_EQ(at(300, 5), (Px{60, 60, 60, 255}));
    EXPECT_EQ(at(315, 175), (Px{255, 0, 255, 255}));
    // Frame on pixels 10..110 x 60..90: two white pixels at each edge, black inside.
    for (auto [x, y, white] : {std::tuple{10, 75, true},
                               {11, 75, true},
                               {12, 75, false},
                               {60, 89, true},
                               {60, 87, false},
                               {60, 61, true},
                               {109, 75, true},
                               {107, 75, false}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(at(x, y), white ? (Px{255, 255, 255, 255}) : (Px{0, 0, 0, 255}));
    }
    EXPECT_EQ(at(125, 75), (Px{0, 0, 255, 255}));
    EXPECT_EQ(at(135, 75), (Px{0, 0, 255, 255}));
    EXPECT_EQ(at(145, 75), (Px{60, 60, 60, 255}));
    EXPECT_EQ(engine.scene().service<Gui>().labels().size(), 1u); // one frame's worth, not every frame's
    // Disabled tint: white times (0.78, 0.78, 0.78, 0.5) over the backdrop.
    EXPECT_NEAR(at(240, 25).r, 0.5 * 199 + 0.5 * 60, 3);
    EXPECT_EQ(
        std::count_if(engine.log().lines().begin(), engine.log().lines().end(),
                      [](const std::string& l) { return l.find("no_such_sprite") != std::string::npos; }),
        1);

    auto count = [&](int x0, int y0, int x1, int y1, auto pred) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += pred(shot->at(x, y)) ? 1 : 0;
            }
        }
        return n;
    };
    // The title (rows 20..80 from the top): white glyphs ringed with black.
    EXPECT_GT(count(0, 20, 320, 80, [](Px p) { return p.r > 240 && p.g > 240 && p.b > 240; }), 100);
    EXPECT_GT(count(0, 20, 320, 80, [](Px p) { return p.r < 15 && p.g < 15 && p.b < 15; }), 100);
    // The readout in the top strip, yellow.
    EXPECT_GT(count(0, 0, 320, 20, [](Px p) { return p.r > 200 && p.g > 200 && p.b < 60; }), 20);
}

TEST(UiDraw, DirectBlendingMatchesSdlByteForByte) {
    // A patterned backdrop under overlapping translucent rectangles at half-pixel places and
    // sizes, one reaching off the screen, some in a clipping scroll view, one fading, a picture of
    // every alpha and an outlined label; the window is letterboxed, so the picture's band starts
    // below the top.
    test::TempDir dir;
    std::filesystem::create_directories(dir / "assets/atlas");
    Image atlas(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            atlas.set(x, y,
                      Color::bytes(static_cast<std::uint8_t>(x * 17), static_cast<std::uint8_t>(y * 17),
                                   static_cast<std::uint8_t>((x ^ y) * 17)));
        }
    }
    atlas.savePng(dir / "assets/atlas/atlas.png");
    dir.write("assets/atlas/atlas.json", R"({"pixelsPerUnit": 16, "sprites": {
        "pattern": {"x": 0, "y": 0, "w": 16, "h": 16}, "glass": {"x": 16, "y": 0, "w": 16, "h": 16}}})");
    EngineConfig c;
    c.dataDir = dir.path();
    c.assetsDir = dir / "assets";
    c.video = EngineConfig::Video::Offscreen;
    c.windowWidth = 320;
    c.windowHeight = 240;
    c.narrowestAspect = 16.0f / 9.0f;
    c.echoLog = false;
    Engine engine(c);
    ASSERT_NE(engine.renderer(), nullptr);
    Scene& scene = engine.scene();
    Object& canvasObject = scene.createObject("Canvas");
    canvasObject.addComponent<Canvas>().setReferenceResolution({640, 360});
    auto place = [&](Object& parent, glm::vec2 at, glm::vec2 size, Color color,
                     const std::string& sprite = "") -> Object& {
        Object& o = scene.createObject("part", &parent);
        auto& r = o.addComponent<RectTransform>();
        r.setAnchor({0, 0});
        r.setPivot({0, 0});
        r.setSizeDelta(size);
        r.setAnchoredPosition(at);
        o.addComponent<UiImage>(sprite, color);
        return o;
    };
    place(canvasObject, {0, 0}, {640, 360}, Color::white(), "pattern");
    const struct {
        glm::vec2 at, size;
        Color color;
    } flats[] = {
        {{21, 13}, {301, 155}, {0.03f, 0.05f, 0.12f, 0.7f}},
        {{101, 61}, {77, 203}, {0.55f, 0.61f, 0.83f, 0.9f}},
        {{-31, 250}, {120, 167}, {0.0f, 0.0f, 0.0f, 0.55f}},
        {{400, 40}, {9, 3}, {1.0f, 0.22f, 0.16f, 1.0f}},
        {{450, 90}, {1, 1}, {0.2f, 0.9f, 0.4f, 0.35f}},
        {{500, 100}, {60, 60}, {1.0f, 1.0f, 1.0f, 0.0f}},
    };
    for (const auto& f : flats) {
        place(canvasObject, f.at, f.size, f.color);
    }
    Object& viewObject = place(canvasObject, {330, 180}, {200, 120}, {0.1f, 0.1f, 0.1f, 0.5f});
    viewObject.addComponent<ScrollView>();
    Object& content = place(viewObject, {0, 0}, {0, 0}, Color::white());
    viewObject.getComponent<ScrollView>()->setContent(&content);
    place(content, {-45, -35}, {150, 101}, {0.9f, 0.5f, 0.1f, 0.6f});
    place(content, {150, 60}, {99, 99}, {0.3f, 0.3f, 1.0f, 0.45f});
    place(canvasObject, {387, 25}, {129, 97}, Color::white(), "glass");
    place(canvasObject, {441, 133}, {97, 65}, {1.0f, 0.85f, 0.3f, 0.6f}, "glass"); // tinted
    auto& plain = place(canvasObject, {300, 300}, {300, 50}, {0, 0, 0, 0}).addComponent<Text>("68");
    plain.setFontSize(30);
    plain.setColor({1.0f, 0.8f, 0.24f, 0.9f}); // no outline: the glyphs are tinted when drawn
    auto& label = place(canvasObject, {10, 290}, {400, 60}, {0, 0, 0, 0}).addComponent<Text>("STAGE 95");
    label.setFontSize(40);
    label.setBold(true);
    label.setOutline(3, Color::black());
    Object& fading = place(canvasObject, {233, 201}, {171, 91}, {0.8f, 0.8f, 0.2f, 0.8f});
    fading.addComponent<CanvasGroup>().setAlpha(0.37f);

    auto shot = [&](const std::string& name) {
        const auto file = dir / (name + ".png");
        engine.renderer()->requestScreenshot(file);
        engine.stepFrame();
        EXPECT_TRUE(engine.renderer()->lastScreenshotOk());
        const auto image = Image::load(file);
        return image ? *image : Image(1, 1);
    };
    engine.stepFrame();
    const Image direct = shot("direct");
    EXPECT_EQ(engine.renderer()->stats().directBlends, 15) << "every rectangle, picture and label";
    engine.renderer()->setDirectBlending(false);
    const Image bySdl = shot("sdl");
    EXPECT_EQ(engine.renderer()->stats().directBlends, 0);
    EXPECT_EQ(direct.rgba(), bySdl.rgba());
    // Not a blank match: the rectangles changed the backdrop.
    engine.renderer()->setDirectBlending(true);
    fading.setActive(false);
    EXPECT_NE(shot("less").rgba(), direct.rgba());
}

} // namespace
} // namespace platform
