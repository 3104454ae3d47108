#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/pathfinding/grid_graph.h"

namespace platform {

// Readers for the grid maps and scenario lists of the common path-finding benchmarks, used to
// check and time our searches on maps larger than the game's. Map: lines "type octile",
// "height H", "width W", "map", then H rows of W characters ('.', 'G', 'S' passable; '@', 'O',
// 'T', 'W' blocked), row 0 first. Scenarios: "version 1", then one line per query of nine
// tab-separated fields: bucket, map, width, height, start x, start y, goal x, goal y, optimal
// length.

struct GridMapFile {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> passable;  // row-major, row 0 first; 1 passable

    bool IsPassable(int x, int y) const {
        return passable[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)] != 0;
    }
};

struct GridScenario {
    int line = 0;  // line number in its file, for messages
    int mapWidth = 0;
    int mapHeight = 0;
    GridCell start;
    GridCell goal;
    double optimalLength = 0.0;
};

// Each returns false with a message naming the file, the line and the problem.
bool LoadGridMapFile(const std::filesystem::path& file, GridMapFile& map, std::string& error);
bool LoadGridScenarioFile(const std::filesystem::path& file, std::vector<GridScenario>& scenarios,
                          std::string& error);

// A graph of unit cells at the world origin in which cell (x, y) is the map's column x of row y
// (so the map appears mirrored top to bottom, which changes no route length).
GridGraph MakeGridGraph(const GridMapFile& map);

}  // namespace platform
