#include "ShopFixture.h"

#include "platform/Renderer.h"

#include <filesystem>

namespace {

struct Screen {
    const char* name;
    int width;
    int height;
};

class ShopLayout : public ::testing::TestWithParam<Screen> {};

platform::EngineConfig configFor(const std::filesystem::path& data, const Screen& s) {
    auto c = testing_support::TestEngine::makeConfig(data, platform::EngineConfig::Video::Offscreen, 1);
    c.windowWidth = s.width;
    c.windowHeight = s.height;
    return c;
}

void shot(platform::Engine& engine, const std::filesystem::path& dir, const std::string& name) {
    const auto file = dir / (name + ".png");
    engine.renderer()->requestScreenshot(file);
    engine.stepFrame();
    EXPECT_TRUE(engine.renderer()->lastScreenshotOk());
    if (const char* keep = std::getenv("BRICKFORT_TEST_SHOTS")) {
        std::filesystem::copy_file(file, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

const char* const buttons[] = {"Dame",    "Shield",  "CLock", "House", "Live", "Detele", "Player1",
                               "Player2", "Player3", "Watch", "Gift",  "Play", "Back"};

// Every button on the screen, clear of the others and big enough for a thumb; every label readable.
TEST_P(ShopLayout, EveryButtonFitsTheScreenApartFromTheOthers) {
    const Screen& screen = GetParam();
    testing_support::TempDir dir;
    platform::Engine engine(configFor(dir.path(), screen));
    ASSERT_NE(engine.renderer(), nullptr);
    shoptest::buildShopScene(engine, false);
    engine.stepFrames(2);
    const glm::vec2 size = engine.screenSize();
    std::vector<platform::Rect> rects;
    for (const char* name : buttons) {
        platform::Object* o = engine.scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        const platform::Rect r = o->getComponent<platform::RectTransform>()->screenRect();
        EXPECT_GE(r.x, 0.0f) << name;
        EXPECT_GE(r.y, 0.0f) << name;
        EXPECT_LE(r.x + r.width, size.x) << name;
        EXPECT_LE(r.y + r.height, size.y) << name;
        EXPECT_GE(std::min(r.width, r.height), 40.0f) << name << " is too small to hit";
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const platform::Rect both = platform::Rect::intersect(rects[i], r);
            EXPECT_FALSE(both.width > 0.0f && both.height > 0.0f) << name << " overlaps " << buttons[i];
        }
        rects.push_back(r);
    }
    const float scale = engine.scene().findObjectOfType<platform::Canvas>()->scaleFactor();
    for (platform::Text* label : engine.scene().findObjectsOfType<platform::Text>()) {
        EXPECT_GE(label->fontSize() * scale, 16.0f) << label->object().name();
    }
    const std::string base = std::string("shop_") + screen.name;
    shot(engine, dir.path(), base);
    engine.scene().find("Dame")->getComponent<platform::Button>()->click();
    shot(engine, dir.path(), base + "_buy");
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopLayout,
                         ::testing::Values(Screen{"1280x720", 1280, 720}, Screen{"2400x1080", 2400, 1080},
                                           Screen{"1024x768", 1024, 768}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string n = info.param.name;
                             return "s" + n.replace(n.find('x'), 1, "_");
                         });

} // namespace
