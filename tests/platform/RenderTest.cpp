#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/DebugDraw.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/SpriteSheet.h"
#include "platform/TempDir.h"
#include "platform/Transform.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using platform::Color;
using platform::Image;
using Px = Image::Pixel;

constexpr float eps = 1e-4f;

void expectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
}

// ---- Headings: the four Euler rotations the game uses turn a sprite and its children alike.

struct Heading {
    const char* name;
    glm::vec3 euler;
    glm::vec2 topLeft, topRight; // source corners of a 1 x 2 sprite, relative to the tank
    glm::vec2 firePoint;         // a child at local (0, 0.3)
    glm::vec2 boundsSize;
    bool mirrored;
};

TEST(RenderHeadings, TurnSpriteCornersAndChildPoints) {
    const Heading table[] = {
        {"UP", {0, 0, 0}, {-0.5f, 1}, {0.5f, 1}, {0, 0.3f}, {1, 2}, false},
        {"DOWN", {180, 0, 0}, {-0.5f, -1}, {0.5f, -1}, {0, -0.3f}, {1, 2}, true},
        {"LEFT", {180, 0, 90}, {-1, 0.5f}, {-1, -0.5f}, {-0.3f, 0}, {2, 1}, true},
        {"RIGHT", {0, 0, -90}, {1, 0.5f}, {1, -0.5f}, {0.3f, 0}, {2, 1}, false},
    };
    testing_support::TestEngine t;
    const glm::vec2 at{2, 3};
    platform::Object& tank = t.scene().createObject("tank");
    auto& sprite = tank.addComponent<platform::SpriteRenderer>();
    sprite.setSizeOverride(glm::vec2(1, 2));
    platform::Object& fire = t.scene().createObject("firePoint", &tank);
    fire.transform().setLocalPosition({0, 0.3f, 0});
    tank.transform().setPosition({at, 0});
    for (const Heading& h : table) {
        tank.transform().setLocalRotation(h.euler);
        const auto c = sprite.worldCorners();
        expectNear(c[0], at + h.topLeft, std::string(h.name) + " top-left");
        expectNear(c[1], at + h.topRight, std::string(h.name) + " top-right");
        expectNear(fire.transform().position2(), at + h.firePoint, std::string(h.name) + " fire point");
        expectNear(glm::vec2(tank.transform().up()), glm::normalize(h.firePoint),
                   std::string(h.name) + " up");
        expectNear(sprite.bounds().size(), h.boundsSize, std::string(h.name) + " bounds");
        expectNear(sprite.bounds().center(), at, std::string(h.name) + " bounds centre");
        // Screen orientation of the picture: a mirror turns the corner order around.
        const glm::vec2 across = c[1] - c[0], down = c[3] - c[0];
        EXPECT_EQ(across.x * down.y - across.y * down.x > 0, h.mirrored) << h.name;
    }
}

// ---- Sprite sheet and camera, no video.

TEST(RenderSpriteSheet, ReadsSizesPivotsAndRejectsBadAtlases) {
    platform::SpriteSheet sheet;
    ASSERT_TRUE(sheet.parse(R"({"pixelsPerUnit": 66.6667, "sprites": {
        "brick": {"x": 2, "y": 2, "w": 16, "h": 16, "pivot": [0.5, 0.5]},
        "tank_0": {"x": 20, "y": 2, "w": 30, "h": 32, "pivot": [0.5, 0.25]}}})"));
    const platform::Sprite* tank = sheet.find("tank_0");
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->size, glm::ivec2(30, 32));
    EXPECT_EQ(tank->position, glm::ivec2(20, 2));
    expectNear(tank->pivot, {0.5f, 0.25f}, "pivot");
    expectNear(sheet.find("brick")->worldSize, {0.24f, 0.24f}, "tile world size");
    EXPECT_EQ(sheet.find("nope"), nullptr);

    for (const char* bad : {"not json", R"({"sprites": {}})", R"({"pixelsPerUnit": 0, "sprites": {}})",
                            R"({"pixelsPerUnit": 16, "sprites": {"a": {"x": 0, "y": 0, "w": 0, "h": 4}}})",
                            R"({"pixelsPerUnit": 16, "sprites": {"a": {"x": 0, "y": 0, "w": 4}}})"}) {
        EXPECT_FALSE(sheet.parse(bad)) << bad;
        EXPECT_TRUE(sheet.empty()) << bad;
    }
}

