#include "platform/DataDir.h"

#include "platform/Log.h"

#include <SDL.h>

#include <string>
#include <system_error>

namespace platform {

namespace {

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
    // A folder that takes no writes (read-only, a full disk) still holds the saved progress: the store
    // plays on it and says that this run's progress will not be kept.
    std::error_code error;
    if (!std::filesystem::is_directory(*dir, error)) {
        log.error("data folder: " + dir->string() + " is not a folder");
        return std::nullopt;
    }
    return dir;
}

} // namespace platform
