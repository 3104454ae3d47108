/*
 * Checks the readers for grid maps and path-finding scenarios, then uses them to test the jump
 * point search. The small tests write their input as text into a temporary directory, load it back
 * and compare either the parsed values or the error message. The last test reads a real benchmark
 * map from outside the repository, builds a graph from it and compares route lengths with the
 * listed optima; without those files it is skipped.
 */
#include "maps/grid_benchmark_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pathfinding/jump_point_search.h"

namespace {

using platform::GridMapFile;
using platform::GridScenario;

// The benchmark maps are not ours to ship, so they stay out of the repository, in
// shared/pathbench beside the checkout (tests/platform/pathfinding -> four levels up).
const std::filesystem::path PATHBENCH_DIR = std::filesystem::path(__FILE__).parent_path() / ".." /
                                            ".." / ".." / ".." / "shared" / "pathbench";

// Writes each test's files into a fresh directory.
class GridFilesTest : public ::testing::Test {
protected:
    // mkdtemp creates the directory and writes its final name over the X characters, so it needs a
    // modifiable buffer and not a constant path. If it fails, the fatal assertion keeps the test
    // body from running.
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "soulspire-grid-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The stream is a temporary that closes at the end of its statement, so the text is written
    // out before the path is returned to a reader.
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const auto file = dir / name;
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path dir;
};

TEST_F(GridFilesTest, ReadsAMapAndItsScenarios) {
    // The first row ends in \r\n and the second in \n. The \r must not count as a cell, or that
    // row would have four cells instead of three.
    const auto mapFile = Write("small.map", "type octile\nheight 2\nwidth 3\nmap\n.@G\r\nTS.\n");
    GridMapFile map;
    std::string error;
    ASSERT_TRUE(platform::LoadGridMapFile(mapFile, map, error)) << error;
    EXPECT_EQ(map.width, 3);
    EXPECT_EQ(map.height, 2);
    // Cells are stored row by row: '.', 'G' and 'S' are passable, '@' and 'T' are not. Cell {x, y}
    // is entry y * width + x, so {0, 1} is entry 3, the 'T'.
    EXPECT_EQ(map.passable, (std::vector<std::uint8_t>{1, 0, 1, 0, 1, 1}));
    const platform::GridGraph graph = platform::MakeGridGraph(map);
    EXPECT_FALSE(graph.IsWalkable({1, 0}));
    EXPECT_FALSE(graph.IsWalkable({0, 1}));

    const auto scenFile =
        Write("small.scen", "version 1\n0\tsmall.map\t3\t2\t0\t0\t2\t1\t2.41421356\n\n");
    std::vector<GridScenario> scenarios;
    ASSERT_TRUE(platform::LoadGridScenarioFile(scenFile, scenarios, error)) << error;
    ASSERT_EQ(scenarios.size(), 1u);
    EXPECT_EQ(scenarios[0].line, 2);
    EXPECT_EQ(scenarios[0].goal, (platform::GridCell{2, 1}));
    EXPECT_DOUBLE_EQ(scenarios[0].optimalLength, 2.41421356);
}

TEST_F(GridFilesTest, MalformedFilesNameTheFileAndLine) {
    struct Case {
        const char* name;
        const char* text;
        bool isMap;
        const char* message;  // expected after "<file>:"
    };
    const std::vector<Case> cases = {
        {"bad-type.map", "type tile\nheight 1\nwidth 1\nmap\n.\n", true,
         "1: expected 'type octile'"},
        {"bad-height.map", "type octile\nheight x\nwidth 1\nmap\n.\n", true,
         "2: expected 'height N'"},
        {"short-row.map", "type octile\nheight 2\nwidth 3\nmap\n...\n..\n", true,
         "6: row has 2 cells, expected 3"},
        {"bad-cell.map", "type octile\nheight 1\nwidth 3\nmap\n.x.\n", true,
         "5: unknown cell 'x' in column 2"},
        {"missing-rows.map", "type octile\nheight 3\nwidth 1\nmap\n.\n", true,
         "5: the map ends after 1 of its 3 rows"},
        {"trailing.map", "type octile\nheight 1\nwidth 1\nmap\n.\n.\n", true,
         "6: text after the last map row"},
        {"no-version.scen", "0\tm\t1\t1\t0\t0\t0\t0\t0\n", false, "1: expected 'version 1'"},
        {"few-fields.scen", "version 1\n0\tm\t1\t1\t0\t0\t0\t0\n", false, "2: expected nine"},
        {"bad-length.scen", "version 1\n0\tm\t1\t1\t0\t0\t0\t0\tfar\n", false, "2: expected nine"},
        {"outside.scen", "version 1\n0\tm\t4\t4\t0\t0\t4\t0\t4\n", false,
         "2: start or goal lies outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Write(c.name, c.text);
        std::string error;
        GridMapFile map;
        std::vector<GridScenario> scenarios;
        const bool ok = c.isMap ? platform::LoadGridMapFile(file, map, error)
                                : platform::LoadGridScenarioFile(file, scenarios, error);
        EXPECT_FALSE(ok);
        // rfind with position 0 can match only at the start, so the message must begin with the
        // full path and line number.
        EXPECT_EQ(error.rfind(file.string() + ":" + c.message, 0), 0u) << error;
    }
    std::string error;
    GridMapFile map;
    // A file that cannot be opened has no line to name, so this message is checked apart from the
    // table.
    EXPECT_FALSE(platform::LoadGridMapFile(dir / "absent.map", map, error));
    EXPECT_NE(error.find("absent.map: cannot open the file"), std::string::npos) << error;
}

// Every seventh query of a published benchmark map (all its length buckets), each of which
// must come out at the listed optimal length.
TEST(GridBenchmarkScenarios, JumpPointSearchIsOptimalOnArena2) {
    const auto mapFile = PATHBENCH_DIR / "arena2.map";
    const auto scenFile = PATHBENCH_DIR / "arena2.map.scen";
    if (!std::filesystem::exists(mapFile) || !std::filesystem::exists(scenFile)) {
        GTEST_SKIP() << "benchmark maps not found in " << PATHBENCH_DIR.lexically_normal();
    }
    GridMapFile map;
    std::vector<GridScenario> scenarios;
    std::string error;
    ASSERT_TRUE(platform::LoadGridMapFile(mapFile, map, error)) << error;
    ASSERT_TRUE(platform::LoadGridScenarioFile(scenFile, scenarios, error)) << error;
    // Guards against a cut-off scenario file, which would quietly test fewer queries. Steps of 7
    // through 910 give 130 searches.
    ASSERT_EQ(scenarios.size(), 910u);
    const platform::GridGraph graph = platform::MakeGridGraph(map);
    // One search object and one route serve every query, so anything wrongly kept from an earlier
    // search would show up in a later one.
    platform::JumpPointSearch search;
    std::vector<platform::GridCell> route;
    for (std::size_t i = 0; i < scenarios.size(); i += 7) {
        const GridScenario& s = scenarios[i];
        ASSERT_TRUE(search.FindRoute(graph, s.start, s.goal, route)) << "line " << s.line;
        // The tolerance absorbs rounding in the listed length and in the sum of many diagonal
        // steps.
        EXPECT_NEAR(platform::RouteLength(route), s.optimalLength, 0.01) << "line " << s.line;
    }
}

}  // namespace
