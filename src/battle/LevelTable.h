#pragma once

#include "platform/Json.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Log;
}

/// The campaign's enemy-count texts, without the engine: where each level's text comes from, how an
/// override file is read, how a document is parsed and checked, and how a count is read from it.
/// `LevelHandler` drives these steps once per run; tests, the fuzzer and the benchmark call them
/// directly. Nothing here throws or reads out of range, whatever the input.
class LevelTable final {
public:
    static constexpr int levelCount = 95;
    static constexpr int typeCount = 4;
    /// A level text is well under a kilobyte; a bigger override file is not level data and is
    /// refused before it is read into memory.
    static constexpr std::size_t maxOverrideBytes = std::size_t{64} << 10;
    /// Most enemies of one type a level may send. A negative count would unbalance the battle's
    /// tally (it is won when the sum reaches 0), and four huge ones would overflow that sum.
    static constexpr int maxCount = 10000;

    /// Built-in text resource by name ("Level/lv1_7"); nothing when there is no such resource.
    using ResourceLoader = std::function<std::optional<std::string>(const std::string& name)>;

    /// What the scan found for each level; entry k is level k + 1.
    struct Sources {
        std::vector<std::optional<std::string>> resources; ///< resource text, or none
        std::vector<std::string> overrideTexts;            ///< override file text, or ""
        std::vector<std::string> readFailures;             ///< why an override could not be read, or ""
        /// Why a level's override file was set aside for its built-in resource, or "".
        std::vector<std::string> setAside;
    };

    /// "Level/lv1_" + n.
    static std::string resourceName(int level);
    /// <dataDir>/lv1_<n>.txt.
    static std::filesystem::path overridePath(const std::filesystem::path& dataDir, int level);

    /// The file's lines joined with nothing between them, a leading UTF-8 byte-order mark skipped;
    /// "" for an empty file. Nothing when it cannot be read or is larger than `maxOverrideBytes`.
    static std::optional<std::string> readTextFile(const std::filesystem::path& file);
    /// One level text parsed; absent when it is not JSON.
    static platform::Json parse(std::string_view text);

    /// Every level in order: its override file when one exists (the resource is then not loaded),
    /// otherwise its built-in resource. An override whose counts cannot all be read gives way to a
    /// sound built-in resource: a broken file would otherwise make its level send no enemies, won at
    /// once, unlocking the next.
    static Sources scan(const std::filesystem::path& dataDir, const ResourceLoader& loadResource);
    /// One line to `log` for each override file the scan set aside.
    static void reportSetAside(const Sources& sources, platform::Log& log);
    /// Parses every level: the resource when there is one, else the override text. Writes one line to
    /// `log` for each level whose counts cannot all be read.
    static std::vector<platform::Json> parseAll(const std::vector<std::optional<std::string>>& resources,
                                                const std::vector<std::string>& overrideTexts,
                                                const std::vector<std::string>& readFailures,
                                                platform::Log& log);

    /// What is wrong with a level document, or "" when every count it must have can be read.
    /// "Normal" may be absent; "Easy" and "Hard" may not.
    static std::string problemOf(const platform::Json& document, std::string_view sourceText);

    /// Element `type` (0..3) of `member` ("Easy", "Normal", "Hard") as a 32-bit decimal integer:
    /// a JSON number or a string of digits, optional sign and surrounding white space. Anything else
    /// (absent, fraction, exponent, "4x", "", null, object, beyond 32 bits, outside 0..maxCount)
    /// gives 0.
    static int count(const platform::Json& document, std::string_view member, int type);
    /// `count` of entry `level` (0..94) of a table; 0 for an index outside the table.
    static int target(const std::vector<platform::Json>& table, int level, std::string_view member, int type);

    static constexpr std::string_view easy = "Easy";
    static constexpr std::string_view normal = "Normal";
    static constexpr std::string_view hard = "Hard";

private:
    /// Entry `k` from level `level`'s override file, or from its built-in resource when the file
    /// cannot be used and the resource can.
    static void takeOverride(Sources& sources, std::size_t k, int level, const std::filesystem::path& file,
                             const ResourceLoader& loadResource);
    /// Takes level `level`'s built-in resource into entry `k` when it loads and reads clean.
    static bool useBuiltIn(Sources& sources, std::size_t k, int level, const ResourceLoader& loadResource);
};
