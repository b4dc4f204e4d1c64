#pragma once

#include "autoplay/BattleView.h"

namespace platform {
class Scene;
}

namespace autoplay {

/// Reads a battle scene into a `BattleView` through what the game shows in public: tiles by their
/// tags and kinds, the tanks' and shots' positions and the player's tank's fields. It only reads.
class BattleReader final {
public:
    /// True when `scene` is a battle this reader understands (it has a map and the player's tank).
    static bool isBattle(const platform::Scene& scene);
    /// The view of this frame. Tiles are read again only every `tileRefresh` frames: walls change
    /// only when shot away, and a few frames late costs nothing.
    const BattleView& read(const platform::Scene& scene);

private:
    void readTiles(const platform::Scene& scene);
    void readPlayer(const platform::Scene& scene);
    void readEnemies(const platform::Scene& scene);
    void readShots(const platform::Scene& scene);
    void readItemAndBase(const platform::Scene& scene);

    static constexpr int tileRefresh = 6;
    BattleView view_;
    int framesSinceTiles_ = tileRefresh;
};

} // namespace autoplay
