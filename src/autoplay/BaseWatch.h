#pragma once

#include "autoplay/BattleView.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace autoplay {

/// An enemy tank on one of the base's straight lines: its column above it or its row to a side.
struct BaseThreat {
    std::size_t enemy = 0; ///< index into `BattleView::enemies`
    glm::vec2 along{0.0f}; ///< unit heading from the enemy toward the base
    int bricks = 0;        ///< brick cells (the ring's among them) its shots must break first
    bool facing = false;   ///< it looks down the line now, so it fires along it
    float distance = 0.0f; ///< world units from its gun to the base's centre
};

/// Reads the base's lines of fire off a view: which enemies could shoot it, and through how much
/// brick. An enemy whose sight meets the base fires at it ten times a second, and the ring holds a
/// couple of shots, so these are the tanks to stop first.
class BaseWatch final {
public:
    /// Every enemy on a line to the base that no rock, frame or base-side rock ring shuts.
    static std::vector<BaseThreat> threats(const BattleView& view);
    /// The line from `from` to the base, if `from` lies on one; `enemy` is left 0.
    static std::optional<BaseThreat> lineFrom(const BattleView& view, glm::vec2 from);
    /// Whether `at` lies on the base's lines between `threat`'s gun and the base, close enough to
    /// the line that a tank there takes the shots meant for the base. False when `threat` names an
    /// enemy that `view` no longer holds (threats are kept from one plan to the next).
    static bool blocks(const BattleView& view, const BaseThreat& threat, glm::vec2 at);

    /// Half the width of the base's box across a line, world units: a gun this near the base's
    /// middle line sees it.
    static constexpr float seeHalf = 0.24f;
};

} // namespace autoplay
