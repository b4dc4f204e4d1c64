/*
 * Passes a link to the system after checking its scheme. The check comes before the headless test,
 * so a refused link is logged as refused in either mode.
 */
#include "platform/Links.h"

#include "platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {

namespace {

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

} // namespace

bool Links::isAllowed(std::string_view url) {
    const std::size_t colon = url.find(':');
    // Refuses text without a colon, with white space or with a zero byte, at which the C string
    // given to SDL would end early.
    if (colon == std::string_view::npos || url.find_first_of(" \t\r\n") != std::string_view::npos ||
        url.find('\0') != std::string_view::npos) {
        return false;
    }
    // Lower case makes "HTTPS:" match "https".
    const std::string scheme = lowered(url.substr(0, colon));
    return scheme == "http" || scheme == "https" || scheme == "market";
}

void Links::open(std::string_view url) {
    if (!isAllowed(url)) {
        log_.warn("open link refused: " + std::string(url));
        return;
    }
    if (headless_) {
        log_.info("open link: " + std::string(url));
        return;
    }
    // SDL needs a zero-terminated string, which a view does not promise.
    const std::string link(url);
    if (SDL_OpenURL(link.c_str()) != 0) {
        log_.warn("open link failed: " + link + " (" + SDL_GetError() + ")");
    }
}

} // namespace platform
