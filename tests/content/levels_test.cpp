// The shipped levels as a whole: the map's 49 scenes, the screen pieces their spots and roads keep
// clear of, the build bar that matches the soul tower's allowance, and the variety the map promises
// (landscapes, path-finding fields, traps, restricted towers and branches, enemy kinds one or two
// at a time).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

const std::string SCENES = std::string(SOULSPIRE_BUILD_ASSETS) + "/scenes/";
constexpr int LEVEL_COUNT = 49;
// Scene numbers below this belong to other screens; level 0 is scene 6 and level 48 is scene 54.
constexpr int FIRST_LEVEL_SCENE = 6;

struct Point {
    double x = 0;
    double y = 0;
};

// A missing file is reported and yields an empty object, so the caller can go on. Malformed JSON
// throws.
json ReadJson(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    return in.good() ? json::parse(in) : json::object();
}

// Searches only the top level of the scene, not children, and returns the first match or null. The
// pointer refers into the scene passed in and is valid only as long as that scene is.
const json* Root(const json& scene, const std::string& name) {
    for (const json& e : scene["entities"]) {
        if (e.value("name", "") == name) return &e;
    }
    return nullptr;
}

// Gives the first component of the type, or null when the entity has none or has no component list
// at all.
const json* Component(const json& entity, const std::string& type) {
    const auto list = entity.find("components");
    if (list == entity.end()) return nullptr;
    for (const json& c : *list) {
        if (c.value("type", "") == type) return &c;
    }
    return nullptr;
}

// Reads x and y as written; a parent's position is not added. A missing position throws.
Point At(const json& entity) {
    const json& p = entity.at("position");
    return {p[0].get<double>(), p[1].get<double>()};
}

// Projects p onto the line through a and b, then clamps t so the nearest point stays on the
// segment. For p (5, 4), a (0, 0) and b (2, 0), t is 10 / 4 = 2.5, clamped to 1, so the distance
// is measured to b and is 5. A segment of zero length uses t = 0 to avoid dividing by zero.
double SegmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// One level as the tests see it.
struct Level {
    int number = 0;
    std::string file;
    json scene;
    // Holds the WaveManager component's fields, and stays null when the scene has none.
    json manager;
    std::vector<std::vector<Point>> roads;
    std::vector<Point> spots;
    std::vector<Point> traps;

    // The shortest distance to any segment of any road. A road with fewer than two points has no
    // segment, and with no segments at all the result stays at 1e9, which reads as far from every
    // road.
    double RoadDistance(Point p) const {
        double best = 1e9;
        for (const auto& road : roads) {
            for (std::size_t i = 0; i + 1 < road.size(); ++i)
                best = std::min(best, SegmentDistance(p, road[i], road[i + 1]));
        }
        return best;
    }
    bool Maze() const { return manager.value("AStarMap", false); }
};

// The screen piece a spot's picture (1.3 units) at p would lie under, or "".
std::string UnderScreenPiece(Point p) {
    // Half the picture's width, so the tests below compare its edges and not its centre. A spot at
    // y = 3 reaches 3.65 and lies under the HUD band, while one at 2.85 just touches 3.5 and
    // passes thanks to the small tolerance.
    const double half = 0.65;
    if (p.y + half > 3.5 + 1e-6) return "the HUD band";
    if (p.x - half < -5.89 && p.y - half < -2.0) return "the skill book";
    if (p.x + half > 0.0 && p.y - half < -3.6 - 1e-6) return "the build bar";
    return "";
}

class ShippedLevels : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the scene files are parsed a single time and the
    // tests share the result. A scene without roads, spots or traps leaves that list empty.
    static void SetUpTestSuite() {
        const json listing = ReadJson(SCENES + "scenes.json");
        for (const json& s : listing["scenes"]) {
            const int number = s["number"].get<int>() - FIRST_LEVEL_SCENE;
            // Numbers below zero are the scenes that come before the first level.
            if (number < 0) continue;
            Level level;
            level.number = number;
            level.file = s["file"].get<std::string>();
            level.scene = ReadJson(SCENES + level.file);
            const json* manager = Root(level.scene, "WaveManager");
            if (manager != nullptr && Component(*manager, "WaveManager") != nullptr)
                level.manager = *Component(*manager, "WaveManager");
            if (const json* roads = Root(level.scene, "Roads")) {
                // Each child of Roads is one road and its own children are the waypoints, kept in
                // file order since neighbours form the segments.
                for (const json& road : roads->value("children", json::array())) {
                    std::vector<Point> points;
                    for (const json& w : road.value("children", json::array()))
                        points.push_back(At(w));
                    level.roads.push_back(points);
                }
            }
            if (const json* spots = Root(level.scene, "PlaceHolders")) {
                for (const json& s2 : spots->value("children", json::array()))
                    level.spots.push_back(At(s2));
            }
            if (const json* traps = Root(level.scene, "Traps")) {
                for (const json& t : traps->value("children", json::array()))
                    level.traps.push_back(At(t));
            }
            levels_.push_back(level);
        }
    }
    static std::vector<Level> levels_;
};

