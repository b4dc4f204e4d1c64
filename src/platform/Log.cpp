/*
 * Keeps each logged line in memory and, while echo is on, also sends it to SDL at the matching
 * priority. The three level methods all go through write().
 */
#include "platform/Log.h"

#include <SDL.h>

namespace platform {

void Log::info(std::string_view text) {
    write(Level::info, text);
}
void Log::warn(std::string_view text) {
    write(Level::warn, text);
}
void Log::error(std::string_view text) {
    write(Level::error, text);
}

bool Log::contains(std::string_view text) const {
    // Case matters, and an empty `text` matches as soon as one line exists.
    for (const std::string& line : lines_) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Log::write(Level level, std::string_view text) {
    // Stored before the echo test, so contains() also works when echo is off.
    lines_.emplace_back(text);
    if (!echo_) {
        return;
    }
    // "%s" keeps a '%' in the text from being read as a format.
    const char* line = lines_.back().c_str();
    switch (level) {
    case Level::info:
        SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line);
        break;
    case Level::warn:
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", line);
        break;
    case Level::error:
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", line);
        break;
    }
}

} // namespace platform