TEST(RenderSpriteSheet, MissingAtlasLogsOneLineAndLeavesSpritesSizeless) {
    platform::test::TempDir dir;
    auto config = testing_support::TestEngine::makeConfig(dir.path(), platform::EngineConfig::Video::None, 1);
    config.assetsDir = dir / "no-assets";
    platform::Engine engine(config);
    EXPECT_TRUE(engine.sprites().empty());
    int lines = 0;
    for (const auto& line : engine.log().lines()) {
        lines += line.find("atlas") != std::string::npos;
    }
    EXPECT_EQ(lines, 1);
    auto& sprite = engine.scene().createObject("tile").addComponent<platform::SpriteRenderer>("brick");
    EXPECT_EQ(sprite.bounds().size(), glm::vec2(0.0f));
}

TEST(RenderCamera, ConvertsBetweenWorldAndScreenAndPicksTheMainCamera) {
    testing_support::TestEngine t; // no video: the configured 1280 x 720 screen
    platform::Object& a = t.scene().createObject("first");
    auto& first = a.addComponent<platform::Camera>(3.5f);
    a.transform().setPosition({3, -2, -10});
    EXPECT_NEAR(first.pixelsPerUnit(), 720.0f / 7.0f, eps);
    expectNear(first.worldToScreen({3, -2, 0}), {640, 360}, "centre");
    expectNear(first.worldToScreen({3 + 3.5f * 1280 / 720, 1.5f, 0}), {1280, 720}, "top-right corner");
    for (glm::vec2 p : {glm::vec2(0, 0), glm::vec2(-9.84f, 9.84f), glm::vec2(5.1f, -3.3f)}) {
        expectNear(glm::vec2(first.screenToWorld(first.worldToScreen({p, 0}))), p, "round trip");
    }
    expectNear(first.viewRect().size(), {7.0f * 1280 / 720, 7.0f}, "view");

    EXPECT_EQ(platform::Camera::main(t.scene()), &first);
    platform::Object& b = t.scene().createObject("tagged");
    b.setTag("MainCamera");
    auto& tagged = b.addComponent<platform::Camera>();
    EXPECT_EQ(platform::Camera::main(t.scene()), &tagged);
    b.setActive(false);
    EXPECT_EQ(platform::Camera::main(t.scene()), &first);
    a.destroyNow();
    EXPECT_EQ(platform::Camera::main(t.scene()), nullptr);
}

// ---- Animator

