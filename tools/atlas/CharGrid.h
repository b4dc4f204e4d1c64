#pragma once

#include <string>
#include <vector>

namespace atlas {

/// A sprite as palette characters, row by row from the top; '.' is transparent.
/// Derived sprites are built by transforming grids, so colours are only looked up at the end.
class CharGrid final {
public:
    CharGrid() = default;
    CharGrid(int width, int height, char fill = '.');

    int width() const { return width_; }
    int height() const { return height_; }
    char at(int x, int y) const { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
    void set(int x, int y, char c) { cells_[static_cast<std::size_t>(y * width_ + x)] = c; }

    /// Adds one row; every row of a grid must be as wide as the first.
    /// Returns false when the row's width does not match.
    bool appendRow(const std::string& row);

    /// Turned a quarter turn clockwise.
    CharGrid rotated90() const;
    CharGrid flippedX() const;
    CharGrid flippedY() const;
    /// Moved by (dx, dy), wrapping round the edges (for scrolling animation frames).
    CharGrid shifted(int dx, int dy) const;
    /// This grid beside its mirror image: twice as wide (one column less with `shareCentre`).
    CharGrid mirroredRight(bool shareCentre) const;
    /// This grid above its mirror image: twice as tall (one row less with `shareCentre`).
    CharGrid mirroredDown(bool shareCentre) const;
    /// Every character `from[i]` becomes `to[i]`.
    CharGrid mapped(const std::string& from, const std::string& to) const;
    /// Draws the opaque cells of `top` over this grid with its top-left at (x, y).
    /// Returns false when `top` does not fit inside.
    bool overlay(const CharGrid& top, int x, int y);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<char> cells_;
};

} // namespace atlas
