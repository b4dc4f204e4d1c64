/*
 * Stores the full cells of a grid twice, by row and by column, so that a search along either axis
 * reads consecutive words. set keeps both copies in step and next reads the one that fits its
 * axis. reset has to size them first, since until then set ignores every cell.
 */
#include "platform/detail/CellBits.h"

#include <bit>

namespace platform::detail {

void CellBits::reset(int cols, int rows) {
    size_ = {cols, rows};
    byRow_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(wordsFor(cols)), 0);
    byColumn_.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(wordsFor(rows)), 0);
}

void CellBits::set(int col, int row, bool full) {
    if (col < 0 || row < 0 || col >= size_[0] || row >= size_[1]) {
        return;
    }
    const auto put = [full](std::uint64_t& word, int bit) {
        const std::uint64_t mask = std::uint64_t{1} << bit;
        word = full ? word | mask : word & ~mask;
    };
    // With 80 columns a row takes two words, and column 69 is bit 5 of the second.
    put(byRow_[static_cast<std::size_t>(row * wordsFor(size_[0]) + col / bitsPerWord)], col % bitsPerWord);
    put(byColumn_[static_cast<std::size_t>(col * wordsFor(size_[1]) + row / bitsPerWord)], row % bitsPerWord);
}

int CellBits::next(int axis, int lane, int from, int step) const {
    const int count = size_[axis];
    // A start already off either end gives that end back, so a walk that has stepped out may ask
    // again.
    if (from < 0 || from >= count || lane < 0 || lane >= size_[1 - axis]) {
        return from < 0 ? -1 : count;
    }
    const int perLane = wordsFor(count);
    const std::uint64_t* words = (axis == 0 ? byRow_ : byColumn_).data() + lane * perLane;
    int w = from / bitsPerWord;
    const int bit = from % bitsPerWord;
    if (step > 0) {
        // Bits past the count are never set, so a word beyond the last full cell reads empty.
        for (std::uint64_t word = words[w] & (~std::uint64_t{0} << bit);; word = words[w]) {
            if (word != 0) {
                return w * bitsPerWord + std::countr_zero(word);
            }
            if (++w == perLane) {
                return count;
            }
        }
    }
    // Only the first word is masked, to keep bits 0 up to `bit`. Starting from 75 with cell 69
    // full, countl_zero gives 58 and the result is 64 + 63 - 58 = 69.
    for (std::uint64_t word = words[w] & (~std::uint64_t{0} >> (bitsPerWord - 1 - bit));; word = words[w]) {
        if (word != 0) {
            return w * bitsPerWord + bitsPerWord - 1 - std::countl_zero(word);
        }
        if (--w < 0) {
            return -1;
        }
    }
}

} // namespace platform::detail
