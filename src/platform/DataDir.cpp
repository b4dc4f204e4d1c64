#include "platform/DataDir.h"

#include "platform/Log.h"

#include <SDL.h>

#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

// Permission bits say little (root, read-only mounts): only a real write tells.
bool isWritable(const std::filesystem::path& dir) {
    const std::filesystem::path probe = dir / (".write-probe-" + std::to_string(::getpid()));
    bool written = false;
    {
        std::ofstream out(probe, std::ios::binary);
        written = out && (out << 'x') && out.flush();
    }
    std::error_code error;
    std::filesystem::remove(probe, error);
    return written;
}

std::optional<std::filesystem::path> sdlPrefPath(Log& log) {
    char* path = SDL_GetPrefPath("Brickfort", "brickfort");
    if (!path) {
        log.error(std::string("data folder: no per-user folder available (") + SDL_GetError() + ")");
        return std::nullopt;
    }
    std::filesystem::path dir(path);
    SDL_free(path);
    // SDL ends the folder with a separator; drop it so the folder prints like any other.
    return dir.has_filename() ? dir : dir.parent_path();
}

} // namespace

std::optional<std::filesystem::path> DataDir::resolve(std::optional<std::filesystem::path> override,
                                                      Log& log) {
    std::optional<std::filesystem::path> dir = override;
    if (dir) {
        std::error_code error;
        std::filesystem::create_directories(*dir, error);
        if (error) {
            log.error("data folder: cannot create " + dir->string() + " (" + error.message() + ")");
            return std::nullopt;
        }
    } else {
        dir = sdlPrefPath(log);
        if (!dir) {
            return std::nullopt;
        }
    }
    if (!isWritable(*dir)) {
        log.error("data folder: " + dir->string() + " is not writable");
        return std::nullopt;
    }
    return dir;
}

} // namespace platform
