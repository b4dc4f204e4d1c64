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
        dir.write("secret.json", "secret");
    }

    test::TempDir dir;
    Resources resources{dir / "assets"};
};

TEST_F(ResourcesTest, NamesFindTheirFileWithOrWithoutExtension) {
    EXPECT_EQ(resources.loadText("Level/lv1_7"), R"({"Easy": [1, 2, 3, 4]})");
    EXPECT_EQ(resources.loadText("Level/lv1_7.json"), R"({"Easy": [1, 2, 3, 4]})");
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
    EXPECT_EQ(resources.loadText("..notes"), std::nullopt);
    EXPECT_TRUE(Resources::isSafeName("..notes"));
}

TEST_F(ResourcesTest, AssetsFolderPrefersTheOverrideThenTheEnvironment) {
    const char* before = std::getenv("BRICKFORT_ASSETS");
    const std::string saved = before ? before : "";
    dir.write("other/marker", "");
    setenv("BRICKFORT_ASSETS", (dir / "other").c_str(), 1);
    EXPECT_EQ(Resources::findAssetsDir(dir / "assets", "brickfort"), dir / "assets");
    EXPECT_EQ(Resources::findAssetsDir(dir / "missing", "brickfort"), dir / "other");
    EXPECT_EQ(Resources::findAssetsDir(std::nullopt, "brickfort"), dir / "other");
    if (before) {
        setenv("BRICKFORT_ASSETS", saved.c_str(), 1);
    } else {
        unsetenv("BRICKFORT_ASSETS");
    }
}

} // namespace
} // namespace platform
