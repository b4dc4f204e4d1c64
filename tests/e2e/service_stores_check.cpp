// Checks what a run left in the outside services' stores: service_stores_check DATA_DIR LEVEL.
// The level's start event and one paid-out video in analytics.sqlite3, and the level's stored score
// (above 0) as the last report in leaderboard.sqlite3. Exit status 0 when all hold.
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/sdk/EventStore.h"
#include "platform/sdk/ScoreStore.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

namespace {
int fail(const std::string& why) {
    std::cerr << "service stores: " << why << "\n";
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return fail("usage: service_stores_check DATA_DIR LEVEL");
    }
    const std::filesystem::path dir = argv[1];
    const std::string level = argv[2];
    for (const char* file : {"analytics.sqlite3", "leaderboard.sqlite3", "prefs.sqlite3"}) {
        if (!std::filesystem::exists(dir / file)) {
            return fail(std::string("no ") + file + " in " + dir.string());
        }
    }
    platform::Log log;
    log.setEcho(false);
    const auto events = platform::sdk::EventStore(dir / "analytics.sqlite3", log).all();
    const auto count = [&](const std::string& name) {
        return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
    };
    if (count("LEVEL" + level) != 1 || count("WATCHVIDEO") != 1) {
        return fail("wanted LEVEL" + level + " and WATCHVIDEO once each among " +
                    std::to_string(events.size()) + " events");
    }
    const int stored = platform::Prefs(dir / "prefs.sqlite3", log).getInt("level" + level, -1);
    const auto scores = platform::sdk::ScoreStore(dir / "leaderboard.sqlite3", log).all();
    if (scores.empty() || stored <= 0 || scores.back().score != stored) {
        return fail("the leaderboard's last report is not the level's stored score " +
                    std::to_string(stored));
    }
    std::cout << "LEVEL" << level << ", WATCHVIDEO and the score " << stored << " are in the stores\n";
    return 0;
}
