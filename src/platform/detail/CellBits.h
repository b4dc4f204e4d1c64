#pragma once

// Private to the platform: which cells of the static grid hold a fixture, as bits.
#include <array>
#include <cstdint>
#include <vector>

namespace platform::detail {

/// Which cells of a grid hold something, as bits by row and by column, so that a walk along a row
/// or a column skips the empty cells between full ones with a few word operations.
class CellBits final {
public:
    /// All cells empty, `cols` by `rows`.
    void reset(int cols, int rows);
    void set(int col, int row, bool full);
    /// The first full cell from index `from` on, stepping by `step` (+1 or -1) along `axis` (0: the
    /// columns of row `lane`, 1: the rows of column `lane`); past the end (-1, or the count) if none.
    int next(int axis, int lane, int from, int step) const;

private:
    static int wordsFor(int cells) { return (cells + bitsPerWord - 1) / bitsPerWord; }
    static constexpr int bitsPerWord = 64;

    std::array<int, 2> size_{0, 0};
    /// Row by row, the words of its columns; column by column, the words of its rows.
    std::vector<std::uint64_t> byRow_;
    std::vector<std::uint64_t> byColumn_;
};

} // namespace platform::detail
