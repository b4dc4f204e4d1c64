/*
 * Checks how asset names turn into files, which names are refused, and how the assets folder is
 * chosen and judged. The fixture lays out a small tree in a temporary folder, with one file
 * deliberately outside the assets folder. The lookup tests read through one shared resource
 * object, while the folder tests call static functions on paths they build themselves.
 */
#include "platform/Resources.h"

#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        dir.write("assets/Level/lv1_7.json", R"({"Easy": [1, 2, 3, 4]})");
        dir.write("assets/Level/both.json", "json");
        dir.write("assets/Level/both.txt", "txt");
        dir.write("assets/notes.txt", "notes");
        // Sits beside the assets folder, so a lookup of "../secret" that climbed out would find
        // real text and fail the test.
        dir.write("secret.json", "secret");
    }

    // Must stay declared before `resources`, whose initializer builds its path from this member.
    test::TempDir dir;
    Resources resources{dir / "assets"};
};

TEST_F(ResourcesTest, NamesFindTheirFileWithOrWithoutExtension) {
    EXPECT_EQ(resources.loadText("Level/lv1_7"), R"({"Easy": [1, 2, 3, 4]})");
    EXPECT_EQ(resources.loadText("Level/lv1_7.json"), R"({"Easy": [1, 2, 3, 4]})");
    // With two files sharing a stem, the bare name yields the .json one.
    EXPECT_EQ(resources.loadText("Level/both"), "json");
    EXPECT_EQ(resources.loadText("notes"), "notes");
    EXPECT_EQ(resources.loadText("Level/lv1_8"), std::nullopt);
    EXPECT_EQ(resources.loadText("Level"), std::nullopt);
}

TEST_F(ResourcesTest, NamesThatLeaveTheFolderAreRefused) {
    for (const char* name :
         {"../secret", "Level/../../secret", "..", "Level\\..\\..\\secret", "/etc/passwd", "", "Level/.."}) {
        EXPECT_EQ(resources.loadText(name), std::nullopt) << name;
        EXPECT_TRUE(resources.path(name).empty()) << name;
    }
    EXPECT_EQ(resources.loadText("Level/./lv1_7").has_value(), true);
    // Two leading dots inside a longer name are no step upwards: the name is allowed, and the
    // lookup is empty only because no such file exists.
    EXPECT_EQ(resources.loadText("..notes"), std::nullopt);
    EXPECT_TRUE(Resources::isSafeName("..notes"));
}

TEST_F(ResourcesTest, AssetsFolderPrefersTheOverrideThenTheEnvironment) {
    const char* before = std::getenv("BRICKFORT_ASSETS");
    // Copied before setenv, which may invalidate the pointer getenv returned; afterwards `before`
    // only tells whether the variable was set.
    const std::string saved = before ? before : "";
    dir.write("other/marker", "");
    setenv("BRICKFORT_ASSETS", (dir / "other").c_str(), 1);
    EXPECT_EQ(Resources::findAssetsDir(dir / "assets", "brickfort"), dir / "assets");
    // From a bug report: a folder named on the command line that does not exist was silently
    // swapped for the built-in one.
    EXPECT_EQ(Resources::findAssetsDir(dir / "missing", "brickfort"), dir / "missing");
    EXPECT_EQ(Resources::findAssetsDir(std::nullopt, "brickfort"), dir / "other");
    if (before) {
        setenv("BRICKFORT_ASSETS", saved.c_str(), 1);
    } else {
        unsetenv("BRICKFORT_ASSETS");
    }
}

TEST_F(ResourcesTest, OnlyAFolderWithTheGamesAssetsIsAnAssetsFolder) {
    dir.write("game/Level/lv1_1.json", "{}");
    dir.write("game/maps/map_1.tmj", "{}");
    // Has Level but no maps, so one of the two folders is not enough.
    dir.write("half/Level/lv1_1.json", "{}");
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {dir / "game", ""},
        {dir / "nowhere", "no such folder"},
        {dir / "game" / "Level" / "lv1_1.json", "not a folder"},
        {"/etc/passwd", "not a folder"},
        {dir / "half", "holds no Level and maps folders, so it is not the game's assets"},
        {dir.path(), "holds no Level and maps folders, so it is not the game's assets"},
    };
    for (const auto& [folder, problem] : cases) {
        EXPECT_EQ(Resources::assetsProblem(folder), problem) << folder;
    }
}

} // namespace
} // namespace platform
