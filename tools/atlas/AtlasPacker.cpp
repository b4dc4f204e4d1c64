/*
 * Lays sprites out on shelves in a fixed order, so the same set of sprites gives the same atlas
 * whatever order it arrives in.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <cmath>

namespace atlas {

int AtlasPacker::chooseWidth(const std::vector<Placement>& sizes) {
    double area = 0;
    int widest = 0;
    for (const Placement& p : sizes) {
        area += double(p.w + 2 * kGutter) * double(p.h + 2 * kGutter);
        widest = std::max(widest, p.w + 2 * kGutter);
    }
    int width = 64;
    // The 1.2 leaves room for space lost on shelves. Ten 16x16 sprites take 20x20 cells, area
    // 4000; the root of 4800 is about 69, so 64 doubles to 128.
    while (width < widest || width < std::sqrt(area * 1.2)) {
        width *= 2;
    }
    return width;
}

void AtlasPacker::pack(std::vector<Placement> sizes) {
    std::sort(sizes.begin(), sizes.end(), [](const Placement& a, const Placement& b) {
        if (a.h != b.h) {
            return a.h > b.h;
        }
        if (a.w != b.w) {
            return a.w > b.w;
        }
        return a.name < b.name;
    });
    width_ = chooseWidth(sizes);
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (Placement& p : sizes) {
        int cellW = p.w + 2 * kGutter;
        if (x + cellW > width_) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        p.x = x + kGutter;
        p.y = y + kGutter;
        x += cellW;
        shelf = std::max(shelf, p.h + 2 * kGutter);
    }
    // The last shelf is still open, so its height is added here.
    height_ = y + shelf;
    placed_ = std::move(sizes);
}

} // namespace atlas
