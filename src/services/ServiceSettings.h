#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
}

/// The outside services' identifiers, settings of the build in `assets/config/settings.json`: the
/// advertising application and unit identifiers (production, and the ad service's published test
/// units), the leaderboard, the app's package identifier and the more-games link.
///
/// The reader is total: a file that is missing or not JSON gives every value its default (empty) with
/// one log line; a value of the wrong type, too long, or not of its form gives that one value its
/// default with one line naming it.
struct ServiceSettings {
    struct AdUnits {
        std::string app; ///< the advertising application identifier (empty: do not initialise)
        std::string banner;
        std::string fullScreen;
        std::string rewardedVideo;
    };
    AdUnits testAds;       ///< used while `AdsManager.isTesting` is on; no application identifier
    AdUnits productionAds; ///< copied in when testing is off
    std::string leaderboard;
    std::string packageId;     ///< e.g. "com.example.game"; letters, digits, '_' and '.'
    std::string moreGamesLink; ///< an http:, https: or market: link

    /// Identifiers longer than this are refused (no real identifier comes near it).
    static constexpr std::size_t maxLength = 512;
    /// The built-in resource name.
    static constexpr const char* resource = "config/settings";

    /// Parses the text of the settings file; every problem found is appended to `problems`.
    static ServiceSettings parse(std::string_view text, std::vector<std::string>& problems);
    /// Reads the built-in resource, writing one log line per problem.
    static ServiceSettings load(platform::Engine& engine);
    /// The store page of the app: "market://details?id=" + the package identifier.
    std::string storeLink() const { return "market://details?id=" + packageId; }
};