TEST(RenderAnimator, ChoosesStatesGrowsTimeOnLoopsAndResetsOnChange) {
    platform::AnimatorController c;
    c.states = {{"idle", {{"idle_0", "idle_1"}, 10.0f, true}},
                {"run", {{"run_0", "run_1", "run_2"}, 5.0f, false}},
                {"hurt", {{"hurt_0"}, 10.0f, true}}};
    c.rules = {{"hurt", [](const platform::Animator& a) { return a.getInteger("hits") >= 3; }},
               {"run", [](const platform::Animator& a) { return a.getBool("moving"); }},
               {"idle", [](const platform::Animator& a) { return !a.getBool("moving"); }}};
    c.target = "body";
    testing_support::TestEngine t;
    platform::Object& tank = t.scene().createObject("tank");
    auto& body = t.scene().createObject("body", &tank).addComponent<platform::SpriteRenderer>();
    auto& anim = tank.addComponent<platform::Animator>(c);
    EXPECT_EQ(anim.currentStateName(), "idle");
    EXPECT_EQ(body.sprite(), "idle_0");

    t.frames(33); // 0.55 s of a 0.2 s loop
    EXPECT_NEAR(anim.normalizedTime(), 2.75f, 0.01f);
    EXPECT_EQ(body.sprite(), "idle_1");

    anim.setBool("moving", true);
    t.frames(1);
    EXPECT_EQ(anim.currentStateName(), "run");
    EXPECT_EQ(anim.normalizedTime(), 0.0f);
    EXPECT_EQ(body.sprite(), "run_0");
    t.frames(60); // a clip that does not loop holds its last frame while its time goes on
    EXPECT_NEAR(anim.normalizedTime(), 5.0f / 3.0f, 0.01f);
    EXPECT_EQ(body.sprite(), "run_2");

    anim.setInteger("hits", 3);
    t.frames(1);
    EXPECT_EQ(anim.currentStateName(), "hurt");
    EXPECT_TRUE(anim.getBool("moving"));
    EXPECT_EQ(anim.getInteger("unset"), 0);

    t.engine.time().setTimeScale(0.0f);
    const float frozen = anim.normalizedTime();
    t.frames(10);
    EXPECT_EQ(anim.normalizedTime(), frozen);
}

// Rules are checked again only after a parameter or the state changed, and their answers are
// remembered by state and parameters: a rule that reads the state must still see each new state, and
// the same questions asked round after round must get the same answers.
TEST(RenderAnimator, RulesFollowEveryChangeOfParametersAndStateRoundAfterRound) {
    platform::AnimatorController c;
    c.states = {{"idle", {{"idle_0"}, 10.0f, true}},
                {"run", {{"run_0"}, 10.0f, true}},
                {"stop", {{"stop_0"}, 10.0f, true}}};
    c.rules = {{"run", [](const platform::Animator& a) { return a.getBool("moving"); }},
               {"stop", [](const platform::Animator& a) { return a.currentStateName() == "run"; }},
               {"idle", [](const platform::Animator& a) {
                    return a.getBool("rest") && a.currentStateName() == "stop";
                }}};
    c.target = "body";
    testing_support::TestEngine t;
    platform::Object& tank = t.scene().createObject("tank");
    t.scene().createObject("body", &tank).addComponent<platform::SpriteRenderer>();
    auto& anim = tank.addComponent<platform::Animator>(c);
    struct Step {
        bool moving;
        bool rest;
        const char* after1; ///< the state after one frame
        const char* after2; ///< and after a second one with the same parameters
    };
    const Step steps[] = {
        {true, false, "run", "run"},   {false, false, "stop", "stop"}, {true, false, "run", "run"},
        {false, true, "stop", "idle"}, {true, true, "run", "run"},     {false, true, "stop", "idle"},
        {true, false, "run", "run"},   {false, false, "stop", "stop"}, {false, true, "idle", "idle"},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Step& s : steps) {
            anim.setBool("moving", s.moving);
            anim.setBool("rest", s.rest);
            t.frames(1);
            EXPECT_EQ(anim.currentStateName(), s.after1) << "round " << round;
            t.frames(1);
            EXPECT_EQ(anim.currentStateName(), s.after2) << "round " << round;
        }
    }

    // A one-frame clip is written once, but a new target in place of one that went still gets it.
    tank.findDescendant("body")->destroyNow();
    auto& fresh = t.scene().createObject("body", &tank).addComponent<platform::SpriteRenderer>();
    t.frames(1);
    EXPECT_EQ(fresh.sprite(), "idle_0");
}

// ---- Offscreen drawing, checked on the pixels of the saved screenshot.

const Color red = Color::bytes(255, 0, 0), green = Color::bytes(0, 255, 0), blue = Color::bytes(0, 0, 255),
            white = Color::white(), brick = Color::bytes(255, 128, 0), rock = Color::bytes(128, 128, 128),
            forest = Color::bytes(0, 100, 0), tank = Color::bytes(255, 255, 0),
            sky = Color::bytes(10, 20, 30);

