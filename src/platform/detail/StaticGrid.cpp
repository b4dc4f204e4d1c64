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

bool StaticGrid::covers(const Box& box) const {
    // A box past the edges by a float error goes to the edge's cells, as queries there do.
    for (int axis = 0; axis < 2; ++axis) {
        if (!(box.lo[axis] >= origin_[axis] - margin_) ||
            !(box.hi[axis] <= edge(axis, size_[axis]) + margin_)) {
            return false;
        }
    }
    return true;
}

void StaticGrid::place(ColliderRecord& record, const Box& box) {
    std::array<int, 4> span{};
    for (int axis = 0; axis < 2; ++axis) {
        const float inset = std::min(inset_, (box.hi[axis] - box.lo[axis]) / 4.0f);
        span[static_cast<std::size_t>(axis)] = index(axis, box.lo[axis] + inset);
        span[static_cast<std::size_t>(axis) + 2] = index(axis, box.hi[axis] - inset);
    }
    for (int row = span[1]; row <= span[3]; ++row) {
        for (int col = span[0]; col <= span[2]; ++col) {
            cells_[slot(col, row)].push_back(&record);
        }
    }
    record.cells = span;
}

void StaticGrid::add(ColliderRecord& record) {
    Box box;
    if (!boxOf(record, box)) {
        return;
    }
    if (!stale_ && !empty() && covers(box)) {
        place(record, box);
    } else {
        stale_ = true;
    }
}

void StaticGrid::remove(ColliderRecord& record) {
    const std::array<int, 4> span = record.cells;
    unplace(record);
    for (int row = span[1]; row <= span[3]; ++row) {
        for (int col = span[0]; col <= span[2]; ++col) {
            std::erase(cells_[slot(col, row)], &record);
        }
    }
}

void StaticGrid::clear() {
    for (auto& cell : cells_) {
        for (ColliderRecord* r : cell) {
            unplace(*r);
        }
        cell.clear();
    }
}

void StaticGrid::refresh(const std::vector<std::unique_ptr<ColliderRecord>>& records) {
    if (!stale_) {
        return;
    }
    stale_ = false;
    std::vector<std::pair<ColliderRecord*, Box>> boxes;
    std::vector<float> sides;
    Box bounds{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const auto& r : records) {
        unplace(*r);
        Box box;
        if (boxOf(*r, box)) {
            boxes.emplace_back(r.get(), box);
            sides.push_back(std::min(box.hi.x - box.lo.x, box.hi.y - box.lo.y));
            bounds.lo = glm::min(bounds.lo, box.lo);
            bounds.hi = glm::max(bounds.hi, box.hi);
        }
    }
    cells_.clear();
    cellSize_ = 0.0f;
    size_ = {0, 0};
    if (boxes.empty()) {
        return;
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
    cells_.resize(static_cast<std::size_t>(size_[0]) * static_cast<std::size_t>(size_[1]));
    for (const auto& [record, box] : boxes) {
        place(*record, box);
    }
}

} // namespace platform::detail
