#pragma once

#include <string>
#include <vector>

namespace atlas {

/// Where one sprite went in the atlas.
struct Placement {
    std::string name;
    int x = 0; ///< top-left pixel of the sprite itself (its gutter lies around it)
    int y = 0;
    int w = 0;
    int h = 0;
};

/// Shelf packing: tallest sprites first, left to right in rows. Every sprite keeps a gutter of
/// `kGutter` pixels on each side, the inner pixel for its extruded edge and the outer one clear,
/// so nearest-neighbour sampling at any scale never reaches a neighbour.
class AtlasPacker final {
public:
    static constexpr int kGutter = 2;

    /// Places every sprite (w, h from `sizes`) and picks a power-of-two width that fits them.
    void pack(std::vector<Placement> sizes);

    const std::vector<Placement>& placements() const { return placed_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    static int chooseWidth(const std::vector<Placement>& sizes);

    std::vector<Placement> placed_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace atlas
