// The command line: the input's NUL-separated words are the arguments. Whatever they are, the parse
// either stops the run with a status and a message, or gives options inside their ranges.

#include "app/AppOptions.h"
#include "app/ScriptParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"brickfort"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(std::move(word));
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    std::ostringstream out, err;
    const ParsedOptions parsed = parseCommandLine(static_cast<int>(words.size()), argv.data(), out, err);
    if (parsed.exitNow) {
        require(*parsed.exitNow == 0 || !err.str().empty());
        return 0;
    }
    const AppOptions& o = parsed.options;
    require(o.frames >= -1 && o.frames <= ScriptParser::maxFrame);
    require(o.windowWidth >= 320 && o.windowWidth <= 16384 && o.windowHeight >= 240 &&
            o.windowHeight <= 16384);
    require(!o.level || (*o.level >= 1 && *o.level <= 95));
    require(o.difficulty == "easy" || o.difficulty == "normal" || o.difficulty == "hard");
    return 0;
}