Px px(Color c) {
    return {static_cast<std::uint8_t>(c.r * 255 + 0.5f), static_cast<std::uint8_t>(c.g * 255 + 0.5f),
            static_cast<std::uint8_t>(c.b * 255 + 0.5f), 255};
}

/// A 160 x 120 offscreen engine over a small atlas of 4 x 4 pixel sprites at 4 pixels per unit, and a
/// camera that shows 40 screen pixels per unit: x_px = 80 + 40 x, y_px = 60 - 40 y.
class RenderScene : public testing::Test {
protected:
    RenderScene() : engine(config()) {
        platform::Object& cam = scene().createObject("camera");
        cam.setTag("MainCamera");
        cam.addComponent<platform::Camera>(1.5f).setBackground(sky);
    }

    platform::EngineConfig config() {
        Image atlas(20, 4);
        atlas.fill(0, 0, 2, 2, red);
        atlas.fill(2, 0, 2, 2, green);
        atlas.fill(0, 2, 2, 2, blue);
        atlas.fill(2, 2, 2, 2, white);
        const Color solid[] = {brick, rock, forest, tank};
        for (int i = 0; i < 4; ++i) {
            atlas.fill(4 + 4 * i, 0, 4, 4, solid[i]);
        }
        std::filesystem::create_directories(dir / "assets/atlas");
        atlas.savePng(dir / "assets/atlas/atlas.png");
        std::string json = R"({"pixelsPerUnit": 4, "sprites": {"quad": {"x": 0, "y": 0, "w": 4, "h": 4})";
        const char* names[] = {"brick", "rock", "forest", "tank"};
        for (int i = 0; i < 4; ++i) {
            json += std::string(", \"") + names[i] + "\": {\"x\": " + std::to_string(4 + 4 * i) +
                    ", \"y\": 0, \"w\": 4, \"h\": 4}";
        }
        dir.write("assets/atlas/atlas.json", json + "}}");
        auto c = testing_support::TestEngine::makeConfig(dir / "data",
                                                         platform::EngineConfig::Video::Offscreen, 1);
        std::filesystem::create_directories(c.dataDir);
        c.assetsDir = dir / "assets";
        c.windowWidth = 160;
        c.windowHeight = 120;
        return c;
    }

    platform::Scene& scene() { return engine.scene(); }

    platform::SpriteRenderer& sprite(const std::string& name, glm::vec2 at, float size, int layer = 0,
                                     bool isStatic = false) {
        platform::Object& o = scene().createObject(name);
        o.transform().setPosition({at, 0});
        auto& s = o.addComponent<platform::SpriteRenderer>();
        s.setStatic(isStatic);
        s.setSprite(name);
        s.setSizeOverride(glm::vec2(size));
        s.setSortingLayer(layer);
        return s;
    }

