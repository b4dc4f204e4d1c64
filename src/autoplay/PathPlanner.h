#pragma once

#include "autoplay/BattleView.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace autoplay {

/// The places the player's tank can stand after whole steps from where its current step ends: a
/// lattice one cell apart through that point, so a tank knocked off the cells' grid by a wall plans
/// from where it really is. Costs: one a step, more for each brick to shoot through and near enemy
/// tanks; rock (unless the tank breaks it), water, the frame and the base shut a place.
class PathPlanner final {
public:
    /// Lattice index of a place: column and row, row 0 at the top.
    struct Node {
        int i = 0;
        int j = 0;
        bool operator==(const Node&) const = default;
    };
    static constexpr int unreachable = -1;

    /// Plans every place from the player's step end in `view`.
    void plan(const BattleView& view);

    Node start() const { return start_; }
    bool contains(Node n) const { return n.i >= 0 && n.j >= 0 && n.i < width_ && n.j < height_; }
    glm::vec2 position(Node n) const;
    /// The place nearest to `p` (clamped into the lattice).
    Node nearest(glm::vec2 p) const;
    /// Cost to reach `n`, or `unreachable`.
    int cost(Node n) const;
    /// Whether the tank may stand at `n` at all.
    bool open(Node n) const;
    /// The first place on the cheapest way to `goal` (the start itself when already there).
    std::optional<Node> firstStep(Node goal) const;

    /// Half the side of the tank's box as it meets walls, world units.
    static constexpr float tankHalf = 0.19f;

private:
    int index(Node n) const { return n.j * width_ + n.i; }
    int placeCost(const BattleView& view, glm::vec2 at) const;
    static int lineCost(const BattleView& view, const EnemyView& e, glm::vec2 at);
    /// No wall between two points of one column or row (water lets shots pass).
    static bool clearLine(const BattleView& view, glm::vec2 from, glm::vec2 to);

    int width_ = 0;
    int height_ = 0;
    glm::vec2 origin_{0.0f}; ///< position of node (0, 0)
    Node start_;
    std::vector<int> placeCost_;
    std::vector<int> cost_;
    std::vector<int> from_;
};

} // namespace autoplay
