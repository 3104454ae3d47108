/*
 * Runs the level checker over good and bad level files and compares the problem lines it returns.
 * The fixture owns a test engine, whose templates go into each check and whose world shows whether
 * a refused file left entities behind. Shipped levels and stored fixtures are checked in place,
 * while the hostile cases are made at run time by editing the text of good_level.json, so their
 * search strings depend on that file's exact layout. One test starts the built program as a child
 * process instead and looks at its exit code and standard error.
 */
#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/test_engine.h"
#include "waves/level_checker.h"

namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

const std::string ASSETS = SOULSPIRE_BUILD_ASSETS;
const std::string DATA = SOULSPIRE_TEST_DATA;

// The length of the list counts too: a file that reports one problem more or fewer than listed
// fails before any text is compared.
struct BadLevel {
    std::string file;
    std::vector<std::string> problems;  // one text each problem line must contain, in order
};

// GoogleTest prints a parameter through this operator, so a failing case shows its file name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const BadLevel& c) {
    return out << c.file;
}

class LevelCheckerTest : public ::testing::Test {
protected:
    // An empty result means the level is sound; otherwise each string is one problem.
    std::vector<std::string> Check(const std::string& path) {
        return CheckLevelFile(path, game.Get().Templates());
    }
    // GoogleTest builds a new fixture object for each test, so entities or templates changed by
    // one test don't reach the next.
    TestEngine game{ASSETS};
};

TEST_F(LevelCheckerTest, EveryShippedLevelIsSoundAndListedUnderItsSceneNumber) {
    nlohmann::json list;
    std::ifstream(ASSETS + "/scenes/scenes.json") >> list;
    // The whole file name has to match, so scenes.json in the same folder is skipped. The captured
    // digits give the level number.
    const std::regex name(R"(level_(\d+)\.json)");
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(ASSETS + "/scenes")) {
        std::smatch m;
        // The match results point into this string, so it needs a name and must live as long as
        // they are read.
        const std::string file = entry.path().filename().string();
        if (!std::regex_match(file, m, name)) continue;
        ++levels;
        EXPECT_THAT(Check(entry.path().string()), ::testing::IsEmpty()) << file;
        // Level files are numbered from scene 6 on: level_0.json must be listed as scene 6 and
        // level_2.json as scene 8.
        const int scene = 6 + std::stoi(m[1]);
        bool listed = false;
        for (const auto& s : list["scenes"])
            listed = listed || (s["number"] == scene && s["file"] == file);
        EXPECT_TRUE(listed) << file << " is not scene " << scene << " in scenes.json";
    }
    // Without this floor the test would pass with nothing checked if no file name matched the
    // pattern.
    EXPECT_GE(levels, 3);
}

TEST_F(LevelCheckerTest, ASoundFixturePasses) {
    EXPECT_THAT(Check(DATA + "/good_level.json"), ::testing::IsEmpty());
}

class BadLevelFile : public LevelCheckerTest, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(BadLevelFile, EveryProblemIsReportedWithTheFileAndThePlace) {
    const std::string path = DATA + "/" + GetParam().file;
    const std::vector<std::string> problems = Check(path);
    // Stops here on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(problems.size(), GetParam().problems.size()) << ::testing::PrintToString(problems);
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_THAT(problems[i], ::testing::StartsWith(path + ": "));
        EXPECT_THAT(problems[i], HasSubstr(GetParam().problems[i]));
    }
}

