#include "platform/detail/StaticGrid.h"

#include "platform/detail/PhysicsRecords.h"

#include <algorithm>
#include <box2d/b2_polygon_shape.h>
#include <cmath>

namespace platform::detail {

namespace {
// A grid of tiles needs a cell for each; a few thin or scattered boxes must not make a huge one.
constexpr std::size_t maxCells = std::size_t{1} << 16;
// Fixtures are listed without this share of a cell at their edges, so a tile lies in one cell
// despite the float error of its corners; queries take in four times as much round where they look.
constexpr float insetShare = 1e-3f;
constexpr float marginShare = 4e-3f;

constexpr int none = -1;

void unplace(ColliderRecord& record) {
    record.cells = {0, 0, none, none};
}
} // namespace

bool StaticGrid::boxOf(const ColliderRecord& record, Box& box) {
    if (record.body || !record.fixture || record.fixture->GetType() != b2Shape::e_polygon) {
        return false;
    }
    // The static body stands at the origin unturned: its shapes' vertices are world points. The
    // polygon's skin is left out, as a ray meets the polygon itself.
    const auto* shape = static_cast<const b2PolygonShape*>(record.fixture->GetShape());
    box.lo = box.hi = glm::vec2(shape->m_vertices[0].x, shape->m_vertices[0].y);
    for (int i = 1; i < shape->m_count; ++i) {
        const glm::vec2 v(shape->m_vertices[i].x, shape->m_vertices[i].y);
        box.lo = glm::min(box.lo, v);
        box.hi = glm::max(box.hi, v);
    }
    return true;
}

int StaticGrid::index(int axis, float v) const {
    const float cell = std::floor((v - origin_[axis]) / cellSize_);
    if (!(cell > 0.0f)) {
        return 0;
    }
    return static_cast<int>(std::min(cell, static_cast<float>(size_[axis] - 1)));
}

bool StaticGrid::reaches(glm::vec2 lo, glm::vec2 hi) const {
    if (empty()) {
        return false;
    }
    for (int axis = 0; axis < 2; ++axis) {
        if (hi[axis] + margin_ < edge(axis, 0) || lo[axis] - margin_ > edge(axis, size_[axis])) {
            return false;
        }
    }
    return true;
}

std::array<int, 4> StaticGrid::spanOf(const Box& box) const {
    std::array<int, 4> span{};
    for (int axis = 0; axis < 2; ++axis) {
        const float inset = std::min(inset_, (box.hi[axis] - box.lo[axis]) / 4.0f);
        span[static_cast<std::size_t>(axis)] = index(axis, box.lo[axis] + inset);
        span[static_cast<std::size_t>(axis) + 2] = index(axis, box.hi[axis] - inset);
    }
    return span;
}

void StaticGrid::add(ColliderRecord& record) {
    Box box;
    if (boxOf(record, box)) {
        stale_ = true;
    }
}

void StaticGrid::remove(ColliderRecord& record) {
    const std::array<int, 4> span = record.cells;
    unplace(record);
    if (stale_) { // the next layout leaves it out: its fixture is gone by then
        return;
    }
    for (int row = span[1]; row <= span[3]; ++row) {
        for (int col = span[0]; col <= span[2]; ++col) {
            const std::size_t s = slot(col, row);
            const auto first = entries_.begin() + starts_[s], last = entries_.begin() + starts_[s + 1];
            std::replace(first, last, &record, static_cast<ColliderRecord*>(nullptr));
            if (std::all_of(first, last, [](const ColliderRecord* r) { return r == nullptr; })) {
                full_.set(col, row, false);
            }
        }
    }
}

void StaticGrid::clear() {
    for (ColliderRecord* r : entries_) {
        if (r) {
            unplace(*r);
        }
    }
    entries_.clear();
    starts_.clear();
    cellSize_ = 0.0f;
    size_ = {0, 0};
    full_.reset(0, 0);
    stale_ = true;
}

void StaticGrid::refresh(const std::vector<std::unique_ptr<ColliderRecord>>& records) {
    if (!stale_) {
        return;
    }
    stale_ = false;
    std::vector<std::pair<ColliderRecord*, Box>> boxes;
    Box bounds{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const auto& r : records) {
        unplace(*r);
        Box box;
        if (boxOf(*r, box)) {
            boxes.emplace_back(r.get(), box);
            bounds.lo = glm::min(bounds.lo, box.lo);
            bounds.hi = glm::max(bounds.hi, box.hi);
        }
    }
    entries_.clear();
    starts_.clear();
    cellSize_ = 0.0f;
    size_ = {0, 0};
    full_.reset(0, 0);
    if (!boxes.empty()) {
        layOut(boxes, bounds);
    }
}

void StaticGrid::layOut(const std::vector<std::pair<ColliderRecord*, Box>>& boxes, const Box& bounds) {
    std::vector<float> sides;
    sides.reserve(boxes.size());
    for (const auto& [record, box] : boxes) {
        sides.push_back(std::min(box.hi.x - box.lo.x, box.hi.y - box.lo.y));
    }
    const auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
    std::nth_element(sides.begin(), middle, sides.end());
    const glm::vec2 extent = bounds.hi - bounds.lo;
    // The typical side, or larger where the fixtures spread too far for that many cells.
    float cell = std::max({*middle, std::sqrt(extent.x * extent.y / static_cast<float>(maxCells)),
                           std::max(extent.x, extent.y) / static_cast<float>(maxCells / 4), 1e-6f});
    origin_ = bounds.lo;
    for (;; cell *= 2.0f) {
        cellSize_ = cell;
        size_ = {static_cast<int>(extent.x / cell) + 1, static_cast<int>(extent.y / cell) + 1};
        if (static_cast<std::size_t>(size_[0]) * static_cast<std::size_t>(size_[1]) <= maxCells) {
            break;
        }
    }
    inset_ = insetShare * cellSize_;
    margin_ = marginShare * cellSize_;
    // Count each cell's fixtures, then fill the cells in one array.
    starts_.assign(static_cast<std::size_t>(size_[0]) * static_cast<std::size_t>(size_[1]) + 1, 0);
    for (const auto& [record, box] : boxes) {
        record->cells = spanOf(box);
        for (int row = record->cells[1]; row <= record->cells[3]; ++row) {
            for (int col = record->cells[0]; col <= record->cells[2]; ++col) {
                ++starts_[slot(col, row) + 1];
            }
        }
    }
    for (std::size_t s = 1; s < starts_.size(); ++s) {
        starts_[s] += starts_[s - 1];
    }
    entries_.assign(starts_.back(), nullptr);
    std::vector<std::uint32_t> filled(starts_.begin(), starts_.end() - 1);
    full_.reset(size_[0], size_[1]);
    for (const auto& [record, box] : boxes) {
        for (int row = record->cells[1]; row <= record->cells[3]; ++row) {
            for (int col = record->cells[0]; col <= record->cells[2]; ++col) {
                entries_[filled[slot(col, row)]++] = record;
                full_.set(col, row, true);
            }
        }
    }
}

} // namespace platform::detail
