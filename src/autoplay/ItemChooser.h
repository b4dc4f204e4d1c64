#pragma once

#include "autoplay/BaseWatch.h"
#include "autoplay/BattleView.h"

#include <array>
#include <optional>
#include <vector>

namespace autoplay {

/// When to spend the stored power-ups, each where it pays most: the star and the extra tank at
/// once (they last a life, or for good); the base's armour when a line to the base is nearly shot
/// through and the tank cannot stop it in time; the grenade when the map is as full as it gets;
/// the timer when many tanks close in or the base is under fire; the shield just before a hit.
class ItemChooser final {
public:
    /// What the brain knows of this frame beyond the view.
    struct Moment {
        const std::vector<BaseThreat>* threats = nullptr; ///< the base's lines with enemies on them
        bool guarding = false;                            ///< the tank stands between a threat and the base
        bool hitComing = false; ///< a shot will hit the tank before it can step aside
    };

    /// The item key to press now (1..6), or 0.
    int choose(const BattleView& view, const Moment& moment);

    static constexpr int shield = 1, timer = 2, armour = 3, star = 4, tank = 5, grenade = 6;

private:
    bool baseInDanger(const BattleView& view, const Moment& moment) const;
    int crowd(const BattleView& view) const;
    bool ready(int item) const { return !used_[static_cast<std::size_t>(item)]; }

    std::optional<float> startSeconds_;
    float lastSeconds_ = -100.0f;
    std::array<bool, 7> used_{};
};

} // namespace autoplay
