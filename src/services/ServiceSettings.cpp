/*
 * Turns the settings text into a ServiceSettings value without ever failing as a whole. load
 * fetches the text and logs the problems; parse checks that the root is an object and lets Reader
 * pull out each value, test it against its form and record one problem for each that is unfit. A
 * bad value stays empty while the others are still read.
 */
#include "services/ServiceSettings.h"

#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <algorithm>
#include <functional>

namespace {

constexpr const char* fileName = "assets/config/settings.json";

/// No white space, quotes or controls: an identifier goes into requests and links as it stands.
bool isIdentifier(std::string_view s) {
    // Bytes of 128 and above fail on either kind of char: they are negative where char is signed
    // and above 126 where it is not. An empty text passes.
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return c > ' ' && c < 127 && c != '"' && c != '\\'; });
}

bool isPackageId(std::string_view s) {
    // Refuses an empty text itself, although Reader::text accepts an empty value before it asks
    // this test.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.';
    });
}

// Reads single values out of a parsed settings tree. It holds references to the tree and the
// problem list, so both must outlive it.
class Reader {
public:
    Reader(const platform::Json& root, std::vector<std::string>& problems)
        : root_(root), problems_(problems) {}

    /// The text at `path` (members from the root), or "" with one problem when it is there but unfit.
    std::string text(std::initializer_list<const char*> path,
                     const std::function<bool(std::string_view)>& fits) {
        platform::Json value = root_;
        std::string name;
        for (const char* key : path) {
            // Follows one member per step and builds the dotted name for messages: ads, test,
            // banner becomes "ads.test.banner". Absence is tested only after the last step.
            value = value[key];
            name += name.empty() ? key : std::string(".") + key;
        }
        if (value.isAbsent()) {
            problems_.push_back(std::string(fileName) + ": \"" + name + "\" is missing; it stays empty");
            return {};
        }
        const auto s = value.asString();
        // The order matters: the value must be known to be text before its length is read. A text
        // of 512 characters passes and one of 513 is refused. An empty text is accepted without a
        // problem, so an identifier can be left blank on purpose.
        if (!s || s->size() > ServiceSettings::maxLength || (!s->empty() && !fits(*s))) {
            problems_.push_back(std::string(fileName) + ": \"" + name +
                                "\" is not a fitting text; it stays empty");
            return {};
        }
        return *s;
    }

    // Reads one group of ad identifiers. A missing group is reported once here instead of once for
    // each member. With withApp false the app identifier stays empty and is not reported, as the
    // test group is not expected to have one.
    ServiceSettings::AdUnits units(const char* group, bool withApp) {
        ServiceSettings::AdUnits u;
        if (!root_["ads"][group].isObject()) {
            problems_.push_back(std::string(fileName) + ": \"ads." + group +
                                "\" is missing or not an object; its identifiers stay empty");
            return u;
        }
        if (withApp) {
            u.app = text({"ads", group, "app"}, isIdentifier);
        }
        u.banner = text({"ads", group, "banner"}, isIdentifier);
        u.fullScreen = text({"ads", group, "fullScreen"}, isIdentifier);
        u.rewardedVideo = text({"ads", group, "rewardedVideo"}, isIdentifier);
        return u;
    }

private:
    const platform::Json& root_;
    std::vector<std::string>& problems_;
};

} // namespace

ServiceSettings ServiceSettings::parse(std::string_view text, std::vector<std::string>& problems) {
    ServiceSettings out;
    const platform::Json root = platform::Json::parse(text);
    // Stopping here gives one problem; going on would give five, one for each of the two ad groups
    // and one for each of the three single values.
    if (!root.isObject()) {
        problems.push_back(std::string(fileName) +
                           " is not a JSON object; every service identifier stays empty");
        return out;
    }
    Reader r(root, problems);
    out.testAds = r.units("test", false);
    out.productionAds = r.units("production", true);
    out.leaderboard = r.text({"leaderboard"}, isIdentifier);
    out.packageId = r.text({"packageId"}, isPackageId);
    // The link must pass both tests: the character test keeps out spaces and quotes, and the
    // platform's own rule decides which links may be opened.
    out.moreGamesLink = r.text({"moreGamesLink"}, [](std::string_view s) {
        return isIdentifier(s) && platform::Links::isAllowed(s);
    });
    return out;
}

ServiceSettings ServiceSettings::load(platform::Engine& engine) {
    std::vector<std::string> problems;
    ServiceSettings out;
    // The resource is loaded by its built-in name; fileName serves only to name the file in
    // messages.
    if (const auto text = engine.resources().loadText(resource)) {
        out = parse(*text, problems);
    } else {
        problems.push_back(std::string("cannot read ") + fileName + "; every service identifier stays empty");
    }
    for (const std::string& line : problems) {
        engine.log().warn("settings: " + line);
    }
    return out;
}
