/*
 * Reads small files written into a temporary folder, checking how text is split into lines and
 * when the readers give nullopt instead of content.
 */
#include "platform/Files.h"

#include "platform/TempDir.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Lines = std::vector<std::string>;

TEST(FilesTest, LinesLoseTheirBreaksWhateverTheLineEnding) {
    const test::TempDir dir;
    struct Case {
        const char* content;
        Lines lines;
    };
    // A line feed ends a line, so "one\ntwo\n" gives no empty third line and "\n" alone gives one
    // empty line. The carriage return inside "keep\rinner" stays because no line feed follows it.
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\r\ntwo", {"one", "two"}},
        {"a\n\nb\r\n\r\n", {"a", "", "b", ""}},
        {"\n", {""}},
        {"keep\rinner\r\n", {"keep\rinner"}},
    };
    for (const Case& c : cases) {
        const auto file = dir.write("lines.txt", c.content);
        EXPECT_EQ(Files::readLines(file), c.lines) << c.content;
    }
}

TEST(FilesTest, FoldersMissingAndOversizedFilesGiveNothing) {
    const test::TempDir dir;
    const auto file = dir.write("data.txt", "0123456789");
    EXPECT_TRUE(Files::isFile(file));
    EXPECT_FALSE(Files::isFile(dir.path()));
    EXPECT_FALSE(Files::isFile(dir / "missing"));
    EXPECT_EQ(Files::readAll(file, 10), "0123456789");
    // The limit is inclusive: ten bytes pass at 10, and at 9 the file is refused whole, not cut
    // short.
    EXPECT_EQ(Files::readAll(file, 9), std::nullopt);
    EXPECT_EQ(Files::readLines(file, 9), std::nullopt);
    EXPECT_EQ(Files::readAll(dir.path()), std::nullopt);
    EXPECT_EQ(Files::readLines(dir / "missing"), std::nullopt);
}

} // namespace
} // namespace platform
