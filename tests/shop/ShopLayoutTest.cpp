#include "ShopFixture.h"

#include "content/LevelPickScene.h"
#include "platform/Image.h"
#include "platform/Renderer.h"

#include <cstdlib>

#include <filesystem>
#include <vector>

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

bool click(platform::Engine& engine, const std::string& name) {
    platform::Object* o = engine.scene().find(name);
    auto* button = o ? o->getComponent<platform::Button>() : nullptr;
    return button && button->click();
}

// The level pick of a first start with level 1 chosen: the upgrade panel and its shop are open.
void openShop(platform::Engine& engine) {
    ASSERT_NE(engine.renderer(), nullptr);
    SaveStore(engine.prefs()).setInt(SaveKeys::levelUnlock, 1);
    engine.scene().resetForLoad("LevelPick");
    content::buildLevelPickScene(engine.scene());
    engine.stepFrames(2);
    ASSERT_TRUE(click(engine, "1"));
}

// Every button of a page on the screen, clear of the others and big enough for a thumb.
void expectApart(platform::Engine& engine, const std::vector<std::string>& names) {
    const glm::vec2 size = engine.screenSize();
    std::vector<platform::Rect> rects;
    for (const std::string& name : names) {
        platform::Object* o = engine.scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        const platform::Rect r = o->getComponent<platform::RectTransform>()->screenRect();
        EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= size.x && r.y + r.height <= size.y)
            << name << " leaves the screen";
        EXPECT_GE(std::min(r.width, r.height), 40.0f) << name << " is too small to hit";
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const platform::Rect both = platform::Rect::intersect(rects[i], r);
            EXPECT_FALSE(both.width > 0.0f && both.height > 0.0f) << name << " overlaps " << names[i];
        }
        rects.push_back(r);
    }
}

// The shop as the level pick shows it: both pages and the buy panel, with every label readable.
TEST_P(ShopLayout, OnTheLevelPickEveryButtonFitsApartFromTheOthers) {
    const Screen& screen = GetParam();
    testing_support::TempDir dir;
    platform::Engine engine(configFor(dir.path(), screen));
    ASSERT_NO_FATAL_FAILURE(openShop(engine));
    engine.stepFrames(2);
    expectApart(engine, {"Dame", "Shield", "CLock", "House", "Live", "Detele", "Tanks", "Watch", "Gift",
                         "Close", "Start"});
    const float scale = engine.scene().findObjectOfType<platform::Canvas>()->scaleFactor();
    for (platform::Text* label : engine.scene().findObjectsOfType<platform::Text>()) {
        EXPECT_GE(label->fontSize() * scale, 16.0f) << label->object().name();
    }
    const std::string base = std::string("shop_") + screen.name;
    shot(engine, dir.path(), base);

    ASSERT_TRUE(click(engine, "Tanks"));
    engine.stepFrames(2);
    expectApart(engine, {"Items", "Player1", "Player2", "Player3", "Close", "Start"});
    shot(engine, dir.path(), base + "_tanks");

    ASSERT_TRUE(click(engine, "Player3"));
    engine.stepFrames(1);
    expectApart(engine, {"Buy", "Cancel"});
    shot(engine, dir.path(), base + "_buy");
}

// The notice that no video is ready is shown while the shop is open, so it must not be drawn under
// the shop's window: pressing "Ok" for a video has to read as something on the screen.
TEST(ShopNotice, TheVideoNoticeShowsOverTheOpenShop) {
    testing_support::TempDir dir;
    platform::Engine engine(configFor(dir.path(), Screen{"1280x720", 1280, 720}));
    ASSERT_NO_FATAL_FAILURE(openShop(engine));
    ASSERT_TRUE(click(engine, "Watch"));
    engine.stepFrames(1);
    ASSERT_TRUE(click(engine, "Ok"));
    platform::Object* notice = engine.scene().find("Notify");
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->activeSelf());
    // The screen's rectangle counts y up; the picture's rows go down from the top.
    const platform::Rect up = notice->getComponent<platform::RectTransform>()->screenRect();
    const platform::Rect r{up.x, engine.screenSize().y - up.y - up.height, up.width, up.height};

    auto picture = [&](const std::string& name) {
        shot(engine, dir.path(), name);
        return platform::Image::load(dir.path() / (name + ".png")).value_or(platform::Image(1, 1));
    };
    const platform::Image with = picture("notice_shown");
    notice->setActive(false);
    const platform::Image without = picture("notice_hidden");
    // Under the panel's shade a light text would still change a pixel by up to 28 %; over it, fully.
    int bright = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const auto a = with.at(x, y), b = without.at(x, y);
            bright += std::abs(a.r - b.r) + std::abs(a.g - b.g) > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 100) << "the notice is hidden under the shop";
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopLayout,
                         ::testing::Values(Screen{"1280x720", 1280, 720}, Screen{"2400x1080", 2400, 1080},
                                           Screen{"1024x768", 1024, 768}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string n = info.param.name;
                             return "s" + n.replace(n.find('x'), 1, "_");
                         });

} // namespace
