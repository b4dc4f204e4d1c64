/*
 * Walks the view's cells from a gun toward the base to learn whether its shots can get there and
 * how many bricks stand in between. `threats` runs `lineFrom` on the view's enemies, and `blocks`
 * later tests a point against the heading and distance stored in such a threat.
 */
#include "autoplay/BaseWatch.h"

#include <cmath>

namespace autoplay {

namespace {

constexpr float tile = BattleView::tile;
// A line is walked in half cells, so a cell is never skipped.
constexpr float walkStep = tile * 0.5f;
// A tank standing this near the line (its box's half width less a shot's) takes its shots.
constexpr float blockHalf = 0.17f;

} // namespace

// The column test accepts only guns above the base, so one below it by `seeHalf` or more has no
// line. Rock or frame ends the walk with no result, while water lets it go on.
std::optional<BaseThreat> BaseWatch::lineFrom(const BattleView& view, glm::vec2 from) {
    if (!view.base) {
        return std::nullopt;
    }
    const glm::vec2 base = *view.base;
    glm::vec2 along{0.0f};
    if (std::fabs(from.x - base.x) < seeHalf && from.y > base.y) {
        along = {0.0f, -1.0f};
    } else if (std::fabs(from.y - base.y) < seeHalf) {
        along = {from.x < base.x ? 1.0f : -1.0f, 0.0f};
    } else {
        return std::nullopt;
    }
    BaseThreat t;
    t.along = along;
    t.distance = glm::length(base - from);
    int lastCol = -1, lastRow = -1;
    for (float s = 0.0f; s < t.distance + tile; s += walkStep) {
        const glm::vec2 p = from + along * s;
        const int col = view.colOf(p.x), row = view.rowOf(p.y);
        // Half steps can land in the same cell twice; without this check one brick would count as
        // two.
        if (col == lastCol && row == lastRow) {
            continue;
        }
        lastCol = col;
        lastRow = row;
        switch (view.at(col, row)) {
        case Cell::Base:
            return t;
        case Cell::Brick:
        case Cell::Ring:
            ++t.bricks;
            break;
        case Cell::Rock:
        case Cell::Frame:
            return std::nullopt;
        case Cell::Empty:
        case Cell::Water:
            break;
        }
    }
    return std::nullopt;
}

std::vector<BaseThreat> BaseWatch::threats(const BattleView& view) {
    std::vector<BaseThreat> out;
    for (std::size_t i = 0; i < view.enemies.size(); ++i) {
        const EnemyView& e = view.enemies[i];
        if (std::optional<BaseThreat> t = lineFrom(view, e.position)) {
            t->enemy = i;
            t->facing = glm::dot(e.facing, t->along) > 0.5f;
            out.push_back(*t);
        }
    }
    return out;
}

bool BaseWatch::blocks(const BattleView& view, const BaseThreat& threat, glm::vec2 at) {
    if (!view.base || threat.enemy >= view.enemies.size()) {
        return false;
    }
    const glm::vec2 gun = view.enemies[threat.enemy].position;
    const glm::vec2 d = at - gun;
    const float ahead = glm::dot(d, threat.along);
    // The cross product with a unit heading is the distance off the line: gun (0, 3), heading (0,
    // -1) and `at` (0.1, 1) give 2 ahead and 0.1 across, which blocks.
    const float across = std::fabs(d.x * threat.along.y - d.y * threat.along.x);
    return ahead > 0.0f && ahead < threat.distance && across < blockHalf;
}

} // namespace autoplay
