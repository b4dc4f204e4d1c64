#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The game's built-in assets: text resources by path name ("Level/lv1_7" is Level/lv1_7.json under
/// the assets folder). Names that could leave the folder (absolute, or with a ".." part) are refused.
class Resources final {
public:
    explicit Resources(std::filesystem::path assetsDir);

    /// The text of resource `name`: the file `name` itself, else `name`.json, else `name`.txt.
    /// Nothing when none exists, it cannot be read, or the name is refused.
    std::optional<std::string> loadText(std::string_view name) const;
    /// The file `relative` under the assets folder; an empty path when the name is refused.
    std::filesystem::path path(std::string_view relative) const;
    const std::filesystem::path& root() const { return root_; }

    /// True for a relative name without ".." parts that therefore stays inside the folder.
    static bool isSafeName(std::string_view name);

    /// The assets folder of this run: `override` when one is given, whether it exists or not (a folder
    /// asked for is never swapped for another); else the environment's BRICKFORT_ASSETS, else "assets"
    /// next to the running binary, else "../share/brickfort/assets" from the binary's folder, the first
    /// that exists (the first candidate when none does, so failures name a useful path).
    static std::filesystem::path findAssetsDir(std::optional<std::filesystem::path> override,
                                               std::string_view argv0);
    /// Why `dir` is not a folder of the game's assets ("no such folder", "not a folder", "holds no
    /// Level and maps folders"), or "" when it is one.
    static std::string assetsProblem(const std::filesystem::path& dir);

private:
    std::filesystem::path root_;
};

} // namespace platform
