/*
 * Parses the command line, then either returns its exit status or runs the game.
 */
#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
    ParsedOptions parsed = parseCommandLine(argc, argv);
    if (parsed.exitNow) {
        return *parsed.exitNow;
    }
    App app(std::move(parsed.options), argc > 0 ? argv[0] : nullptr);
    app.exitProcess(app.run());
}