// The expected texts follow the checker's order: in many_problems.json the thresholds come first,
// then the waves by index, then the roads. Reordering the checks breaks these cases even when the
// same problems are found.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BadLevelFile,
    ::testing::Values(
        BadLevel{"few_thresholds.json",
                 {"WaveManager: WaveManager.starThreshold: 2 entries; a level needs three"}},
        BadLevel{"no_wave.json", {"WaveManager: WaveManager.waves: the level has no wave"}},
        BadLevel{"weak_veteran.json",
                 {"WaveManager: WaveManager.veteranHealth: 0.5 would make the veteran challenge "
                  "weaker than the level"}},
        BadLevel{"short_road.json",
                 {"WaveManager.roads[0] (Roads/Road0): 1 waypoint(s); a road needs at least two"}},
        BadLevel{"no_road.json", {"WaveManager.roads: the level has no road"}},
        BadLevel{"no_manager.json", {"a level needs one WaveManager component"}},
        BadLevel{"no_grid.json", {"WaveManager.AStarMap: a path-finding level needs a PathGrid"}},
        BadLevel{"blocked_start.json",
                 {"roads[0] (Roads/Road0): its start (-4, 0) lies in a blocked cell",
                  "roads[0] (Roads/Road0): its goal (4, 0) lies in a blocked cell"}},
        BadLevel{"road_outside_grid.json", {"its goal (6, 0) lies outside the path grid"}},
        BadLevel{"unknown_field.json",
                 {"WaveManager.waves: [0]: enemyTypes: [0]: unknown field \"spawnRate\""}},
        // The wave problems do not stop the check: the rest of the file is still loaded and
        // checked.
        BadLevel{"many_problems.json",
                 {"starThreshold: 1 entries",
                  "waves[0].enemyTypes[0].eType: unknown enemy kind \"Dragon\"",
                  "waves[0].enemyTypes[1].maxEnemies: the number of enemies is negative (-2)",
                  "waves[0].enemyTypes[1].firstSpawnTime: the time before the first enemy is "
                  "negative (-1)",
                  "waves[1].enemyTypes[0].eType: unknown enemy kind 22",
                  "waves[1].enemyTypes[0].spawnInterval: the time between two enemies is negative "
                  "(-0.5)",
                  "waves[1].enemyTypes[0].roadNumber: the road number is negative (-1)",
                  "roads[0] (Roads/Road0): 1 waypoint(s)"}}));

TEST(LevelCheckerProgram, ReportsOnStandardErrorWithExitCodeOne) {
    // The program runs the same check: a sound level prints "ok", a bad one its problems.
    const std::string binary = SOULSPIRE_BINARY;
    // Both runs share this file; opening it with "w" empties it, so the second run doesn't see the
    // first one's text.
    const std::string out = ::testing::TempDir() + "/check_level.txt";
    const std::string good = ASSETS + "/scenes/level_0.json";
    const std::string bad = DATA + "/few_thresholds.json";
    auto run = [&](const std::string& file) {
        const pid_t pid = fork();
        if (pid == 0) {
            // Done in the child only, so the test's own error output stays where it was while the
            // started program inherits the redirected stream.
            std::FILE* sink = std::freopen(out.c_str(), "w", stderr);
            (void)sink;
            execl(binary.c_str(), binary.c_str(), "--check-level", file.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit skips the exit handlers and the flushing of
            // buffers copied from the parent, which could print test output twice; 127 matches
            // neither expected code.
            _exit(127);
        }
        int status = 0;
        // The file is read only after the child has ended, when its output is complete.
        waitpid(pid, &status, 0);
        std::ifstream in(out);
        return std::pair{WEXITSTATUS(status), std::string(std::istreambuf_iterator<char>(in), {})};
    };
    EXPECT_EQ(run(good).first, 0);
    const auto [code, text] = run(bad);
    EXPECT_EQ(code, 1);
    EXPECT_THAT(text, HasSubstr(bad + ": WaveManager: WaveManager.starThreshold: 2 entries"));
}

}  // namespace

namespace {

// A variant of the sound fixture, written beside the test's other files.
struct Hostile {
    // Also becomes part of the temporary file's name, so it must be valid there.
    std::string name;
    std::function<void(std::string& text)> spoil;
    std::string said;  // part of the one problem reported
};

// Changes the first occurrence only. If the text isn't found, the assertion records a failure and
// leaves this function with the text unchanged.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// Wraps the leaf from the inside out: depth 0 gives the leaf alone, and depth 40 gives 40 nested
// parents above it, 41 levels in all.
std::string Nested(int depth) {
    std::string tree = "{\"name\": \"Leaf\"}";
    for (int i = 0; i < depth; ++i) tree = "{\"name\": \"N\", \"children\": [" + tree + "]}";
    return tree;
}

}  // namespace

