/*
 * Stores a grid's open cells as bits by row and by column, and scans a line a word at a time for
 * the next stop of a straight move. Set keeps both copies in step, so vertical moves use the same
 * scans as horizontal ones.
 */
#include "platform/pathfinding/cell_bits.h"

#include <bit>

namespace platform {

namespace {

constexpr std::uint64_t ALL = ~std::uint64_t{0};

int WordsFor(int bits) {
    // Rounds up: 64 bits need one word, 65 need two.
    return (bits + 63) / 64;
}

std::size_t WordOf(int index) {
    return static_cast<std::size_t>(index >> 6);
}
int BitOf(int index) {
    return index & 63;
}

}  // namespace

void CellBits::Reset(int columns, int rows) {
    rowLineWords = WordsFor(columns);
    columnLineWords = WordsFor(rows);
    // The two extra words per line are the zero padding that lets a scan read words -1 and
    // lineWords.
    rowWords.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(rowLineWords + 2), 0);
    columnWords.assign(
        static_cast<std::size_t>(columns) * static_cast<std::size_t>(columnLineWords + 2), 0);
}

void CellBits::Set(int column, int row, bool open) {
    std::uint64_t& r = rowWords[LineOffset(row, rowLineWords) + WordOf(column)];
    std::uint64_t& c = columnWords[LineOffset(column, columnLineWords) + WordOf(row)];
    const std::uint64_t rowBit = std::uint64_t{1} << BitOf(column);
    const std::uint64_t columnBit = std::uint64_t{1} << BitOf(row);
    if (open) {
        r |= rowBit;
        c |= columnBit;
    } else {
        r &= ~rowBit;
        c &= ~columnBit;
    }
}

// Bit i of `forced` is set when a side line is open at i but blocked at i - 1.
LineStop ScanForward(const std::uint64_t* line, const std::uint64_t* sideA,
                     const std::uint64_t* sideB, int from) {
    const int first = from + 1;
    auto k = static_cast<std::ptrdiff_t>(WordOf(first));
    // Hides the cells before the first one to test; the following words are scanned whole.
    std::uint64_t mask = ALL << BitOf(first);
    for (;; ++k, mask = ALL) {
        const std::uint64_t a = sideA[k];
        const std::uint64_t b = sideB[k];
        // Shifts each cell's state onto its successor, with bit 63 of the previous word carried
        // into bit 0. If only cells 4 and 5 of a side are open, `forced` has just bit 4, so a scan
        // from 2 along an open line stops at 4.
        const std::uint64_t aBehind = (a << 1) | (sideA[k - 1] >> 63);
        const std::uint64_t bBehind = (b << 1) | (sideB[k - 1] >> 63);
        const std::uint64_t forced = (a & ~aBehind) | (b & ~bBehind);
        const std::uint64_t events = (~line[k] | forced) & mask;
        if (events != 0) {
            const int bit = std::countr_zero(events);
            // The flag is read from the line itself, so a cell that is both blocked and beside an
            // opening counts as blocked.
            return {static_cast<int>(k) * 64 + bit, ((line[k] >> bit) & 1) == 0};
        }
    }
}

// The mirror image: bit i of `forced` is set when a side line is open at i but blocked at i + 1.
LineStop ScanBackward(const std::uint64_t* line, const std::uint64_t* sideA,
                      const std::uint64_t* sideB, int from) {
    const int first = from - 1;
    auto k = static_cast<std::ptrdiff_t>(WordOf(first));
    // Keeps bits 0 up to the first cell: for bit 5 the shift is 58, which leaves six bits.
    std::uint64_t mask = ALL >> (63 - BitOf(first));
    for (;; --k, mask = ALL) {
        const std::uint64_t a = sideA[k];
        const std::uint64_t b = sideB[k];
        const std::uint64_t aBehind = (a >> 1) | (sideA[k + 1] << 63);
        const std::uint64_t bBehind = (b >> 1) | (sideB[k + 1] << 63);
        const std::uint64_t forced = (a & ~aBehind) | (b & ~bBehind);
        const std::uint64_t events = (~line[k] | forced) & mask;
        if (events != 0) {
            // The highest set bit is the nearest one when moving backward.
            const int bit = 63 - std::countl_zero(events);
            return {static_cast<int>(k) * 64 + bit, ((line[k] >> bit) & 1) == 0};
        }
    }
}

}  // namespace platform
