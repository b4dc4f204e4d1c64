#pragma once

// Private to the platform: the shared static body's fixtures by the cells of a uniform grid.
#include "platform/detail/CellBits.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace platform::detail {

struct ColliderRecord;

/// Where the static fixtures lie, cell by cell, so that a ray along an axis meets only the fixtures of
/// the cells it crosses instead of walking Box2D's tree over every tile of the map. A fixture is
/// listed in every cell its box covers but for a sliver at its edges (`margin` is wider than that
/// sliver), so a tile lies in its own cell alone; a query that takes in the cells within `margin` of
/// where it looks reaches every fixture that can lie there. The grid is laid out from the fixtures
/// themselves (its cell is their typical side) when first asked after one came; fixtures that go
/// leave their cells at once (an empty place, skipped). The lists are kept in one array, a few bytes
/// a cell, so a map's grid costs about as much memory as its tiles' records.
class StaticGrid final {
public:
    /// A fixture of the static body came or went (its record's fixture is already made or not yet gone).
    void add(ColliderRecord& record);
    void remove(ColliderRecord& record);
    /// Forgets every fixture (the static body is being remade).
    void clear();
    /// Lays the grid out again from `records` if a fixture came since it was last laid out.
    void refresh(const std::vector<std::unique_ptr<ColliderRecord>>& records);

    bool empty() const { return cellSize_ <= 0.0f; }
    /// Whether the box from `lo` to `hi` (widened by the margin) meets the grid at all.
    bool reaches(glm::vec2 lo, glm::vec2 hi) const;
    float margin() const { return margin_; }
    /// Number of cells along an axis (0: x, 1: y).
    int count(int axis) const { return size_[axis]; }
    /// The cell holding coordinate `v` along `axis`, clamped to the grid.
    int index(int axis, float v) const;
    /// The low edge of cell `i` along `axis`.
    float edge(int axis, int i) const { return origin_[axis] + static_cast<float>(i) * cellSize_; }
    /// The place of the cell at index `i` along `axis` and `j` across it, and how far apart the
    /// places of neighbours along an axis are (cells are kept row by row).
    std::ptrdiff_t slotAlong(int axis, int i, int j) const {
        return static_cast<std::ptrdiff_t>(axis == 0 ? slot(i, j) : slot(j, i));
    }
    std::ptrdiff_t stride(int axis) const { return axis == 0 ? 1 : static_cast<std::ptrdiff_t>(size_[0]); }
    /// Fixtures listed in the cell at `slot`, or at column `col`, row `row`; null where one went.
    std::span<ColliderRecord* const> cell(std::ptrdiff_t slot) const {
        const auto s = static_cast<std::size_t>(slot);
        return {entries_.data() + starts_[s], entries_.data() + starts_[s + 1]};
    }
    std::span<ColliderRecord* const> at(int col, int row) const {
        return cell(static_cast<std::ptrdiff_t>(slot(col, row)));
    }
    /// The first cell from index `from` on along `axis` (stepping by `step`) in lane `lane` across
    /// it that lists a fixture; -1 or the count along the axis when none does.
    int nextFull(int axis, int lane, int from, int step) const { return full_.next(axis, lane, from, step); }

private:
    struct Box {
        glm::vec2 lo;
        glm::vec2 hi;
    };
    std::size_t slot(int col, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(size_[0]) +
               static_cast<std::size_t>(col);
    }
    static bool boxOf(const ColliderRecord& record, Box& box);
    /// The cells a box is listed in: first and last column and row.
    std::array<int, 4> spanOf(const Box& box) const;
    void layOut(const std::vector<std::pair<ColliderRecord*, Box>>& boxes, const Box& bounds);

    glm::vec2 origin_{0.0f};
    std::array<int, 2> size_{0, 0};
    float cellSize_ = 0.0f;
    float inset_ = 0.0f;
    float margin_ = 0.0f;
    bool stale_ = false;
    /// Cell `s` lists entries_[starts_[s]] up to entries_[starts_[s + 1]].
    std::vector<std::uint32_t> starts_;
    std::vector<ColliderRecord*> entries_;
    /// The cells listing a fixture still there.
    CellBits full_;
};

} // namespace platform::detail
