#include "autoplay/PlayerBrain.h"

#include <cmath>
#include <limits>
#include <optional>

namespace autoplay {

namespace {

constexpr float tile = BattleView::tile;
// Plans are made again this often (frames): enemies move a cell in about ten.
constexpr int replanFrames = 4;
// How far a shot is worth lining up for, in cells.
constexpr int fireRange = 40;
// How far the player's shot flies before it goes (2.5 s at 9 units a second), in cells: a lane is
// checked for the base over all of it.
constexpr int shotReach = 96;
// Cells round the base's centre that hold its ring: never shot at by the player.
constexpr float ringReach = 0.75f;
// An enemy's distance to the base (cells) counts this much against hunting it.
constexpr float baseWeight = 2.5f;
// Each brick between a firing place and its enemy, in steps: it takes a shot first.
constexpr int brickLineCost = 3;
// Steps a firing place in front of the enemy's gun counts extra (twice for the rapid-firing type).
constexpr int seenCost = 25;
// An enemy on a line to the base is hunted before anything else, the more so when it faces the
// base and the less wall is left on the line.
constexpr int threatBonus = 160;
constexpr int facingBonus = 80;
constexpr int thinWallBonus = 20;
constexpr int thinWall = 4;
// A place between such an enemy and the base is worth this much: the tank takes the shots meant
// for the base and fires back down the same line.
constexpr int blockBonus = 40;
// A place behind an enemy that drives away is out of its sight for good.
constexpr int behindBonus = 6;
// From the side, a driving tank moves on while the shot flies: past this much (world units) the
// shot misses, and each further hundredth costs a step.
constexpr float missSlack = 0.16f;
constexpr float missCostPerUnit = 100.0f;
constexpr float shotSpeed = 9.0f;
// Closer than this (cells) the enemy fires back before the tank has turned.
constexpr int minRange = 3;
// A power-up is worth this many steps of detour.
constexpr int itemBonus = 60;
// The post in the base's column, above its ring, and how much a hunt must beat it by; with only a
// few enemies left on the map they are hunted down wherever they are.
constexpr float guardAbove = 1.15f;
constexpr int guardBias = 70;
constexpr int fewEnemies = 2;
constexpr int lastEnemies = 4;
constexpr int huntBias = 400;
// Waiting pays only while enemies come: after this long without a kill the guard post loses this
// much a second, and the tank goes after them (some maps keep them far away for minutes).
constexpr float patienceSeconds = 15.0f;
constexpr float impatiencePerSecond = 15.0f;
// A shot closer than this (seconds) is dodged or met.
constexpr float dangerSeconds = 0.6f;
constexpr float dangerHalf = 0.25f;
// Our shot starts ahead of the tank: an enemy shot nearer than this is past where it could meet it.
constexpr float meetGap = 0.5f;
// With the key held and no progress for this long (frames) the tank is stuck on something.
constexpr int stuckLimit = 45;
constexpr int escapeLength = 20;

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

bool nearBase(const BattleView& view, glm::vec2 p) {
    return view.base && std::fabs(p.x - view.base->x) < ringReach &&
           std::fabs(p.y - view.base->y) < ringReach;
}

// Whether a shot can fly through the cell: rock stops it unless the tank breaks rock.
bool stopsShot(const BattleView& view, Cell c) {
    return c == Cell::Frame || c == Cell::Base || c == Cell::Ring ||
           (c == Cell::Rock && !view.player.breaksRock);
}

// How a moving shot comes at a point: when it passes it (seconds from now, negative once past) and
// how far beside its lane the point is (signed: positive on the lane's right).
struct Approach {
    float seconds;
    float across;
    glm::vec2 lane;
};

std::optional<Approach> approachOf(const ShotView& shot, glm::vec2 at) {
    const float speed2 = glm::dot(shot.velocity, shot.velocity);
    if (speed2 < 0.01f) {
        return std::nullopt;
    }
    const glm::vec2 r = at - shot.position;
    const glm::vec2 lane = glm::normalize(shot.velocity);
    return Approach{glm::dot(r, shot.velocity) / speed2, r.x * lane.y - r.y * lane.x, lane};
}

} // namespace

Controls PlayerBrain::decide(const BattleView& view) {
    ++turn_;
    if (!view.player.present || view.over) {
        framesSincePlan_ = 1 << 20;
        return {};
    }
    if (view.enemiesLeft != enemiesLeft_) {
        enemiesLeft_ = view.enemiesLeft;
        lastKillSeconds_ = view.seconds;
    }
    if (++framesSincePlan_ >= replanFrames) {
        planner_.plan(view);
        threats_ = BaseWatch::threats(view);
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
    // A turn and a shot can come in the same frame: the lane of the new heading must be clear too.
    c.fire = shouldFire(view, view.player.facing) && (!steer || shouldFire(view, vectorOf(*steer)));
    ItemChooser::Moment moment;
    moment.threats = &threats_;
    moment.guarding = guarding(view);
    moment.hitComing = shotAboutToHit(view);
    c.item = items_.choose(view, moment);
    return c;
}

PlayerBrain::Goal PlayerBrain::chooseGoal(const BattleView& view) const {
    Goal best{planner_.start(), std::nullopt, false};
    int bestScore = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < view.enemies.size(); ++i) {
        addFiringPlaces(view, i, best, bestScore);
    }
    addGuardPost(view, best, bestScore);
    if (view.item) {
        const PathPlanner::Node n = planner_.nearest(*view.item);
        const int c = planner_.cost(n);
        if (c != PathPlanner::unreachable && c - itemBonus < bestScore) {
            bestScore = c - itemBonus;
            best = {n, std::nullopt, false};
        }
    }
    return best;
}

// How much hunting this enemy is worth now, in steps taken off its places' cost: the nearer the
// base the more, and most of all when it stands on a line to the base.
int PlayerBrain::urgency(const BattleView& view, std::size_t enemy) const {
    const EnemyView& e = view.enemies[enemy];
    float u = view.base ? glm::length(e.position - *view.base) / tile * baseWeight : 0.0f;
    for (const BaseThreat& t : threats_) {
        if (t.enemy == enemy && !e.frozen) {
            u -= static_cast<float>(threatBonus + (t.facing ? facingBonus : 0) +
                                    std::max(0, thinWall - t.bricks) * thinWallBonus);
        }
    }
    return static_cast<int>(u);
}

// Every place in line with the enemy, along its column and its row out to where a shot would
// stop, scored by the way there, the bricks between, the enemy's urgency and how exposed the
// place is to its gun.
void PlayerBrain::addFiringPlaces(const BattleView& view, std::size_t enemy, Goal& best,
                                  int& bestScore) const {
    const EnemyView& e = view.enemies[enemy];
    const int urge = urgency(view, enemy);
    const BaseThreat* threat = nullptr;
    for (const BaseThreat& t : threats_) {
        if (t.enemy == enemy) {
            threat = &t;
        }
    }
    const PathPlanner::Node at = planner_.nearest(e.position);
    constexpr int di[] = {1, -1, 0, 0};
    constexpr int dj[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
        const glm::vec2 out(static_cast<float>(di[k]), static_cast<float>(-dj[k]));
        const float ahead = glm::dot(e.facing, out);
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
            if (way == PathPlanner::unreachable || s < minRange) {
                continue;
            }
            int exposure = 0;
            const bool blocking = threat != nullptr && BaseWatch::blocks(view, *threat, p);
            if (blocking) {
                exposure -= blockBonus;
            } else if (!e.frozen && ahead > 0.5f) {
                // A place the enemy looks at is a place it fires at.
                exposure += e.type == 3 ? 2 * seenCost : seenCost;
            } else if (e.moving && ahead < -0.5f) {
                exposure -= behindBonus;
            } else if (e.moving && std::fabs(ahead) < 0.5f) {
                const float drift = e.speed * static_cast<float>(s) * tile / shotSpeed;
                exposure += static_cast<int>(std::max(0.0f, drift - missSlack) * missCostPerUnit);
            }
            const int score = way + bricks * brickLineCost + s / 4 + urge + exposure;
            if (score < bestScore) {
                bestScore = score;
                best = {n, e.position, blocking};
            }
        }
    }
}

