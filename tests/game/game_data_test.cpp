/*
 * Checks the JSON that GameData() returns against the game's own enums and constants, so that the
 * exported enemies, tower upgrades and prices cannot drift from what the code uses.
 */
#include "game/game_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/constants.h"
#include "core/enums.h"

namespace {

using nlohmann::json;

TEST(GameData, EveryEnemyKindIsThereWithTheStatisticsItsActivationSets) {
    const json data = GameData();
    // Equal counts together with the name check below rule out extra entries as well as missing
    // ones.
    ASSERT_EQ(data["enemies"].size(), ALL_ENEMY_TYPES.size());
    for (EnemyTypes kind : ALL_ENEMY_TYPES)
        EXPECT_TRUE(data["enemies"].contains(std::string(NameOf(kind))));
    EXPECT_EQ(data["enemies"]["Runner"]["health"], Constants::HEATH_RUNNER);
    EXPECT_EQ(data["enemies"]["Hellguarder"]["reward"], Constants::REWARD_HELLGUARD);
    EXPECT_EQ(data["enemies"]["Immortaldevil"]["speed"], Constants::SPEED_IMMORTALDEVIL);
}

// The tools walk the tree from a built tower: every stage must grow from level 1 or from another
// stage, and each family has two branches.
TEST(GameData, EachFamilysUpgradesFormATreeFromTheBuiltTower) {
    const json data = GameData();
    for (const char* family : {"Normal", "Canon", "LongRange", "Magic", "Soul"}) {
        SCOPED_TRACE(family);
        std::set<int> reachable{1};
        int leaves = 0;
        for (const json& stage : data["towers"][family]["upgrades"]) {
            // The set grows as the loop runs, so a stage must also be listed after the one it
            // grows from.
            EXPECT_TRUE(reachable.count(stage["from"].get<int>())) << stage.dump();
            EXPECT_GT(stage["price"].get<int>(), 0);
            reachable.insert(stage["level"].get<int>());
            // Levels from 100 up count as branch ends: on the path 1, 11, 110 only 110 adds a
            // leaf.
            leaves += stage["level"].get<int>() >= 100 ? 1 : 0;
        }
        EXPECT_EQ(leaves, 2);
    }
    EXPECT_TRUE(data["towers"]["Block"]["upgrades"].empty());
}

// Shop upgrades lower costs in play, so these comparisons hold only for undiscounted prices.
TEST(GameData, PricesAreThoseOfAPlayerWhoBoughtNothing) {
    const json data = GameData();
    EXPECT_EQ(data["towers"]["Normal"]["price"], Constants::NORMAL_TOWER_COST);
    EXPECT_EQ(data["towers"]["LongRange"]["price"], Constants::LONG_RANGE_TOWER_COST);
    EXPECT_EQ(data["towers"]["Block"]["price"], 3);
    EXPECT_EQ(data["skills"]["Time"]["mana"], Constants::TIME_COST);
    EXPECT_EQ(data["skills"]["Meteor"]["mana"], Constants::METEOR_COST);
}

}  // namespace
