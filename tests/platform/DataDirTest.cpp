/*
 * Checks what DataDir::resolve does with an override path: a missing one is created with its
 * parents and handed back, while one that runs into a regular file yields nullopt.
 */
#include "platform/DataDir.h"

#include "platform/Log.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DataDirTest, AMissingOverrideIsCreated) {
    const test::TempDir dir;
    Log log;
    log.setEcho(false);
    const auto wanted = dir / "a" / "b";
    EXPECT_EQ(DataDir::resolve(wanted, log), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_TRUE(std::filesystem::is_empty(wanted));
    EXPECT_TRUE(log.lines().empty());
}

TEST(DataDirTest, AnOverrideThatCannotBeAFolderGivesNothingAndOneLine) {
    const test::TempDir dir;
    Log log;
    log.setEcho(false);
    const auto file = dir.write("taken", "a file");
    // One path needs a folder below a regular file, the other is that file; the two failed calls
    // together leave two log lines.
    EXPECT_EQ(DataDir::resolve(file / "data", log), std::nullopt);
    EXPECT_EQ(DataDir::resolve(file, log), std::nullopt);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains(file.string()));
}

} // namespace
} // namespace platform
