/*
 * Resolves resource names to files under one assets folder and picks that folder at startup.
 * loadText and path both pass a name through isSafeName before joining it to the root, so new
 * lookups should do the same. The check works on the text of the name alone and does not touch the
 * disk.
 */
#include "platform/Resources.h"

#include "platform/Files.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// SDL's answer is allocated and must be freed with SDL_free, after the path has copied it. Without
// one, argv0 is resolved against the current folder; an error gives an empty path, which makes the
// candidates relative.
std::filesystem::path binaryDir(std::string_view argv0) {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path dir(base);
        SDL_free(base);
        return dir;
    }
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::absolute(std::filesystem::path(argv0), error);
    return error ? std::filesystem::path() : binary.parent_path();
}

} // namespace

Resources::Resources(std::filesystem::path assetsDir) : root_(std::move(assetsDir)) {}

bool Resources::isSafeName(std::string_view name) {
    // An embedded NUL is refused because system calls would end the name there and open something
    // other than what was checked.
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find('\0') != name.npos) {
        return false;
    }
    // Both slashes count as separators so a name from a Windows-edited file cannot sneak ".." past us.
    std::size_t start = 0;
    // Parts are compared whole, so "a/../b" fails at its second part while "a..b" passes. When no
    // separator is left, end becomes the size and the next start ends the loop.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    // A root name is a drive such as "C:", which can replace the assets folder when joined to it.
    return !std::filesystem::path(name).has_root_name();
}

std::optional<std::string> Resources::loadText(std::string_view name) const {
    if (!isSafeName(name)) {
        return std::nullopt;
    }
    const std::filesystem::path base = root_ / name;
    // The extension is appended, not exchanged, so "a.b" is also looked for as "a.b.json". The
    // first file found decides: if reading it fails, the later extensions are not tried.
    for (const char* extension : {"", ".json", ".txt"}) {
        std::filesystem::path candidate = base;
        candidate += extension;
        if (Files::isFile(candidate)) {
            return Files::readAll(candidate);
        }
    }
    return std::nullopt;
}

std::filesystem::path Resources::path(std::string_view relative) const {
    return isSafeName(relative) ? root_ / relative : std::filesystem::path();
}

std::filesystem::path Resources::findAssetsDir(std::optional<std::filesystem::path> override,
                                               std::string_view argv0) {
    if (override) {
        return *override;
    }
    std::vector<std::filesystem::path> candidates;
    // A variable set to nothing counts as not set.
    if (const char* fromEnvironment = std::getenv("BRICKFORT_ASSETS"); fromEnvironment && *fromEnvironment) {
        candidates.emplace_back(fromEnvironment);
    }
    const std::filesystem::path binary = binaryDir(argv0);
    candidates.push_back(binary / "assets");
    candidates.push_back(binary / ".." / "share" / "brickfort" / "assets");
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) {
            // Normalising folds the "..": "/opt/x/bin/../share" becomes "/opt/x/share".
            return candidate.lexically_normal();
        }
    }
    // The list holds at least the two folders derived from the binary, so front() is valid.
    return candidates.front();
}

std::string Resources::assetsProblem(const std::filesystem::path& dir) {
    // With an error code these tests return false instead of throwing, so a folder that cannot be
    // examined is reported as missing.
    std::error_code error;
    if (!std::filesystem::exists(dir, error)) {
        return "no such folder";
    }
    if (!std::filesystem::is_directory(dir, error)) {
        return "not a folder";
    }
    for (const char* part : {"Level", "maps"}) {
        if (!std::filesystem::is_directory(dir / part, error)) {
            return "holds no Level and maps folders, so it is not the game's assets";
        }
    }
    return {};
}

} // namespace platform
