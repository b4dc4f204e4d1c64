#pragma once

#include <filesystem>
#include <optional>

namespace platform {

class Log;

/// The app's writable data folder (preferences, override files, the services' databases).
class DataDir final {
public:
    /// `override` (made when missing), else SDL's per-user preference folder. Nothing, with one line to
    /// `log`, when the folder cannot be made. A folder that cannot be written is still the data folder:
    /// the store reads the saved values from it and says that nothing new will be kept.
    static std::optional<std::filesystem::path> resolve(std::optional<std::filesystem::path> override,
                                                        Log& log);
};

} // namespace platform
