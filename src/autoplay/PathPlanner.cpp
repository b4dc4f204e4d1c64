/*
 * Finds the cheapest ways for the tank over a lattice of places one tile apart, with Dijkstra's
 * search from the end of its current step. A call of plan lays the lattice, prices each place in
 * placeCost_, then fills cost_ with the totals and from_ with the place each was reached from. The
 * queries only read these tables, so their answers are as old as the last plan.
 */
#include "autoplay/PathPlanner.h"

#include <cmath>
#include <functional>
#include <queue>

namespace autoplay {

namespace {

// Paid on entering any place, with the other costs on top. A place with one brick costs 2 + 5 = 7,
// so two extra open steps (4) beat the brick and four (8) do not.
constexpr int stepCost = 2;
// A brick takes a shot and a short wait to clear.
constexpr int brickCost = 5;
// Driving into an enemy's box blocks both tanks for a while.
constexpr int enemyCost = 12;
constexpr float enemyReach = 0.45f;
// In front of an enemy, down its line of fire to the first wall: the nearer, the sooner its shot
// arrives. A tank that stands still (stuck, turning every tenth of a second) may face any way.
constexpr float sightHalf = 0.3f;
constexpr float sightNear = 2.0f, sightMid = 5.0f, sightFar = 9.0f;
constexpr int sightNearCost = 10, sightMidCost = 6, sightFarCost = 3;
constexpr float turnReach = 3.0f;
constexpr int turnCost = 4;
// Marks a closed place in placeCost_; real prices start at stepCost, so they cannot be mistaken
// for it.
constexpr int shut = -1;

} // namespace

glm::vec2 PathPlanner::position(Node n) const {
    return origin_ +
           glm::vec2(static_cast<float>(n.i) * BattleView::tile, -static_cast<float>(n.j) * BattleView::tile);
}

PathPlanner::Node PathPlanner::nearest(glm::vec2 p) const {
    const int i = static_cast<int>(std::lround((p.x - origin_.x) / BattleView::tile));
    const int j = static_cast<int>(std::lround((origin_.y - p.y) / BattleView::tile));
    // The inner max keeps the clamp's bounds in order while the lattice is still empty.
    return {std::clamp(i, 0, std::max(width_ - 1, 0)), std::clamp(j, 0, std::max(height_ - 1, 0))};
}

int PathPlanner::cost(Node n) const {
    return contains(n) ? cost_[static_cast<std::size_t>(index(n))] : unreachable;
}

bool PathPlanner::open(Node n) const {
    return contains(n) && placeCost_[static_cast<std::size_t>(index(n))] != shut;
}

int PathPlanner::placeCost(const BattleView& view, glm::vec2 at) const {
    int bricks = 0;
    const int c0 = view.colOf(at.x - tankHalf), c1 = view.colOf(at.x + tankHalf);
    // Rows count downward while y grows upward, so the box's top edge gives the first row.
    const int r0 = view.rowOf(at.y + tankHalf), r1 = view.rowOf(at.y - tankHalf);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            switch (view.at(c, r)) {
            case Cell::Empty:
                break;
            case Cell::Brick:
                ++bricks;
                break;
            case Cell::Rock:
                if (!view.player.breaksRock) {
                    return shut;
                }
                ++bricks;
                break;
            case Cell::Water:
            case Cell::Frame:
            case Cell::Base:
            case Cell::Ring:
                return shut;
            }
        }
    }
    int extra = bricks * brickCost;
    for (const EnemyView& e : view.enemies) {
        const glm::vec2 d = at - e.position;
        // Frozen enemies still block the way, so this applies to them too; only their line of fire
        // is left out below.
        if (std::fabs(d.x) < enemyReach && std::fabs(d.y) < enemyReach) {
            extra += enemyCost;
        }
        if (!e.frozen) {
            extra += lineCost(view, e, at);
        }
    }
    return stepCost + extra;
}

// What standing at `at` costs for being in `e`'s line of fire: crossed quickly, never waited in.
int PathPlanner::lineCost(const BattleView& view, const EnemyView& e, glm::vec2 at) {
    const glm::vec2 d = at - e.position;
    // Distance ahead of the gun, then distance to the side of its line. For an enemy at (0, 0)
    // facing (0, -1), the place (0.2, -3) has along 3 and across 0.2, which costs sightMidCost if
    // no wall is between.
    const float along = glm::dot(d, e.facing);
    const float across = std::fabs(d.x * e.facing.y - d.y * e.facing.x);
    if (along > 0.0f && across < sightHalf && along < sightFar && clearLine(view, e.position, at)) {
        return along < sightNear ? sightNearCost : along < sightMid ? sightMidCost : sightFarCost;
    }
    // Also reached when a wall covers the place from the front: no wall is checked here, only the
    // distance.
    const bool inLine = std::fabs(d.x) < sightHalf || std::fabs(d.y) < sightHalf;
    if (!e.moving && inLine && glm::length(d) < turnReach) {
        return turnCost;
    }
    return 0;
}

