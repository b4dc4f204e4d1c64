#pragma once

// Private to the platform: what a ray along an axis is tested against, without Box2D's tree.
#include "platform/detail/PhysicsState.h"

#include <box2d/b2_collision.h>
#include <glm/glm.hpp>

namespace platform::detail {

/// Calls `fn(fixture)` for each fixture of an enabled body whose broad-phase box meets the box from
/// `lo` to `hi` (the fixtures Box2D's tree holds besides the static body's), as of the last refresh
/// of the world's body boxes.
template <class Fn>
void forEachBodyFixture(const PhysicsState& state, glm::vec2 lo, glm::vec2 hi, const Fn& fn) {
    b2AABB query;
    query.lowerBound = {lo.x, lo.y};
    query.upperBound = {hi.x, hi.y};
    // Box2D keeps these boxes round the fixtures wherever the bodies were last put or stepped.
    state.bodyBoxes.forEachMeeting(query, fn);
}

/// Calls `fn(record)` for each static fixture listed in the grid cells within its margin of the box
/// from `lo` to `hi`; a fixture over several cells comes once for each.
template <class Fn> void forEachStaticNear(const StaticGrid& grid, glm::vec2 lo, glm::vec2 hi, const Fn& fn) {
    if (!grid.reaches(lo, hi)) {
        return;
    }
    const float m = grid.margin();
    const int col0 = grid.index(0, lo.x - m), col1 = grid.index(0, hi.x + m);
    const int row0 = grid.index(1, lo.y - m), row1 = grid.index(1, hi.y + m);
    for (int row = row0; row <= row1; ++row) {
        for (int col = col0; col <= col1; ++col) {
            for (ColliderRecord* r : grid.at(col, row)) {
                if (r) {
                    fn(*r);
                }
            }
        }
    }
}

} // namespace platform::detail