// Files that once crashed, hung or overflowed the checker and the loader: each is refused with
// its file, its place and the problem, and nothing of it is left in the world.
TEST_F(LevelCheckerTest, HostileFilesAreReportedNotCrashedOn) {
    std::ifstream in(DATA + "/good_level.json");
    const std::string good{std::istreambuf_iterator<char>(in), {}};
    // The returned function keeps its own copies of both strings, since the arguments are
    // temporaries that are gone when the case runs.
    const auto put = [](const std::string& at, const std::string& what) {
        return [at, what](std::string& text) { ReplaceOnce(text, at, what); };
    };
    // Each edit keeps the rest of the file sound, so the refusal comes from that one change. 1e400
    // is past the largest double, about 1.8e308, and the bytes ff and fe never occur in UTF-8, so
    // both are expected to fail as JSON errors.
    const std::vector<Hostile> cases = {
        {"name_of_wrong_type", put("\"name\": \"Roads\"", "\"name\": [\"Roads\"]"), "name"},
        {"type_of_wrong_type", put("\"type\": \"PathGrid\"", "\"type\": 7"), "type"},
        {"number_beyond_double", put("\"cellSize\": 0.5", "\"cellSize\": 1e400"), "JSON error"},
        {"huge_grid", put("\"width\": 20", "\"width\": 5000"), "larger than allowed"},
        {"grid_near_2_31", put("\"width\": 20", "\"width\": 2147483647"), "data limit"},
        {"threshold_near_2_31", put("2,\n      4,", "2147483646,\n      4,"), "data limit"},
        {"far_waypoint", put("-4,\n        0,\n        0", "-2000000,\n        0,\n        0"),
         "data limit"},
        {"long_template_name",
         [](std::string& text) {
             // The new key brings its own comma, so the text stays valid JSON and only the
             // 300-letter name is at fault.
             ReplaceOnce(
                 text, "\"name\": \"Obstacles\",",
                 "\"name\": \"Obstacles\", \"template\": \"" + std::string(300, 'a') + "\",");
         },
         "not a template name"},
        {"invalid_utf8", put("\"name\": \"Rock\"", "\"name\": \"R\xff\xfek\""), "JSON error"},
        {"deep_tree",
         put("\"name\": \"Rock\",", "\"children\": [" + Nested(40) + "], \"name\": \"Rock\","),
         "nest more than"},
        {"enemy_kind_out_of_range", put("\"eType\": \"Runner\"", "\"eType\": 99"),
         "unknown enemy kind"},
        {"too_many_enemies", put("\"maxEnemies\": 3", "\"maxEnemies\": 999999"), "maxEnemies"},
    };
    for (const Hostile& c : cases) {
        // A fresh copy for each case keeps the edits from piling up.
        std::string text = good;
        c.spoil(text);
        const std::string path =
            (fs::temp_directory_path() / ("soulspire_hostile_" + c.name + ".json")).string();
        // The unnamed stream closes at the end of this statement, so the file is fully written
        // before the check opens it.
        std::ofstream(path, std::ios::binary) << text;
        // Counted anew for each case, so leftovers are blamed on the file that caused them.
        const std::size_t before = game.World().EntityCount();
        const std::vector<std::string> problems = Check(path);
        ASSERT_FALSE(problems.empty()) << c.name;
        EXPECT_THAT(problems[0], ::testing::StartsWith(path + ":")) << c.name;
        // Searches the printed form of the whole list, where quotes and backslashes are escaped;
        // an expected text should contain neither.
        EXPECT_THAT(::testing::PrintToString(problems), HasSubstr(c.said)) << c.name;
        EXPECT_EQ(game.World().EntityCount(), before)
            << c.name << ": the refused file left entities";
        fs::remove(path);
    }
}