std::vector<Level> ShippedLevels::levels_;

TEST_F(ShippedLevels, TheMapHasFortyNineLevelsEachInItsOwnSceneAndNumbered) {
    // Fatal, because the first and last numbers are read from the set further down and an empty
    // set has neither.
    ASSERT_EQ(levels_.size(), static_cast<std::size_t>(LEVEL_COUNT));
    std::set<int> numbers;
    for (const Level& level : levels_) {
        numbers.insert(level.number);
        ASSERT_FALSE(level.manager.is_null()) << level.file << ": no WaveManager";
        // The default of -1 matches no level, so a manager without a number fails.
        EXPECT_EQ(level.manager.value("level", -1), level.number)
            << level.file << " is scene " << level.number + FIRST_LEVEL_SCENE;
    }
    // 49 different numbers with 0 as the lowest and 48 as the highest leave no gap and no
    // duplicate.
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(LEVEL_COUNT));
    EXPECT_EQ(*numbers.begin(), 0);
    EXPECT_EQ(*numbers.rbegin(), LEVEL_COUNT - 1);
}

TEST_F(ShippedLevels, StarThresholdsRiseAndTheThirdStarNeedsTheLastWaves) {
    for (const Level& level : levels_) {
        const json& t = level.manager["starThreshold"];
        const int waves = static_cast<int>(level.manager["waves"].size());
        // Fatal, since the checks below read the entries 0 to 2.
        ASSERT_GE(t.size(), 3u) << level.file;
        EXPECT_GE(t[0].get<int>(), 2) << level.file << ": a star for the first wave alone";
        EXPECT_LT(t[0].get<int>(), t[1].get<int>()) << level.file;
        EXPECT_LT(t[1].get<int>(), t[2].get<int>()) << level.file;
        // CalcStarGained compares currentWave, which counts from 0, with the threshold less one. A
        // threshold equal to the number of waves is thus met on the last wave, and a larger one
        // could not be met.
        EXPECT_LE(t[2].get<int>(), waves) << level.file << ": three stars out of reach";
        // Three stars mean reaching the last waves, not half of the level.
        EXPECT_GE(t[2].get<int>() * 10, waves * 8) << level.file;
    }
}

TEST_F(ShippedLevels, TheBuildBarDrawsTheSoulLockExactlyWhereNoSoulTowerIsOffered) {
    for (const Level& level : levels_) {
        std::string bar;
        for (const json& entity : level.scene["entities"]) {
            const std::string name = entity.value("template", "");
            // Both bar names start with this prefix, so either is picked up here and told apart
            // below. A level without a bar leaves the name empty, which matches neither.
            if (name.rfind("build_bar/build_bar", 0) == 0) bar = name;
        }
        // Only an explicit 0 withholds the soul tower; a level that leaves the field out counts as
        // offering it.
        const bool soul = level.manager.value("SoulTower", 5) != 0;
        EXPECT_EQ(bar, soul ? "build_bar/build_bar" : "build_bar/build_bar_soul_locked")
            << level.file;
    }
}

TEST_F(ShippedLevels, BranchFlagsHaveAnEntryForEveryButton) {
    const std::map<std::string, std::size_t> sizes{{"NormalTowerCondition", 5},
                                                   {"CanonTowerCondition", 6},
                                                   {"LongRangeTowerCondition", 6},
                                                   {"MagicTowerCondition", 6},
                                                   {"SoulTowerCondition", 6}};
    for (const Level& level : levels_) {
        for (const auto& [field, size] : sizes) {
            // A level may leave a list out, but one that is present must have its full length.
            if (level.manager.contains(field)) {
                EXPECT_EQ(level.manager[field].size(), size) << level.file << ": " << field;
            }
        }
    }
}

