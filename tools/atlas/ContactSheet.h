#pragma once

#include "CharGrid.h"
#include "Palette.h"

#include <string>
#include <vector>

namespace atlas {

/// A picture of every sprite, enlarged, with its name underneath, grouped by source file:
/// the quickest way to review the art.
class ContactSheet final {
public:
    struct Entry {
        std::string name;
        std::string group; ///< the source file; each group starts a new row
        const CharGrid* grid = nullptr;
    };

    ContactSheet(const Palette& palette, std::string fontPath)
        : palette_(palette), font_(std::move(fontPath)) {}

    /// Throws std::runtime_error when the font or the file cannot be used.
    void write(const std::vector<Entry>& entries, const std::string& path) const;

    static constexpr int kScale = 3;

private:
    const Palette& palette_;
    std::string font_;
};

} // namespace atlas