// With nothing worth more, the tank waits in the base's column just above its ring, facing up
// the column, where an enemy coming down meets its fire before it sees the base.
void PlayerBrain::addGuardPost(const BattleView& view, Goal& best, int& bestScore) const {
    if (!view.base) {
        return;
    }
    const PathPlanner::Node n = planner_.nearest(*view.base + glm::vec2(0.0f, guardAbove));
    const int way = planner_.cost(n);
    if (way == PathPlanner::unreachable || nearBase(view, planner_.position(n))) {
        return;
    }
    const int onMap = static_cast<int>(view.enemies.size());
    const bool few = onMap <= fewEnemies || (view.enemiesLeft <= onMap && onMap <= lastEnemies);
    const float idle = std::max(0.0f, view.seconds - lastKillSeconds_ - patienceSeconds);
    const int score = way + (few ? huntBias : guardBias + static_cast<int>(idle * impatiencePerSecond));
    if (score < bestScore) {
        bestScore = score;
        best = {n, planner_.position(n) + glm::vec2(0.0f, 10.0f), false};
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
bool PlayerBrain::shouldFire(const BattleView& view, glm::vec2 dir) const {
    const glm::vec2 from = view.player.position;
    for (int s = 0; s <= shotReach; ++s) {
        const glm::vec2 p = from + dir * (static_cast<float>(s) * tile + 0.2f);
        const Cell c = view.at(view.colOf(p.x), view.rowOf(p.y));
        if (nearBase(view, p) || c == Cell::Ring || c == Cell::Base) {
            return false;
        }
        if (stopsShot(view, c)) {
            return true;
        }
    }
    return true;
}

// The tank stands on a line between a threat and the base: stepping aside opens the line.
bool PlayerBrain::guarding(const BattleView& view) const {
    for (const BaseThreat& t : threats_) {
        if (BaseWatch::blocks(view, t, view.player.position)) {
            return true;
        }
    }
    return false;
}

// A shot whose lane passes the place where the tank's step ends, arriving soon, is met head-on
// when the gun is ready and it is far enough for our shot to meet it, else left by a step to the
// side that clears its lane (the step in progress cannot be changed, so the danger is judged from
// where it ends).
std::optional<Steer> PlayerBrain::dodge(const BattleView& view) const {
    if (view.player.shielded) {
        return std::nullopt;
    }
    const glm::vec2 me = view.player.stepEnd;
    for (const ShotView& shot : view.shots) {
        const std::optional<Approach> a = approachOf(shot, me);
        if (!a || a->seconds <= 0.0f || a->seconds > dangerSeconds || std::fabs(a->across) > dangerHalf) {
            continue;
        }
        const glm::vec2 lane = a->lane;
        const float across = a->across;
        const float gap = glm::length(view.player.position - shot.position);
        if (glm::dot(view.player.facing, lane) < -0.9f && view.player.readyToFire && gap > meetGap) {
            return std::nullopt;
        }
        // Away from the lane's middle first: `side` points to where `across` grows.
        const glm::vec2 side{lane.y, -lane.x};
        const glm::vec2 first = across >= 0.0f ? side : -side;
        for (const glm::vec2 way : {first, -first}) {
            const float after = std::fabs(across + glm::dot(way, side) * tile);
            const PathPlanner::Node n = planner_.nearest(me + way * tile);
            if (after > dangerHalf && planner_.open(n) && !(n == planner_.start())) {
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

// A shot will reach the tank before a step aside could clear its lane.
bool PlayerBrain::shotAboutToHit(const BattleView& view) const {
    const glm::vec2 me = view.player.position;
    for (const ShotView& shot : view.shots) {
        const std::optional<Approach> a = approachOf(shot, me);
        if (!a) {
            continue;
        }
        const bool metHeadOn = glm::dot(view.player.facing, a->lane) < -0.9f && view.player.readyToFire;
        if (a->seconds > 0.0f && a->seconds < 0.15f && std::fabs(a->across) < dangerHalf && !metHeadOn) {
            return true;
        }
    }
    return false;
}

} // namespace autoplay
