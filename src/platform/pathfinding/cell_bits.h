#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The walkable cells of a padded grid as bits, once by rows and once by columns, so that a
// straight jump tests 64 cells per step. Each line is stored with a zero word before and after
// it, which lets a scan read its neighbouring words without bounds checks.
class CellBits {
public:
    // All cells blocked.
    void Reset(int columns, int rows);
    void Set(int column, int row, bool open);

    const std::uint64_t* Row(int row) const { return &rowWords[LineOffset(row, rowLineWords)]; }
    const std::uint64_t* Column(int column) const {
        return &columnWords[LineOffset(column, columnLineWords)];
    }

private:
    static std::size_t LineOffset(int line, int lineWords) {
        return static_cast<std::size_t>(line) * static_cast<std::size_t>(lineWords + 2) + 1;
    }

    int rowLineWords = 0;
    int columnLineWords = 0;
    std::vector<std::uint64_t> rowWords;
    std::vector<std::uint64_t> columnWords;
};

// Where a straight move along `line` from position `from` must stop: at the first blocked cell,
// or at the first cell where a side line turns open after being blocked behind it (the move
// gains a forced neighbour there). The line must end in blocked cells both ways.
struct LineStop {
    int index;
    bool blocked;
};
LineStop ScanForward(const std::uint64_t* line, const std::uint64_t* sideA,
                     const std::uint64_t* sideB, int from);
LineStop ScanBackward(const std::uint64_t* line, const std::uint64_t* sideA,
                      const std::uint64_t* sideB, int from);

}  // namespace platform
