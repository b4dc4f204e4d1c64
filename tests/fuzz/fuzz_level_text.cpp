// One level file, from its bytes to the four counts of each difficulty, both ways a level comes: as
// an override file on disk (line reading and joining, the byte-order mark, the size limit) and as a
// built-in resource (no size limit). Parsing, the check that writes the level's diagnostic line, and
// every read the battle makes, in and out of range.

#include "battle/LevelTable.h"

#include "platform/Json.h"
#include "platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::filesystem::path& scratchFile() {
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("brickfort_fuzz_level_" + std::to_string(::getpid()) + ".txt");
    return file;
}

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void readEveryCount(const std::vector<platform::Json>& table, const std::string& problem) {
    for (std::string_view member : {LevelTable::easy, LevelTable::normal, LevelTable::hard}) {
        for (int level : {-1, 0, 1, LevelTable::levelCount}) {
            for (int type = -1; type <= LevelTable::typeCount; ++type) {
                const int n = LevelTable::target(table, level, member, type);
                require(n >= 0 && n <= LevelTable::maxCount);
                require(level == 0 || n == 0);
                // A level without a complaint reads every count it must have as written.
                if (problem.empty() && level == 0 && type >= 0 && type < LevelTable::typeCount &&
                    member != LevelTable::normal) {
                    require(table[0][member].at(static_cast<std::size_t>(type)).asInt() == n);
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::optional<std::string> text = LevelTable::readTextFile(scratchFile());
    require(text.has_value() == (size <= LevelTable::maxOverrideBytes));

    platform::Log log;
    log.setEcho(false);
    const std::vector<std::optional<std::string>> noResource(1);
    const std::vector<std::string> overrideText{text.value_or("")};
    const std::vector<std::string> readFailure{text ? "" : "too large"};
    const std::vector<platform::Json> table =
        LevelTable::parseAll(noResource, overrideText, readFailure, log);
    require(table.size() == 1 && log.lines().size() <= 1);

    const std::string problem = text ? LevelTable::problemOf(table[0], *text) : std::string("too large");
    require(problem.empty() == log.lines().empty());
    readEveryCount(table, problem);

    platform::Log resourceLog;
    resourceLog.setEcho(false);
    const std::string resourceText(reinterpret_cast<const char*>(data), size);
    const std::vector<std::optional<std::string>> resource{resourceText};
    const std::vector<platform::Json> builtIn = LevelTable::parseAll(resource, {}, {}, resourceLog);
    require(builtIn.size() == 1 && resourceLog.lines().size() <= 1);
    const std::string resourceProblem = LevelTable::problemOf(builtIn[0], resourceText);
    require(resourceProblem.empty() == resourceLog.lines().empty());
    readEveryCount(builtIn, resourceProblem);
    return 0;
}
