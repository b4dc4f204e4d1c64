#pragma once

#include "autoplay/BaseWatch.h"
#include "autoplay/BattleView.h"
#include "autoplay/Controls.h"
#include "autoplay/ItemChooser.h"
#include "autoplay/PathPlanner.h"

#include <cstdint>
#include <vector>

namespace autoplay {

/// The computer player's decisions, one frame at a time, from what a person sees (`BattleView`) to
/// what a person holds (`Controls`). It keeps the base first: an enemy on one of the base's lines
/// is stopped before any other, from between it and the base when it faces the base; with nothing
/// near, the tank waits in the base's column, where most sieges start. Otherwise it hunts the tank
/// it reaches soonest, from behind or the side rather than in front of its gun; takes power-ups;
/// steps out of the way of shots it cannot meet head-on; never fires toward its own base; and
/// spends the stored power-ups where they pay most (`ItemChooser`). Knows nothing of the engine.
class PlayerBrain final {
public:
    Controls decide(const BattleView& view);

private:
    struct Goal {
        PathPlanner::Node node;
        std::optional<glm::vec2> faceToward; ///< an enemy (or a line) to turn to once there
        bool blocking = false;               ///< the place stands between a threat and the base
    };
    Goal chooseGoal(const BattleView& view) const;
    void addFiringPlaces(const BattleView& view, std::size_t enemy, Goal& best, int& bestScore) const;
    void addGuardPost(const BattleView& view, Goal& best, int& bestScore) const;
    int urgency(const BattleView& view, std::size_t enemy) const;
    std::optional<Steer> steerTo(const BattleView& view, const Goal& goal) const;
    bool shouldFire(const BattleView& view, glm::vec2 dir) const;
    std::optional<Steer> dodge(const BattleView& view) const;
    std::optional<Steer> unstick(const BattleView& view, std::optional<Steer> steer);
    bool shotAboutToHit(const BattleView& view) const;
    bool guarding(const BattleView& view) const;

    PathPlanner planner_;
    ItemChooser items_;
    std::vector<BaseThreat> threats_;
    int framesSincePlan_ = 1 << 20;
    Goal goal_;
    glm::vec2 lastPosition_{0.0f};
    int stuckFrames_ = 0;
    int escapeFrames_ = 0;
    std::optional<Steer> escape_;
    std::uint32_t turn_ = 0;
    int enemiesLeft_ = -1;
    float lastKillSeconds_ = 0.0f; ///< battle time of the last kill (or the start)
};

} // namespace autoplay
