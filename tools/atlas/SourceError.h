#pragma once

#include <stdexcept>
#include <string>

namespace atlas {

/// A fault in a sprite source, reported as "file:line: message" so an editor can jump to it.
class SourceError final : public std::runtime_error {
public:
    SourceError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message) {}
};

} // namespace atlas
