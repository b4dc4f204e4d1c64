#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Plain file reading for outside inputs (override files, scripts): every failure is an empty result,
/// never an exception, and the size is capped so a wrong path cannot exhaust memory.
class Files final {
public:
    static constexpr std::size_t defaultMaxBytes = std::size_t{16} << 20;

    /// True for an existing regular file (following links); a folder is not a file.
    static bool isFile(const std::filesystem::path& file);
    /// The whole content; nothing when the file is unreadable or larger than `maxBytes`.
    static std::optional<std::string> readAll(const std::filesystem::path& file,
                                              std::size_t maxBytes = defaultMaxBytes);
    /// The lines of the file, each without its '\n' and a '\r' before it; an empty file has no lines and
    /// a last line without '\n' still counts. Nothing when unreadable or larger than `maxBytes`.
    static std::optional<std::vector<std::string>> readLines(const std::filesystem::path& file,
                                                             std::size_t maxBytes = defaultMaxBytes);
};

} // namespace platform
