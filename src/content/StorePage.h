#pragma once

#include <string>
#include <string_view>

namespace content {

/// The app's package identifier; it stands in for the build setting until the settings file has it.
inline constexpr std::string_view packageId = "com.brickfort.game";

/// The app's store page, which the rate prompts open.
inline std::string storePageLink() {
    return "market://details?id=" + std::string(packageId);
}

} // namespace content
