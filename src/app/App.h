#pragma once

#include "app/AppOptions.h"

/// Boots the engine with the game's scenes and drives the frame loop for the command line.
class App final {
public:
    App(AppOptions options, const char* argv0) : options_(std::move(options)), argv0_(argv0 ? argv0 : "") {}
    /// The process exit status: 0, or non-zero with the reason on stderr.
    int run();

private:
    AppOptions options_;
    std::string argv0_;
};
