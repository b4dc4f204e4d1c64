#pragma once

#include "autoplay/BattleView.h"
#include "autoplay/Controls.h"
#include "autoplay/PathPlanner.h"

#include <cstdint>

namespace autoplay {

/// The computer player's decisions, one frame at a time, from what a person sees (`BattleView`) to
/// what a person holds (`Controls`). It hunts the enemy tank it reaches soonest, the ones nearest the
/// base first, lines up with it and fires; picks up a power-up lying near; steps out of the way of
/// a shot it cannot meet head-on; never fires toward its own base; and spends the stored power-ups
/// where they count (the base's armour when the base is under fire, the grenade and the timer when
/// it stays under fire, the shield when a shot cannot be avoided, the extra tank on the last
/// life). Knows nothing of the engine.
class PlayerBrain final {
public:
    Controls decide(const BattleView& view);

private:
    struct Goal {
        PathPlanner::Node node;
        std::optional<glm::vec2> faceToward; ///< an enemy to turn to once there
    };
    Goal chooseGoal(const BattleView& view) const;
    void addFiringPlaces(const BattleView& view, const EnemyView& enemy, Goal& best, int& bestScore) const;
    std::optional<Steer> steerTo(const BattleView& view, const Goal& goal) const;
    bool shouldFire(const BattleView& view) const;
    std::optional<Steer> dodge(const BattleView& view) const;
    std::optional<Steer> unstick(const BattleView& view, std::optional<Steer> steer);
    int chooseItem(const BattleView& view);
    int shotsAtBase(const BattleView& view) const;
    int crowd(const BattleView& view) const;
    bool shotAboutToHit(const BattleView& view) const;

    PathPlanner planner_;
    int framesSincePlan_ = 1 << 20;
    Goal goal_;
    glm::vec2 lastPosition_{0.0f};
    int stuckFrames_ = 0;
    int escapeFrames_ = 0;
    std::optional<Steer> escape_;
    std::uint32_t turn_ = 0;
    std::optional<float> startSeconds_;
    float lastItemSeconds_ = -100.0f;
    bool used_[7] = {};
};

} // namespace autoplay
