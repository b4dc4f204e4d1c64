/*
 * Checks the sprite atlas from two sides. The fixture tests parse atlas.json afresh for each test,
 * then compare its sprite names with the README table and its rectangles with the size read from
 * the PNG itself. The last test uses no finished atlas: it writes small broken sources to a
 * temporary folder, runs the atlas tool as a separate process and looks for the expected message
 * in its captured output.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Rect {
    std::string name;
    int x, y, w, h;
};

// Without BRICKFORT_ASSETS the path is relative, so the result then depends on the working
// directory.
fs::path atlasDir() {
    const char* assets = std::getenv("BRICKFORT_ASSETS");
    return fs::path(assets != nullptr ? assets : "assets") / "atlas";
}

// Binary mode keeps the PNG bytes unchanged. A file that cannot be opened gives an empty string,
// which then makes the JSON parse or the bounds-checked reads in pngSize throw.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Width and height from the PNG's IHDR chunk (big-endian at bytes 16 and 20).
std::pair<int, int> pngSize(const fs::path& path) {
    std::string bytes = readFile(path);
    auto word = [&](std::size_t at) {
        int v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // The cast stops a byte above 127 from being sign-extended into the higher bits. Bytes
            // 0, 0, 2, 0 give 2 << 8 = 512.
            v = (v << 8) | static_cast<unsigned char>(bytes.at(at + i));
        }
        return v;
    };
    return {word(16), word(20)};
}

std::vector<Rect> rects(const nlohmann::json& atlas) {
    std::vector<Rect> out;
    for (const auto& [name, s] : atlas.at("sprites").items()) {
        out.push_back({name, s.at("x"), s.at("y"), s.at("w"), s.at("h")});
    }
    return out;
}

// Every `name` in the README's sprite table, which is what the content code relies on.
std::set<std::string> readmeNames() {
    std::set<std::string> names;
    std::istringstream lines(readFile(BRICKFORT_SPRITE_README));
    const std::regex code("`([a-z0-9_]+)`");
    for (std::string line; std::getline(lines, line);) {
        // Only table rows count, so a name in backticks in running text is not taken for a sprite.
        if (line.rfind("| ", 0) != 0) {
            continue;
        }
        for (std::sregex_iterator it(line.begin(), line.end(), code), end; it != end; ++it) {
            names.insert((*it)[1]);
        }
    }
    return names;
}

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override { atlas = nlohmann::json::parse(readFile(atlasDir() / "atlas.json")); }
    nlohmann::json atlas;
};

TEST_F(AtlasTest, EveryListedSpriteIsInTheAtlasAndNothingElse) {
    std::set<std::string> listed = readmeNames();
    std::set<std::string> packed;
    for (const Rect& r : rects(atlas)) {
        packed.insert(r.name);
    }
    // Two one-way passes instead of one set comparison, so that a failure names the sprite and the
    // side it is missing from.
    for (const std::string& name : listed) {
        EXPECT_TRUE(packed.count(name)) << name << " is listed but not packed";
    }
    for (const std::string& name : packed) {
        EXPECT_TRUE(listed.count(name)) << name << " is packed but not listed in README.md";
    }
    // The JSON holds the ratio rounded to 66.6667, hence the tolerance.
    EXPECT_NEAR(atlas.at("pixelsPerUnit").get<double>(), 16.0 / 0.24, 1e-3);
}

TEST_F(AtlasTest, RectsLieInsideThePngWithoutOverlapping) {
    auto [width, height] = pngSize(atlasDir() / "atlas.png");
    std::vector<Rect> all = rects(atlas);
    for (const Rect& r : all) {
        // The gutter pixel round each sprite must also be inside.
        EXPECT_TRUE(r.x >= 1 && r.y >= 1 && r.x + r.w < width && r.y + r.h < height) << r.name;
        EXPECT_GT(r.w, 0) << r.name;
        // The pivot is a fraction of the sprite's size, so both parts lie in 0 to 1.
        const auto& pivot = atlas["sprites"][r.name]["pivot"];
        EXPECT_TRUE(pivot[0] >= 0 && pivot[0] <= 1 && pivot[1] >= 0 && pivot[1] <= 1) << r.name;
    }
    // Starting j after i tests each pair once and never a sprite against itself.
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Rect& a = all[i];
            const Rect& b = all[j];
            // Grown by the 2-px gutter on one side: sprites must not touch each other's gutters.
            bool apart =
                a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y || b.y + b.h + 2 <= a.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    }
}

// A broken source must stop the build and point at the file and line.
TEST(AtlasTool, MalformedSourcesFailWithFileAndLine) {
    struct Case {
        const char* what;
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"unknown colour", "@ a\nkk\nkZ\n", "bad.spr:3: character 'Z'"},
        {"ragged rows", "@ a\nkk\nkkk\n", "bad.spr:3: row is 3 wide"},
        {"unknown layer", "@ a\nkk\n\n@ b = a + nope\n", "bad.spr:4: 'b' uses unknown sprite 'nope'"},
        {"layer does not fit", "@ a\nk\n\n@ b\nkk\n\n@ c = a + b@0,0\n", "bad.spr:7: layer 'b'"},
        {"defined twice", "@ a\nk\n\n@ a\nk\n", "bad.spr:4: sprite 'a' already defined"},
        {"built from itself", "@ a = b\n@ b = a\n", "is built from itself"},
        {"bad name", "@ Big\nk\n", "bad.spr:1: sprite name must be lower_snake_case"},
        {"unknown step", "@ a\nk\n\n@ b = a | spin\n", "bad.spr:4: unknown step 'spin'"},
        {"row without a sprite", "kk\n", "bad.spr:1: grid row outside a sprite"},
    };
    fs::path dir = fs::temp_directory_path() / "brickfort_atlas_test";
    for (const Case& c : cases) {
        // Each case starts from an empty folder, so an atlas.json or log from the case before
        // cannot decide its result.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Both streams are temporaries, closed at the end of their statements, so the files are
        // complete before the tool reads them.
        std::ofstream(dir / "palette.pal") << "k 000000 black\n";
        std::ofstream(dir / "bad.spr") << c.source;
        std::string command = std::string(BRICKFORT_ATLAS_TOOL) + " --src " + dir.string() + " --out " +
                              (dir / "out").string() + " > " + (dir / "log").string() + " 2>&1";
        int status = std::system(command.c_str());
        std::string log = readFile(dir / "log");
        EXPECT_NE(status, 0) << c.what;
        EXPECT_NE(log.find(c.expected), std::string::npos) << c.what << ": " << log;
        // A fault has to be found before any output is put in place.
        EXPECT_FALSE(fs::exists(dir / "out" / "atlas.json")) << c.what;
    }
    fs::remove_all(dir);
}

} // namespace
