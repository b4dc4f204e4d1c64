/*
 * Checks which PNG files the picture code accepts and what it says about the rest. Hand-built
 * files claim a size in their header without holding the pixels, so the size limit can be tested
 * cheaply. Tiny complete pictures then go through both Image::load and detail::readPng, which must
 * agree on the colours. The last test starts a whole engine on an oversized atlas and expects a
 * log line and a running engine.
 */
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/TempDir.h"
#include "platform/detail/PngReader.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace platform {
namespace {

/// A PNG that declares `width` x `height` pixels: a real signature and header, its pixel data a
/// token (a decoder would have to allocate the whole picture before finding that out).
std::filesystem::path declaredPng(const test::TempDir& dir, const std::string& name, std::uint32_t width,
                                  std::uint32_t height) {
    // The explicit length keeps the zero bytes, at the first of which a plain literal would end: 8
    // bytes of signature, 4 of chunk length and 4 of chunk name make 16.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {width, height}) {
        // PNG stores numbers with the high byte first, so 20000 (0x4E20) is written as 00 00 4E
        // 20.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((v >> shift) & 0xff);
        }
    }
    // Five header fields, a 4-byte checksum, a 4-byte length and the chunk name make 17. The
    // checksum is left at zero, and edge.png is still accepted by refusal, so that check does not
    // rest on it.
    bytes += std::string("\x08\x06\0\0\0\0\0\0\0\0\0\0\0IDAT", 17);
    return dir.write(name, bytes);
}

TEST(ImageLimit, PicturesAboveWhatTheGameCanUseAreRefusedFromTheirHeader) {
    const test::TempDir dir;
    Image small(8, 4);
    ASSERT_TRUE(small.savePng(dir / "small.png"));
    EXPECT_EQ(Image::refusal(dir / "small.png"), "");
    ASSERT_TRUE(Image::load(dir / "small.png").has_value());
    // A side of exactly maxSide is allowed. Just refusal is asked, since the file has no pixels
    // that load could return.
    EXPECT_EQ(Image::refusal(declaredPng(dir, "edge.png", Image::maxSide, 1)), "");

    // The sizes sit on both sides of the edge cases: 4097 is one past the limit, and 4294967295 is
    // the largest 32-bit value, which would turn into -1 and pass a "more than 4096" test if it
    // were held as a signed int. Four bytes of signature are too few to judge, so short.png gets
    // the same message as a missing file.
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
        // The reason and the load must agree: a file with a refusal text must not load either.
        EXPECT_EQ(Image::refusal(c.file), c.refusal) << c.file;
        EXPECT_FALSE(Image::load(c.file).has_value()) << c.file;
    }
}

// Packs a pixel as 0xAARRGGBB, so {1, 2, 3, 255} becomes 0xFF010203. The casts come before the
// shifts because 255 << 24 does not fit a signed 32-bit int.
std::uint32_t argbOf(Image::Pixel p) {
    return static_cast<std::uint32_t>(p.a) << 24 | static_cast<std::uint32_t>(p.r) << 16 |
           static_cast<std::uint32_t>(p.g) << 8 | p.b;
}

// Pictures are read by libpng itself: every colour type comes out as the 8-bit RGBA the game draws,
// and a file cut short is refused, not read past its end.
TEST(ImageLimit, EveryColourTypeReadsAsRgbaAndACutFileIsRefused) {
    const test::TempDir dir;
    using Pixel = Image::Pixel;
    // Kept outside the table because its first bytes serve again below as the cut file. The length
    // is given since the data holds zero bytes.
    const std::string rgb(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01"
        "\x08\x02\x00\x00\x00\x7b\x40\xe8\xdd\x00\x00\x00\x0f\x49\x44\x41\x54\x78\x9c\x63\x60\x64\x62\xfe"
        "\xf5\xfb\x0f\x00\x06\x03\x02\xf8\x4e\x96\xad\xb6\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        72);
    // Where a file carries no transparency the expected alpha is 255; the palette's second entry
    // must keep its 128.
    const struct {
        const char* name;
        std::string bytes;
        Pixel left, right;
    } cases[] = {
        {"palette with a transparent entry",
         std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00"
                     "\x00\x00\x01\x08\x03\x00\x00\x00\xc3\xfc\x8f\xb8\x00\x00\x00\x06\x50\x4c\x54\x45\xff"
                     "\x00\x00\x00\xff\x00\xd2\x87\xef\x71\x00\x00\x00\x02\x74\x52\x4e\x53\xff\x80\x08\x0f"
                     "\xb3\x6a\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x60\x04\x00\x00\x04\x00\x02"
                     "\xbf\x7a\x3f\x4a\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                     100),
         {255, 0, 0, 255},
         {0, 255, 0, 128}},
        {"16-bit grey",
         std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00"
                     "\x00\x00\x01\x10\x00\x00\x00\x00\x81\xd9\xfc\x15\x00\x00\x00\x0d\x49\x44\x41\x54\x78"
                     "\x9c\x63\x60\x60\xf8\xff\x1f\x00\x03\x02\x01\xff\xe6\x77\x0b\xae\x00\x00\x00\x00\x49"
                     "\x45\x4e\x44\xae\x42\x60\x82",
                     70),
         {0, 0, 0, 255},
         {255, 255, 255, 255}},
        {"RGB without alpha", rgb, {1, 2, 3, 255}, {250, 251, 252, 255}},
    };
    for (const auto& c : cases) {
        const auto image = Image::load(dir.write("picture.png", c.bytes));
        ASSERT_TRUE(image.has_value()) << c.name;
        EXPECT_EQ(image->width(), 2) << c.name;
        EXPECT_EQ(image->at(0, 0), c.left) << c.name;
        EXPECT_EQ(image->at(1, 0), c.right) << c.name;
        // The atlas is read in its textures' byte order: the same colours as 0xAARRGGBB.
        std::string error;
        // The surface belongs to the caller and is freed at the end of the pass. The checks stay
        // in the top row, so the surface's pitch does not matter.
        SDL_Surface* argb = detail::readPng(dir / "picture.png", error, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(argb, nullptr) << c.name << ": " << error;
        const auto* row = static_cast<const std::uint32_t*>(argb->pixels);
        EXPECT_EQ(row[0], argbOf(c.left)) << c.name;
        EXPECT_EQ(row[1], argbOf(c.right)) << c.name;
        SDL_FreeSurface(argb);
    }
    // Signature and header take 33 bytes in a PNG, so 52 leave them whole: the header gives no
    // ground for refusal, and reading the pixels has to fail.
    EXPECT_FALSE(Image::load(dir.write("cut.png", rgb.substr(0, 52))).has_value());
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
    // The log is checked before a frame is run, so the atlas must be refused while the engine is
    // being built, and the renderer must exist all the same.
    EXPECT_TRUE(engine.log().contains("atlas.png: declares 20000 x 20000 pixels, more than 4096 a side"));
    // Nothing is asserted afterwards: the point is that frames still run without the atlas
    // picture.
    engine.stepFrames(2);
}

} // namespace
} // namespace platform
