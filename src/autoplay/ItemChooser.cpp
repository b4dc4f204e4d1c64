#include "autoplay/ItemChooser.h"

#include <algorithm>

namespace autoplay {

namespace {

// Seconds between two items, so one answer is seen working before the next.
constexpr float itemPause = 1.0f;
// The star and the extra tank wait until the tank is on the map.
constexpr float settleSeconds = 1.5f;
// A line to the base with this much brick left, and a gun facing down it, is about to open.
constexpr int thinWall = 2;
// So many enemies this near (world units) the tank call for the timer.
constexpr int crowdSize = 4;
constexpr float crowdReach = 3.0f;
// The grenade takes up to ten: it waits until at least this many are on the map, or all that are
// left of the battle.
constexpr int grenadeFull = 8;
constexpr int grenadeLeast = 3;

} // namespace

int ItemChooser::choose(const BattleView& view, const Moment& moment) {
    if (!startSeconds_) {
        startSeconds_ = view.seconds;
    }
    const float now = view.seconds - *startSeconds_;
    if (now - lastSeconds_ < itemPause && !moment.hitComing) {
        return 0;
    }
    const int onMap = static_cast<int>(view.enemies.size());
    const bool danger = baseInDanger(view, moment);
    int pick = 0;
    if (moment.hitComing && !view.player.shielded && ready(shield)) {
        pick = shield;
    } else if (now > settleSeconds && ready(star)) {
        pick = star;
    } else if (now > settleSeconds && ready(tank)) {
        pick = tank;
    } else if (danger && ready(armour)) {
        pick = armour;
    } else if (ready(grenade) && onMap >= grenadeLeast &&
               (onMap >= std::min(grenadeFull, view.enemiesLeft) || (danger && !ready(armour)))) {
        pick = grenade;
    } else if (ready(timer) && (crowd(view) >= crowdSize || (danger && !ready(armour)))) {
        pick = timer;
    }
    if (pick != 0) {
        used_[static_cast<std::size_t>(pick)] = true;
        lastSeconds_ = now;
    }
    return pick;
}

// A gun faces the base down a line whose wall is nearly gone, and the tank is not in the way.
bool ItemChooser::baseInDanger(const BattleView& view, const Moment& moment) const {
    if (moment.threats == nullptr || moment.guarding) {
        return false;
    }
    // The threats are read at the last plan, a few frames back: an enemy destroyed since has left
    // the list of this frame.
    return std::ranges::any_of(*moment.threats, [&](const BaseThreat& t) {
        return t.facing && t.bricks <= thinWall && t.enemy < view.enemies.size() &&
               !view.enemies[t.enemy].frozen;
    });
}

int ItemChooser::crowd(const BattleView& view) const {
    return static_cast<int>(std::ranges::count_if(view.enemies, [&](const EnemyView& e) {
        return !e.frozen && glm::length(e.position - view.player.position) < crowdReach;
    }));
}

} // namespace autoplay
