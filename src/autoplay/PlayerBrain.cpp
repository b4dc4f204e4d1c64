#include "autoplay/PlayerBrain.h"

#include <cmath>
#include <limits>

namespace autoplay {

namespace {

constexpr float tile = BattleView::tile;
// Plans are made again this often (frames): enemies move a cell in about ten.
constexpr int replanFrames = 4;
// How far a shot is worth lining up for, in cells.
constexpr int fireRange = 40;
// A tank is in a shot's lane when its centre is this near the lane's middle, world units.
constexpr float laneHalf = 0.22f;
// Cells round the base's centre that hold its ring of brick: never shot at by the player.
constexpr float ringReach = 0.75f;
// An enemy's distance to the base (cells) counts this much against hunting it.
constexpr float baseWeight = 2.5f;
// Each brick between a firing place and its enemy, in steps: it takes a shot first.
constexpr int brickLineCost = 3;
// An enemy whose centre is this near the base's column or row (world units) sees the base.
constexpr float threatBand = 0.4f;
// Steps a firing place in front of the enemy's gun counts extra.
constexpr int seenCost = 25;
// Steps an enemy that sees the base counts less: it is hunted first, wherever it is.
constexpr float threatBonus = 160.0f;
// Closer than this (cells) the enemy fires back before the tank has turned.
constexpr int minRange = 3;
// A power-up is worth this many steps of detour.
constexpr int itemBonus = 40;
// A shot closer than this (seconds) is dodged or met.
constexpr float dangerSeconds = 0.6f;
constexpr float dangerHalf = 0.32f;
// With the key held and no progress for this long (frames) the tank is stuck on something.
constexpr int stuckLimit = 45;
constexpr int escapeLength = 20;
// The item keys.
constexpr int itemShield = 1, itemTimer = 2, itemArmour = 3, itemStar = 4, itemTank = 5, itemGrenade = 6;
// Shots flying at the base at once that make it "under fire".
constexpr int siegeShots = 3;
// Seconds between two items, so one answer is seen working before the next.
constexpr float itemPause = 1.5f;
// The star is taken this long after the start, once the tank is on the map.
constexpr float starAfter = 2.0f;
// So many enemies this near (world units) the tank or the base call for the timer or the grenade.
constexpr int crowdSize = 4;
constexpr float crowdReach = 2.4f;

glm::vec2 vectorOf(Steer s) {
    switch (s) {
    case Steer::Up:
        return {0.0f, 1.0f};
    case Steer::Down:
        return {0.0f, -1.0f};
    case Steer::Left:
        return {-1.0f, 0.0f};
    case Steer::Right:
        return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

Steer steerAlong(glm::vec2 d) {
    if (std::fabs(d.x) > std::fabs(d.y)) {
        return d.x > 0.0f ? Steer::Right : Steer::Left;
    }
    return d.y > 0.0f ? Steer::Up : Steer::Down;
}

// An enemy in the base's column or row sees it down a clear line and fires at it ten times a
// second: it is hunted before anything else.
bool threatensBase(const BattleView& view, glm::vec2 p) {
    return view.base &&
           (std::fabs(p.x - view.base->x) < threatBand || std::fabs(p.y - view.base->y) < threatBand);
}

bool nearBase(const BattleView& view, glm::vec2 p) {
    return view.base && std::fabs(p.x - view.base->x) < ringReach &&
           std::fabs(p.y - view.base->y) < ringReach;
}

// Whether a shot can fly through the cell: rock stops it unless the tank breaks rock.
bool stopsShot(const BattleView& view, Cell c) {
    return c == Cell::Frame || c == Cell::Base || (c == Cell::Rock && !view.player.breaksRock);
}

} // namespace

Controls PlayerBrain::decide(const BattleView& view) {
    ++turn_;
    if (!view.player.present || view.over) {
        framesSincePlan_ = 1 << 20;
        return {};
    }
    if (++framesSincePlan_ >= replanFrames) {
        planner_.plan(view);
        goal_ = chooseGoal(view);
        framesSincePlan_ = 0;
    }
    std::optional<Steer> steer = steerTo(view, goal_);
    if (const std::optional<Steer> away = dodge(view)) {
        steer = away;
    }
    steer = unstick(view, steer);
    Controls c;
    c.steer = steer;
    c.fire = shouldFire(view);
    c.item = chooseItem(view);
    return c;
}

PlayerBrain::Goal PlayerBrain::chooseGoal(const BattleView& view) const {
    Goal best{planner_.start(), std::nullopt};
    int bestScore = std::numeric_limits<int>::max();
    for (const EnemyView& e : view.enemies) {
        addFiringPlaces(view, e, best, bestScore);
    }
    if (view.item) {
        const PathPlanner::Node n = planner_.nearest(*view.item);
        const int c = planner_.cost(n);
        if (c != PathPlanner::unreachable && c - itemBonus < bestScore) {
            bestScore = c - itemBonus;
            best = {n, std::nullopt};
        }
    }
    if (bestScore == std::numeric_limits<int>::max() && view.base) {
        // Nothing to hunt: wait a few cells in front of the base, where the enemies come.
        const glm::vec2 guard = *view.base + glm::vec2(0.0f, 5.0f * tile);
        const PathPlanner::Node n = planner_.nearest(guard);
        if (planner_.cost(n) != PathPlanner::unreachable) {
            best = {n, std::nullopt};
        }
    }
    return best;
}

// Every place in line with `enemy`, along its column and its row out to where a shot would stop,
// scored by the way there, the bricks between and how far the enemy is from the base.
void PlayerBrain::addFiringPlaces(const BattleView& view, const EnemyView& enemy, Goal& best,
                                  int& bestScore) const {
    float urgency = view.base ? glm::length(enemy.position - *view.base) / tile * baseWeight : 0.0f;
    if (threatensBase(view, enemy.position)) {
        urgency -= threatBonus;
    }
    const PathPlanner::Node at = planner_.nearest(enemy.position);
    constexpr int di[] = {1, -1, 0, 0};
    constexpr int dj[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
        int bricks = 0;
        for (int s = 1; s <= fireRange; ++s) {
            const PathPlanner::Node n{at.i + di[k] * s, at.j + dj[k] * s};
            if (!planner_.contains(n)) {
                break;
            }
            const glm::vec2 p = planner_.position(n);
            const Cell c = view.at(view.colOf(p.x), view.rowOf(p.y));
            if (stopsShot(view, c) || nearBase(view, p)) {
                break;
            }
            bricks += c == Cell::Brick || c == Cell::Rock;
            const int way = planner_.cost(n);
            // Too close is no good: the enemy fires back before the tank has turned.
            if (way == PathPlanner::unreachable || s < minRange) {
                continue;
            }
            // A place the enemy looks at is a place it fires at: from behind or the side is better.
            const bool seen = !enemy.frozen && glm::dot(enemy.facing, glm::vec2(di[k], -dj[k])) > 0.5f;
            const int score =
                way + bricks * brickLineCost + s / 4 + static_cast<int>(urgency) + (seen ? seenCost : 0);
            if (score < bestScore) {
                bestScore = score;
                best = {n, enemy.position};
            }
        }
    }
}

std::optional<Steer> PlayerBrain::steerTo(const BattleView& view, const Goal& goal) const {
    if (goal.node == planner_.start()) {
        if (!goal.faceToward) {
            return std::nullopt;
        }
        // There: turn to the enemy. A turn is a step toward it, which keeps the tank in line.
        const Steer face = steerAlong(*goal.faceToward - view.player.stepEnd);
        return vectorOf(face) == view.player.facing ? std::nullopt : std::optional<Steer>(face);
    }
    const std::optional<PathPlanner::Node> next = planner_.firstStep(goal.node);
    if (!next) {
        return std::nullopt;
    }
    return steerAlong(planner_.position(*next) - planner_.position(planner_.start()));
}

// A person keeps the fire button down: a shot ahead breaks bricks, meets enemy shots and finds
// tanks coming into line. Only a lane that runs into the base's own ring first is held back.
bool PlayerBrain::shouldFire(const BattleView& view) const {
    const glm::vec2 from = view.player.position;
    const glm::vec2 dir = view.player.facing;
    for (int s = 0; s <= fireRange; ++s) {
        const glm::vec2 p = from + dir * (static_cast<float>(s) * tile + 0.2f);
        if (nearBase(view, p)) {
            return false;
        }
        if (stopsShot(view, view.at(view.colOf(p.x), view.rowOf(p.y)))) {
            return true;
        }
    }
    return true;
}

std::optional<Steer> PlayerBrain::dodge(const BattleView& view) const {
    if (view.player.shielded) {
        return std::nullopt;
    }
    const glm::vec2 me = view.player.position;
    for (const ShotView& shot : view.shots) {
        const float speed2 = glm::dot(shot.velocity, shot.velocity);
        if (speed2 < 0.01f) {
            continue;
        }
        const glm::vec2 r = me - shot.position;
        const float t = glm::dot(r, shot.velocity) / speed2;
        if (t <= 0.0f || t > dangerSeconds) {
            continue;
        }
        const glm::vec2 lane = glm::normalize(shot.velocity);
        const float across = r.x * lane.y - r.y * lane.x;
        if (std::fabs(across) > dangerHalf) {
            continue;
        }
        // Head-on, the shot is met by one of our own.
        if (glm::dot(view.player.facing, lane) < -0.9f && view.player.readyToFire) {
            return std::nullopt;
        }
        const glm::vec2 side{lane.y, -lane.x};
        const glm::vec2 first = across >= 0.0f ? -side : side;
        for (const glm::vec2 way : {first, -first}) {
            const PathPlanner::Node n = planner_.nearest(view.player.stepEnd + way * tile);
            if (planner_.open(n) && !(n == planner_.start())) {
                return steerAlong(way);
            }
        }
    }
    return std::nullopt;
}

// A tank held against something it cannot pass (another tank, a wall the view missed) backs off a
// few steps in a direction of its own before it plans again.
std::optional<Steer> PlayerBrain::unstick(const BattleView& view, std::optional<Steer> steer) {
    if (escapeFrames_ > 0) {
        --escapeFrames_;
        return escape_;
    }
    const bool moved = glm::length(view.player.position - lastPosition_) > 0.001f;
    lastPosition_ = view.player.position;
    stuckFrames_ = steer && !moved ? stuckFrames_ + 1 : 0;
    if (stuckFrames_ < stuckLimit) {
        return steer;
    }
    stuckFrames_ = 0;
    escapeFrames_ = escapeLength;
    constexpr Steer all[] = {Steer::Left, Steer::Up, Steer::Right, Steer::Down};
    escape_ = all[turn_ % 4];
    if (escape_ == steer) {
        escape_ = all[(turn_ + 1) % 4];
    }
    return escape_;
}

int PlayerBrain::chooseItem(const BattleView& view) {
    if (!startSeconds_) {
        startSeconds_ = view.seconds;
    }
    const float now = view.seconds - *startSeconds_;
    if (now - lastItemSeconds_ < itemPause) {
        return 0;
    }
    int pick = 0;
    const int siege = shotsAtBase(view);
    if (now > starAfter && !used_[itemStar]) {
        pick = itemStar;
    } else if (view.lives <= 1 && !used_[itemTank]) {
        pick = itemTank;
    } else if (siege >= siegeShots) {
        for (int item : {itemArmour, itemGrenade, itemTimer}) {
            if (!used_[item]) {
                pick = item;
                break;
            }
        }
    } else if (!view.player.shielded && shotAboutToHit(view) && !used_[itemShield]) {
        pick = itemShield;
    } else if (crowd(view) >= crowdSize) {
        pick = !used_[itemTimer] ? itemTimer : !used_[itemGrenade] ? itemGrenade : 0;
    }
    if (pick != 0) {
        used_[pick] = true;
        lastItemSeconds_ = now;
    }
    return pick;
}

// Enemies close to the tank or to the base.
int PlayerBrain::crowd(const BattleView& view) const {
    int n = 0;
    for (const EnemyView& e : view.enemies) {
        const bool nearTank = glm::length(e.position - view.player.position) < crowdReach;
        const bool nearHome = view.base && glm::length(e.position - *view.base) < crowdReach;
        n += !e.frozen && (nearTank || nearHome);
    }
    return n;
}

int PlayerBrain::shotsAtBase(const BattleView& view) const {
    if (!view.base) {
        return 0;
    }
    int n = 0;
    for (const ShotView& shot : view.shots) {
        const glm::vec2 r = *view.base - shot.position;
        const float speed = glm::length(shot.velocity);
        if (speed < 0.1f || glm::dot(r, shot.velocity) <= 0.0f) {
            continue;
        }
        const glm::vec2 lane = shot.velocity / speed;
        n += std::fabs(r.x * lane.y - r.y * lane.x) < threatBand;
    }
    return n;
}

bool PlayerBrain::shotAboutToHit(const BattleView& view) const {
    const glm::vec2 me = view.player.position;
    for (const ShotView& shot : view.shots) {
        const float speed2 = glm::dot(shot.velocity, shot.velocity);
        if (speed2 < 0.01f) {
            continue;
        }
        const glm::vec2 r = me - shot.position;
        const float t = glm::dot(r, shot.velocity) / speed2;
        const glm::vec2 lane = glm::normalize(shot.velocity);
        if (t > 0.0f && t < 0.15f && std::fabs(r.x * lane.y - r.y * lane.x) < dangerHalf) {
            return true;
        }
    }
    return false;
}

} // namespace autoplay