// No brick, rock or frame between two points of one column or row.
bool PathPlanner::clearLine(const BattleView& view, glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    // Samples lie about half a tile apart and leave out both end points. Points less than a tile
    // apart give no samples and count as clear.
    const int steps = static_cast<int>(length / (BattleView::tile * 0.5f));
    for (int k = 1; k < steps; ++k) {
        const glm::vec2 p = from + d * (static_cast<float>(k) / static_cast<float>(steps));
        const Cell c = view.at(view.colOf(p.x), view.rowOf(p.y));
        if (c != Cell::Empty && c != Cell::Water) {
            return false;
        }
    }
    return true;
}

void PathPlanner::plan(const BattleView& view) {
    const glm::vec2 anchor = view.player.stepEnd;
    const float halfW = static_cast<float>(view.width) * BattleView::tile / 2.0f;
    const float halfH = static_cast<float>(view.height) * BattleView::tile / 2.0f;
    // Column and row of the anchor on a map centred on the world's origin, clamped so that the
    // start is always a valid node.
    const int ia =
        std::clamp(static_cast<int>(std::floor((anchor.x + halfW) / BattleView::tile)), 0, view.width - 1);
    const int ja =
        std::clamp(static_cast<int>(std::floor((halfH - anchor.y) / BattleView::tile)), 0, view.height - 1);
    width_ = view.width;
    height_ = view.height;
    // Shifts the whole lattice so that node (ia, ja) falls exactly on the anchor, not on the
    // centre of its cell.
    origin_ = anchor + glm::vec2(-static_cast<float>(ia) * BattleView::tile,
                                 static_cast<float>(ja) * BattleView::tile);
    start_ = {ia, ja};
    const auto count = static_cast<std::size_t>(width_ * height_);
    placeCost_.assign(count, shut);
    for (int j = 0; j < height_; ++j) {
        for (int i = 0; i < width_; ++i) {
            placeCost_[static_cast<std::size_t>(index({i, j}))] = placeCost(view, position({i, j}));
        }
    }
    cost_.assign(count, unreachable);
    from_.assign(count, -1);
    using Entry = std::pair<int, int>; // cost, index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    // Where the tank stands is reachable even if the lattice thinks it touches a wall.
    cost_[static_cast<std::size_t>(index(start_))] = 0;
    queue.push({0, index(start_)});
    constexpr int di[] = {1, -1, 0, 0};
    constexpr int dj[] = {0, 0, 1, -1};
    while (!queue.empty()) {
        const auto [c, at] = queue.top();
        queue.pop();
        // The queue cannot lower an entry's cost, so a place is queued again when a cheaper way
        // turns up; the older, dearer entries are dropped here.
        if (c != cost_[static_cast<std::size_t>(at)]) {
            continue;
        }
        const Node n{at % width_, at / width_};
        for (int k = 0; k < 4; ++k) {
            const Node m{n.i + di[k], n.j + dj[k]};
            if (!open(m)) {
                continue;
            }
            const int next = c + placeCost_[static_cast<std::size_t>(index(m))];
            int& best = cost_[static_cast<std::size_t>(index(m))];
            // Unreachable is negative and would pass for the best cost, so it is tested first.
            if (best == unreachable || next < best) {
                best = next;
                from_[static_cast<std::size_t>(index(m))] = at;
                queue.push({next, index(m)});
            }
        }
    }
}

std::optional<PathPlanner::Node> PathPlanner::firstStep(Node goal) const {
    // Also catches a goal outside the lattice, before its index is used on from_.
    if (cost(goal) == unreachable) {
        return std::nullopt;
    }
    int at = index(goal);
    const int startAt = index(start_);
    // Walks back from the goal until the place before is the start: for start, A, B, goal it
    // returns A. A goal equal to the start skips the loop and is returned itself.
    while (at != startAt) {
        const int prev = from_[static_cast<std::size_t>(at)];
        if (prev == startAt || prev < 0) {
            break;
        }
        at = prev;
    }
    return Node{at % width_, at / width_};
}

} // namespace autoplay
