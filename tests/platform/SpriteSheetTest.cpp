/*
 * Feeds JSON text to the sprite sheet parser and checks what it keeps or refuses. A helper wraps a
 * pixels-per-unit value and one sprite in a complete atlas, so a case can spoil a single part of a
 * good document.
 */
#include "platform/SpriteSheet.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

const std::string goodSprite = R"({"x": 0, "y": 0, "w": 16, "h": 16})";

// Takes the number as text, so values such as 1e300 reach the parser exactly as written.
std::string atlas(const std::string& ppu, const std::string& sprite) {
    return R"({"pixelsPerUnit": )" + ppu + R"(, "sprites": {"tank": )" + sprite + "}}";
}

TEST(SpriteSheetTest, ReadsAGoodAtlas) {
    SpriteSheet sheet;
    ASSERT_TRUE(sheet.parse(atlas("100", R"({"x": 4, "y": 8, "w": 16, "h": 32, "pivot": [0.5, 1]})")));
    const Sprite* tank = sheet.find("tank");
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->position, glm::ivec2(4, 8));
    // 32 pixels at 100 pixels per unit make 0.32 units.
    EXPECT_FLOAT_EQ(tank->worldSize.y, 0.32f);
    EXPECT_FLOAT_EQ(tank->pivot.y, 1.0f);
}

// Numbers no atlas can mean used to reach float conversions that overflow (undefined behaviour) or
// give infinite world sizes; a document nested far too deep overflowed the stack.
TEST(SpriteSheetTest, RefusesNumbersAndNestingNoAtlasHas) {
    // The width 4294967312 is 2^32 + 16, which would pass for a valid 16 if cut to 32 bits.
    const std::string cases[] = {
        atlas("1e300", goodSprite),
        atlas("1e-300", goodSprite),
        atlas("0", goodSprite),
        atlas("100", R"({"x": 0, "y": 0, "w": 16, "h": 16, "pivot": [1e300, 0]})"),
        atlas("100", R"({"x": 0, "y": 0, "w": 18446744073709551615, "h": 16})"),
        atlas("100", R"({"x": 0, "y": 0, "w": 4294967312, "h": 16})"),
        atlas("100", R"({"x": -1, "y": 0, "w": 16, "h": 16})"),
        atlas("100", goodSprite + std::string(70, ']')).insert(0, std::string(70, '[')),
        R"({"pixelsPerUnit": 100, "sprites": {"tank": )" + std::string(80000, '[') + std::string(80000, ']') +
            "}}",
    };
    for (const std::string& text : cases) {
        SpriteSheet sheet;
        // Shortened because the deepest case runs to over 160000 characters.
        EXPECT_FALSE(sheet.parse(text)) << text.substr(0, 120);
        EXPECT_TRUE(sheet.empty());
    }
}

} // namespace
} // namespace platform
