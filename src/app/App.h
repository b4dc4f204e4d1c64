#pragma once

#include "app/AppOptions.h"

#include <memory>

namespace platform {
class Engine;
}

/// Boots the engine with the game's scenes and drives the frame loop for the command line.
class App final {
public:
    App(AppOptions options, const char* argv0);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    /// The process exit status: 0, or non-zero with the reason on stderr.
    int run();
    /// Ends the process with `status` once every store is flushed and closed and the window is gone,
    /// leaving the rest of the engine's memory to the process's end: freeing it piece by piece would
    /// only hold the exit. Builds that check for leaks tear everything down instead.
    [[noreturn]] void exitProcess(int status);

private:
    AppOptions options_;
    std::string argv0_;
    std::unique_ptr<platform::Engine> engine_;
};