    /// Draws one frame and reads back the picture it saved.
    Image shot(const std::string& name) {
        const auto file = dir / (name + ".png");
        engine.renderer()->requestScreenshot(file);
        engine.stepFrame();
        EXPECT_TRUE(engine.renderer()->lastScreenshotOk());
        if (const char* keep = std::getenv("BRICKFORT_TEST_SHOTS")) {
            std::filesystem::copy_file(file, std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        auto image = Image::load(file);
        EXPECT_TRUE(image.has_value());
        return image ? *image : Image(1, 1);
    }

    /// The same frame drawn with every static sprite drawn one by one.
    Image naiveShot(const std::string& name) {
        engine.renderer()->setStaticCache(false);
        Image image = shot(name);
        engine.renderer()->setStaticCache(true);
        return image;
    }

    platform::test::TempDir dir;
    platform::Engine engine;
};

TEST_F(RenderScene, DrawsSpritesTurnedAndMirroredThroughTheCamera) {
    ASSERT_NE(engine.renderer(), nullptr);
    sprite("quad", {-1.25f, 0}, 1.0f);
    sprite("quad", {0, 0}, 1.0f).transform().setLocalRotation({180, 0, 0});     // DOWN: mirrored
    sprite("quad", {1.25f, 0}, 1.0f).transform().setLocalRotation({0, 0, -90}); // RIGHT
    scene().service<platform::DebugDraw>().line({-2, -1.2f, 0}, {2, -1.2f, 0}, green);
    const Image image = shot("headings");
    struct Probe {
        int x, y;
        Color expected;
    };
    const Probe probes[] = {
        {20, 50, red},   {40, 50, green}, {20, 70, blue},   {40, 70, white},  // as drawn
        {70, 50, blue},  {90, 50, white}, {70, 70, red},    {90, 70, green},  // upside down, mirrored
        {120, 50, blue}, {140, 50, red},  {140, 70, green}, {120, 70, white}, // a quarter turn clockwise
        {2, 2, sky},     {80, 110, sky},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(image.at(p.x, p.y), px(p.expected)) << "at " << p.x << ", " << p.y;
    }
}

/// Moves its object to `to` just before each drawn frame.
class PlacedForDrawing final : public platform::Component {
public:
    glm::vec2 to{0.0f};
    int calls = 0;

protected:
    void onCreate() override { callBeforeDraw(); }
    void onBeforeDraw() override {
        ++calls;
        transform().setPosition({to, 0});
    }
};

TEST_F(RenderScene, WhatIsPlacedJustBeforeDrawingShowsInThatPictureAndOnlyDrawnFramesPlaceIt) {
    platform::SpriteRenderer& stone = sprite("rock", {-1.5f, 0}, 0.5f);
    auto& placer = stone.object().addComponent<PlacedForDrawing>();
    placer.to = {1.0f, 0.0f};
    const Image placed = shot("placed");
    EXPECT_EQ(placer.calls, 1);
    EXPECT_EQ(placed.at(120, 60), px(rock)) << "drawn where it was placed";
    EXPECT_EQ(placed.at(20, 60), px(sky)) << "not where the frame's update left it";

    engine.stepFrame(false);
    EXPECT_EQ(placer.calls, 1) << "a frame with nothing drawn places nothing";
    placer.setEnabled(false);
    shot("disabled");
    EXPECT_EQ(placer.calls, 1) << "a disabled component is not asked";
}

TEST_F(RenderScene, ScreenshotIsWrittenByteForByteAsAWholePictureSave) {
    // The picture is read and written a band of rows at a time (120 rows: the last band is short);
    // the file must hold exactly what saving the whole picture at once makes of those pixels.
    sprite("tank", {0.3f, -0.2f}, 1.0f);
    sprite("quad", {-1.0f, 0.5f}, 0.5f).setColor(Color(1.0f, 1.0f, 1.0f, 0.5f));
    sprite("brick", {-1.5f, -1.2f}, 0.5f); // in the last, short band
    const Image picture = shot("bands");
    ASSERT_EQ(picture.height(), 120);
    ASSERT_TRUE(picture.savePng(dir / "whole.png"));
    const auto bytes = [&](const char* name) {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes("bands.png"), bytes("whole.png"));
    EXPECT_EQ(picture.at(80 + 12, 60 + 8), px(tank));
    EXPECT_EQ(picture.at(20, 108), px(brick));
    EXPECT_EQ(picture.at(150, 119), px(sky));
}

TEST_F(RenderScene, SpritesThatSurviveASceneLoadAreStillDrawn) {
    // Each scene has its own drawing lists; the objects that outlive a load must join the new ones.
    for (platform::Object* o : scene().objects()) {
        o->markSurviveLoads(); // the camera
    }
    sprite("tank", {-1, 0}, 0.5f).object().markSurviveLoads();
    sprite("brick", {1, 0}, 0.5f, 0, true).object().markSurviveLoads();
    sprite("rock", {0, 1}, 0.5f); // goes with the old scene
    engine.registerScene("Next", [](platform::Scene&) {});
    engine.stepFrame();
    ASSERT_TRUE(engine.loadSceneNow("Next"));
    const Image image = shot("after-load");
    EXPECT_EQ(image.at(40, 60), px(tank));
    EXPECT_EQ(image.at(120, 60), px(brick));
    EXPECT_EQ(image.at(80, 20), px(sky));
}

TEST_F(RenderScene, EveryQuarterTurnAndMirrorComesOutExact) {
    // The four headings, each also mirrored in x: eight pictures of the quad, each probed at the
    // centres of its four screen quadrants against the colour the transform says must be there.
    const glm::vec3 turns[] = {{0, 0, 0}, {180, 0, 0}, {180, 0, 90}, {0, 0, -90}};
    std::vector<platform::SpriteRenderer*> quads;
    for (int i = 0; i < 8; ++i) {
        auto& q = sprite("quad", {-1.5f + 0.8f * static_cast<float>(i % 4), i < 4 ? 0.6f : -0.6f}, 0.6f);
        q.transform().setLocalRotation(turns[i % 4]);
        q.setFlipX(i >= 4);
        quads.push_back(&q);
    }
    const Image image = shot("orientations");
    const Color source[2][2] = {{red, green}, {blue, white}}; // [row from top][column]
    for (auto* q : quads) {
        const glm::mat4 toLocal = glm::inverse(q->transform().localToWorld());
        const platform::Rect b = q->bounds(); // 24 x 24 pixels, corners on whole pixels
        int wrong = 0;
        for (int y = static_cast<int>(60 - 40 * b.max().y); y < static_cast<int>(60 - 40 * b.min().y); ++y) {
            for (int x = static_cast<int>(80 + 40 * b.min().x); x < static_cast<int>(80 + 40 * b.max().x);
                 ++x) {
                const glm::vec2 world{(x + 0.5f - 80) / 40, (60 - y - 0.5f) / 40};
                glm::vec2 local = glm::vec2(toLocal * glm::vec4(world, 0, 1));
                local.x *= q->flipX() ? -1.0f : 1.0f;
                wrong += image.at(x, y) != px(source[local.y > 0 ? 0 : 1][local.x < 0 ? 0 : 1]);
            }
        }
        EXPECT_EQ(wrong, 0) << "rotation " << q->transform().localRotation().x << ", "
                            << q->transform().localRotation().z << " flipX " << q->flipX();
    }
}

TEST_F(RenderScene, AMovingSpriteLeavesNoTrailOverTheBottomTiles) {
    // The bottom layer's cached pictures stand in for clearing the screen. Nine tiles reach into the
    // chunk right of the origin by a hair less than its border: they are listed in it, so it gets a
    // picture, but nothing of theirs lands in it. That picture must still paint its background where
    // the tank was a frame before.
    for (int i = 0; i < 9; ++i) {
        sprite("brick", {2.4f - 1e-5f + 0.125f, 0.125f + 0.25f * static_cast<float>(i)}, 0.25f, 0, true);
    }
    platform::SpriteRenderer& mover = sprite("tank", {1.0f, 0.5f}, 0.5f, 1);
    EXPECT_EQ(shot("trail-before").at(120, 40), px(tank));
    mover.transform().setPosition({-1.0f, -0.5f, 0.0f});
    const Image after = shot("trail-after");
    EXPECT_EQ(after.at(120, 40), px(sky));
    EXPECT_EQ(after.at(40, 80), px(tank));
}

TEST_F(RenderScene, CachedTilesMatchTheNaiveDrawAndFollowABrokenWall) {
    // A wall of quarter-unit tiles over the whole screen (they straddle chunk borders), a tank
    // above them and a forest tile above the tank.
    std::vector<platform::SpriteRenderer*> tiles;
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 16; ++col) {
            if ((row + col) % 7 != 0) {
                tiles.push_back(
                    &sprite("brick", {-1.875f + 0.25f * col, 1.375f - 0.25f * row}, 0.25f, 0, true));
            }
        }
    }
    sprite("tank", {0, 0}, 0.5f, 1);
    for (int i = 0; i < 24; ++i) { // a wood crossing the tank: enough trees for a cached picture
        sprite("forest",
               {0.125f + 0.25f * static_cast<float>(i % 6), 0.125f - 0.25f * static_cast<float>(i / 6)},
               0.25f, 2, true);
    }
    sprite("quad", {-0.03f, 0.77f}, 0.7f, 3, true); // straddles a chunk corner
    const Image before = shot("tiles");
    EXPECT_EQ(before.at(75, 60), px(tank));   // tank over the bricks
    EXPECT_EQ(before.at(85, 60), px(forest)); // forest over the tank
    EXPECT_EQ(before.at(8, 10), px(brick));
    EXPECT_GT(engine.renderer()->stats().directBlends, 0) << "the wood's picture is blended without SDL";
    EXPECT_EQ(before.rgba(), naiveShot("tiles-naive").rgba());

