#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace platform {
namespace {

/// A PNG that declares `width` x `height` pixels: a real signature and header, its pixel data a
/// token (a decoder would have to allocate the whole picture before finding that out).
std::filesystem::path declaredPng(const test::TempDir& dir, const std::string& name, std::uint32_t width,
                                  std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((v >> shift) & 0xff);
        }
    }
    bytes += std::string("\x08\x06\0\0\0\0\0\0\0\0\0\0\0IDAT", 17);
    return dir.write(name, bytes);
}

TEST(ImageLimit, PicturesAboveWhatTheGameCanUseAreRefusedFromTheirHeader) {
    const test::TempDir dir;
    Image small(8, 4);
    ASSERT_TRUE(small.savePng(dir / "small.png"));
    EXPECT_EQ(Image::refusal(dir / "small.png"), "");
    ASSERT_TRUE(Image::load(dir / "small.png").has_value());
    EXPECT_EQ(Image::refusal(declaredPng(dir, "edge.png", Image::maxSide, 1)), "");

    const struct {
        std::filesystem::path file;
        std::string refusal;
    } cases[] = {
        {declaredPng(dir, "huge.png", 20000, 20000), "declares 20000 x 20000 pixels, more than 4096 a side"},
        {declaredPng(dir, "tall.png", 1, Image::maxSide + 1),
         "declares 1 x 4097 pixels, more than 4096 a side"},
        {declaredPng(dir, "wide.png", 4294967295u, 1),
         "declares 4294967295 x 1 pixels, more than 4096 a side"},
        {declaredPng(dir, "empty.png", 0, 16), "declares an empty picture"},
        {dir.write("text.png", "not a picture at all, only words"), "is not a PNG picture"},
        {dir.write("short.png", "\x89PNG"), "cannot be read as a picture"},
        {dir / "missing.png", "cannot be read as a picture"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Image::refusal(c.file), c.refusal) << c.file;
        EXPECT_FALSE(Image::load(c.file).has_value()) << c.file;
    }
}

// From a bug report: an atlas PNG declaring 20000 x 20000 pixels took 15.6 GB for a minute.
TEST(ImageLimit, AnAtlasTooLargeIsRefusedWithOneLine) {
    const test::TempDir dir;
    dir.write("assets/atlas/atlas.json",
              R"({"pixelsPerUnit": 4, "sprites": {"a": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
    declaredPng(dir, "assets/atlas/atlas.png", 20000, 20000);
    auto config = testing_support::TestEngine::makeConfig(dir / "data", EngineConfig::Video::Offscreen, 1);
    std::filesystem::create_directories(config.dataDir);
    config.assetsDir = dir / "assets";
    Engine engine(config);
    ASSERT_NE(engine.renderer(), nullptr);
    EXPECT_TRUE(engine.log().contains("atlas.png: declares 20000 x 20000 pixels, more than 4096 a side"));
    engine.stepFrames(2);
}

} // namespace
} // namespace platform
