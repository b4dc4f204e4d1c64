#pragma once

/// The campaign battle manager's three level-data readers. They use no state of the manager, only
/// `LevelHandler::jsonMapList`: `level` is the table index (level number - 1) and `i` the enemy type
/// index 0..3. A count that cannot be read, an index outside the table (the battle asks for -1 when no
/// level was ever picked) or a table not loaded yet all give 0.
struct LevelTargets final {
    static int getTargetEasy(int level, int i);
    /// 0 for every type when the level has no "Normal" member.
    static int getTargetNormal(int level, int i);
    static int getTargetHard(int level, int i);
};
