#include "app/CommitTrace.h"

#include "platform/Prefs.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <iostream>
#include <string>

void traceCommitsWhenAsked(platform::Prefs& prefs) {
    if (!std::getenv("BRICKFORT_TRACE_PREFS")) {
        return;
    }
    prefs.setCommitListener([](std::string_view key, const platform::PrefValue& value) {
        nlohmann::json line = nlohmann::json::array({key});
        std::visit([&](const auto& v) { line.push_back(v); }, value);
        // One write of the whole line, flushed: the line must be out before a kill can come, and a kill
        // between the pieces of an unbuffered stream would leave half a line.
        const std::string text =
            "prefs-commit " + line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        std::cerr << text << std::flush;
    });
}
