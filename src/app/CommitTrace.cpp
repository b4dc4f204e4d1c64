#include "app/CommitTrace.h"

#include "platform/Prefs.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <iostream>

void traceCommitsWhenAsked(platform::Prefs& prefs) {
    if (!std::getenv("BRICKFORT_TRACE_PREFS")) {
        return;
    }
    prefs.setCommitListener([](std::string_view key, const platform::PrefValue& value) {
        nlohmann::json line = nlohmann::json::array({key});
        std::visit([&](const auto& v) { line.push_back(v); }, value);
        // std::endl: the line must be out before a kill can come.
        std::cerr << "prefs-commit " << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                  << std::endl;
    });
}
