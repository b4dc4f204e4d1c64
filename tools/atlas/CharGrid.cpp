/*
 * Stores a sprite as one row-major array of characters and derives new sprites from it. The
 * transforms leave their source alone and return a new grid; only appendRow, set and overlay
 * change a grid in place.
 */
#include "CharGrid.h"

namespace atlas {

CharGrid::CharGrid(int width, int height, char fill)
    : width_(width), height_(height), cells_(static_cast<std::size_t>(width * height), fill) {}

// The first row fixes the width. A row of another width is refused before anything is stored, so
// the grid stays as it was.
bool CharGrid::appendRow(const std::string& row) {
    if (height_ == 0) {
        width_ = static_cast<int>(row.size());
    } else if (static_cast<int>(row.size()) != width_) {
        return false;
    }
    cells_.insert(cells_.end(), row.begin(), row.end());
    ++height_;
    return true;
}

// Width and height swap. In a grid 3 wide and 2 high, the top-left cell (0, 0) goes to (1, 0), the
// new top-right.
CharGrid CharGrid::rotated90() const {
    CharGrid out(height_, width_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.set(height_ - 1 - y, x, at(x, y));
        }
    }
    return out;
}

CharGrid CharGrid::flippedX() const {
    CharGrid out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.set(width_ - 1 - x, y, at(x, y));
        }
    }
    return out;
}

CharGrid CharGrid::flippedY() const {
    CharGrid out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.set(x, height_ - 1 - y, at(x, y));
        }
    }
    return out;
}

CharGrid CharGrid::shifted(int dx, int dy) const {
    CharGrid out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // The remainder of a negative number is negative in C++, so the width is added and the
            // remainder taken again: x 0, dx -1, width 8 gives -1, then 7.
            out.set(((x + dx) % width_ + width_) % width_, ((y + dy) % height_ + height_) % height_,
                    at(x, y));
        }
    }
    return out;
}

CharGrid CharGrid::mirroredRight(bool shareCentre) const {
    // With width 3 and a shared centre the result is 5 wide and column 2 is its own mirror;
    // otherwise it is 6 wide and column 2 is repeated at 3.
    int w = shareCentre ? 2 * width_ - 1 : 2 * width_;
    CharGrid out(w, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.set(x, y, at(x, y));
            out.set(w - 1 - x, y, at(x, y));
        }
    }
    return out;
}

CharGrid CharGrid::mirroredDown(bool shareCentre) const {
    int h = shareCentre ? 2 * height_ - 1 : 2 * height_;
    CharGrid out(width_, h);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.set(x, y, at(x, y));
            out.set(x, h - 1 - y, at(x, y));
        }
    }
    return out;
}

// `to` must be at least as long as `from`. Each cell is looked up once, so "ab" to "ba" swaps the
// two, and for a repeated character in `from` the first match counts.
CharGrid CharGrid::mapped(const std::string& from, const std::string& to) const {
    CharGrid out = *this;
    for (char& c : out.cells_) {
        std::size_t i = from.find(c);
        if (i != std::string::npos) {
            c = to[i];
        }
    }
    return out;
}

bool CharGrid::overlay(const CharGrid& top, int x, int y) {
    // The bounds are checked before any cell is written, so a refused overlay leaves this grid
    // unchanged.
    if (x < 0 || y < 0 || x + top.width_ > width_ || y + top.height_ > height_) {
        return false;
    }
    for (int ty = 0; ty < top.height_; ++ty) {
        for (int tx = 0; tx < top.width_; ++tx) {
            char c = top.at(tx, ty);
            if (c != '.') {
                set(x + tx, y + ty, c);
            }
        }
    }
    return true;
}

} // namespace atlas
