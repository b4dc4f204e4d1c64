/*
 * Supplies the level loader's tests with their inputs and records what the loader asks for.
 * Built-in texts sit in a map, override files go into a temporary folder, and load() runs scan,
 * report and parse over both into one log. Tests change the map or write overrides before load(),
 * then read the counts, the requested names and the log.
 */
#pragma once

#include "battle/LevelTable.h"
#include "save/TempDir.h"

#include "platform/Json.h"
#include "platform/Log.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// A data folder of override files and a set of built-in level texts, as the loader sees them.
/// Every level has a good resource unless a test removes or replaces it.
class LevelFixture {
public:
    // The twelve numbers all differ, so a read from the wrong difficulty or position gives a wrong
    // count.
    static constexpr const char* goodText =
        R"({"Easy": [1, 2, 3, 4], "Normal": [5, 6, 7, 8], "Hard": [9, 10, 11, 12]})";

    LevelFixture() {
        log.setEcho(false);
        for (int n = 1; n <= LevelTable::levelCount; ++n) {
            resources[LevelTable::resourceName(n)] = goodText;
        }
    }

    void writeOverride(int level, const std::string& bytes) const {
        std::ofstream(LevelTable::overridePath(data.path(), level), std::ios::binary) << bytes;
    }

    LevelTable::ResourceLoader loader() {
        // The lambda keeps a pointer to this fixture, so it must not outlive it. Names are
        // recorded before the lookup, so failed requests count too.
        return [this](const std::string& name) -> std::optional<std::string> {
            requested.push_back(name);
            const auto found = resources.find(name);
            if (found == resources.end()) {
                return std::nullopt;
            }
            return found->second;
        };
    }

    std::vector<platform::Json> load() {
        const LevelTable::Sources sources = LevelTable::scan(data.path(), loader());
        LevelTable::reportSetAside(sources, log);
        return LevelTable::parseAll(sources.resources, sources.overrideTexts, sources.readFailures, log);
    }

    /// Lines of the log that name level `level`.
    int linesAbout(int level) const {
        // The colon ends the number: without it, level 1 would also match lines about level 12.
        const std::string prefix = "Level " + std::to_string(level) + ":";
        int lines = 0;
        for (const std::string& line : log.lines()) {
            lines += line.starts_with(prefix) ? 1 : 0;
        }
        return lines;
    }

    using Counts = std::array<int, 4>;
    static Counts counts(const std::vector<platform::Json>& table, int level, std::string_view member) {
        Counts result{};
        for (int i = 0; i < 4; ++i) {
            result[static_cast<std::size_t>(i)] = LevelTable::target(table, level - 1, member, i);
        }
        return result;
    }

    TempDir data;
    platform::Log log;
    std::map<std::string, std::string> resources;
    std::vector<std::string> requested;
};