TEST_F(ShippedLevels, SpotsStayOffTheRoadsAndTheScreensFixedPieces) {
    for (const Level& level : levels_) {
        EXPECT_GE(level.spots.size(), 8u) << level.file;
        for (const Point& p : level.spots) {
            EXPECT_EQ(UnderScreenPiece(p), "")
                << level.file << ": spot (" << p.x << ", " << p.y << ")";
            if (level.Maze()) {
                // Maze spots sit on whole units so that each covers exactly 2 x 2 cells.
                EXPECT_EQ(p.x, std::round(p.x)) << level.file;
                EXPECT_EQ(p.y, std::round(p.y)) << level.file;
            } else {
                // Measured from the spot's centre. With the picture reaching 0.65 to each side,
                // 1.15 leaves 0.5 between its edge and the middle line of a straight level or
                // upright road.
                EXPECT_GE(level.RoadDistance(p), 1.15 - 1e-6)
                    << level.file << ": spot (" << p.x << ", " << p.y << ") on a road";
            }
        }
    }
}

TEST_F(ShippedLevels, TrapsLieOnARoad) {
    for (const Level& level : levels_) {
        for (const Point& p : level.traps) {
            // Small enough to mean on the road's middle line. A trap in a level without roads
            // fails too, as its distance is then 1e9.
            EXPECT_LT(level.RoadDistance(p), 0.1)
                << level.file << ": trap (" << p.x << ", " << p.y << ")";
        }
    }
}

TEST_F(ShippedLevels, TheMapCrossesFourLandscapesWithMazesTrapsAndRestrictedTowers) {
    std::set<std::string> lands;
    int mazes = 0;
    int trapped = 0;
    int restrictedTowers = 0;
    int restrictedBranches = 0;
    int multiRoad = 0;
    for (const Level& level : levels_) {
        if (const json* back = Root(level.scene, "Background"))
            lands.insert((*Component(*back, "SpriteRenderer"))["sprite"]);
        mazes += level.Maze() ? 1 : 0;
        trapped += level.traps.empty() ? 0 : 1;
        // Mazes are left out, so this counts only levels with several fixed roads.
        multiRoad += !level.Maze() && level.roads.size() > 1 ? 1 : 0;
        // A missing allowance reads as 99, so only a written 0 counts as a restriction.
        const bool noTower = level.manager.value("NormalTower", 99) == 0 ||
                             level.manager.value("CanonTower", 99) == 0 ||
                             level.manager.value("LongRangTower", 99) == 0 ||
                             level.manager.value("MagicTower", 99) == 0;
        restrictedTowers += noTower ? 1 : 0;
        bool closedBranch = false;
        for (const char* field :
             {"NormalTowerCondition", "CanonTowerCondition", "LongRangeTowerCondition",
              "MagicTowerCondition", "SoulTowerCondition"}) {
            for (const json& flag : level.manager.value(field, json::array()))
                closedBranch |= !flag.get<bool>();
        }
        restrictedBranches += closedBranch ? 1 : 0;
    }
    EXPECT_GE(lands.size(), 4u);
    EXPECT_GE(mazes, 8);
    EXPECT_GE(trapped, 5);
    EXPECT_GE(multiRoad, 8);
    EXPECT_GE(restrictedTowers, 5);
    EXPECT_GE(restrictedBranches, 3);
}

TEST_F(ShippedLevels, EveryEnemyKindComesOnAndNewKindsArriveOneOrTwoAtATime) {
    const std::set<std::string> kinds{"Runner",       "DarkWarrior",      "Butcher",
                                      "Ghost",        "Hellguarder",      "Darkwizard",
                                      "Necromancer",  "UndeadWorm",       "Shadow",
                                      "Glutondragon", "Wyvern",           "Carrier",
                                      "Tyrantdragon", "Nightmareshipper", "Immortaldevil"};
    // Sorts a copy, because the other tests share the original and the order of the scene listing
    // need not be the order of play.
    std::vector<Level> ordered = levels_;
    std::sort(ordered.begin(), ordered.end(),
              [](const Level& a, const Level& b) { return a.number < b.number; });
    std::set<std::string> seen;
    for (const Level& level : ordered) {
        // A set, so a kind that appears in several groups or waves of the level counts once.
        std::set<std::string> here;
        for (const json& wave : level.manager["waves"]) {
            for (const json& group : wave["enemyTypes"])
                here.insert(group["eType"].get<std::string>());
        }
        int fresh = 0;
        for (const std::string& kind : here) {
            EXPECT_TRUE(kinds.count(kind)) << level.file << ": " << kind;
            // The insertion succeeds only the first time a kind is met, so fresh counts the kinds
            // no lower level had.
            fresh += seen.insert(kind).second ? 1 : 0;
        }
        EXPECT_LE(fresh, 2) << level.file << " brings " << fresh << " new kinds at once";
    }
    // Fails if a kind is never used. At two new kinds a level at most, all 15 need at least eight
    // levels to arrive.
    EXPECT_EQ(seen, kinds);
}

}  // namespace