    // Tile (0, 1) is at pixels 10..20 x 0..10: broken; tile (0, 2): hidden; tile (0, 3): turned to rock.
    tiles[0]->object().destroy();
    tiles[1]->setVisible(false);
    tiles[2]->setSprite("rock");
    engine.stepFrame(); // the destroy happens at the end of this frame
    const Image after = shot("tiles-after");
    EXPECT_EQ(engine.renderer()->stats().chunkRedraws, 0) << "a broken wall patches the cache";
    EXPECT_GT(engine.renderer()->stats().chunkPatches, 0);
    EXPECT_EQ(after.at(15, 5), px(sky));
    EXPECT_EQ(after.at(25, 5), px(sky));
    EXPECT_EQ(after.at(35, 5), px(rock));
    EXPECT_EQ(after.at(45, 5), px(brick));
    EXPECT_EQ(after.at(15, 15), px(brick));
    EXPECT_EQ(after.rgba(), naiveShot("tiles-after-naive").rgba());
}

TEST_F(RenderScene, MergedTilePicturesGiveWayToWhatLiesBetweenThem) {
    // Bricks over the whole screen, a translucent wood in the lower right chunk over them and a
    // tank between the two: where the tank is not, the chunk is shown from one picture of both,
    // which must be what SDL draws of the two pictures (a picture shown merged and then blended
    // again would show the wood twice as thick).
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 16; ++col) {
            sprite("brick", {-1.875f + 0.25f * col, 1.375f - 0.25f * row}, 0.25f, 0, true);
        }
    }
    std::vector<platform::SpriteRenderer*> wood;
    for (int i = 0; i < 24; ++i) {
        auto& tree =
            sprite("forest",
                   {0.125f + 0.25f * static_cast<float>(i % 6), -0.125f - 0.25f * static_cast<float>(i / 6)},
                   0.25f, 2, true);
        tree.setColor(Color(1.0f, 1.0f, 1.0f, 0.6f));
        wood.push_back(&tree);
    }
    platform::SpriteRenderer& mover = sprite("tank", {-1.0f, 0.75f}, 0.5f, 1);
    engine.stepFrames(3); // the chunk pictures, then the merged one
    const auto check = [&](const std::string& name, bool merged) {
        SCOPED_TRACE(name);
        const Image image = shot(name);
        EXPECT_EQ(engine.renderer()->stats().mergedChunks > 0, merged);
        engine.renderer()->setDirectBlending(false);
        const Image bySdl = shot(name + "-sdl");
        EXPECT_EQ(engine.renderer()->stats().mergedChunks, 0);
        engine.renderer()->setDirectBlending(true);
        EXPECT_EQ(image.rgba(), bySdl.rgba());
    };
    check("apart", true);
    mover.transform().setPosition({0.7f, -0.5f, 0.0f}); // under the trees
    check("under", false);
    mover.transform().setPosition({-1.0f, 0.75f, 0.0f});
    check("apart-again", true);
    wood[3]->object().destroy(); // the merged picture follows a felled tree
    engine.stepFrame();
    check("felled", true);
}

} // namespace
