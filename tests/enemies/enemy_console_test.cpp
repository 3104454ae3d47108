#include <gtest/gtest.h>

#include "support/console_session.h"

using nlohmann::json;

namespace {

json Ok(ConsoleSession& console, const json& command) {
    json answer = console.Send(command);
    EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " -> " << answer.dump();
    return answer;
}

json StateOf(ConsoleSession& console) {
    return Ok(console, {{"cmd", "state"}})["state"];
}

json RunSeconds(double seconds) {
    return {{"cmd", "run"}, {"seconds", seconds}};
}

// Plays the first level until its first wave's enemies walk.
void StartFirstLevel(ConsoleSession& console) {
    Ok(console, {{"cmd", "load"}, {"scene", 6}});
    json reached =
        Ok(console, {{"cmd", "run_until"}, {"until", "wave"}, {"wave", 0}, {"max_seconds", 60}});
    ASSERT_TRUE(reached["reached"].get<bool>());
    Ok(console, RunSeconds(3.5));
}

}  // namespace

TEST(EnemiesInTheGame, TheSnapshotListsEachWalkingEnemyAndAKillPaysIntoTheLevel) {
    ConsoleSession console(MakeTempDir("enemies"), {"--seed", "5"});
    StartFirstLevel(console);
    json state = StateOf(console);
    const json& enemies = state["enemies"];
    ASSERT_EQ(enemies.size(), 2u);  // the first wave's runners, one every 2 s after 1 s
    for (const json& e : enemies) {
        EXPECT_EQ(e["kind"], "Runner");
        EXPECT_EQ(e["health"], 60.0);  // wave index 0 adds nothing
        EXPECT_EQ(e["maxHealth"], 60.0);
        EXPECT_EQ(e["armor"], 0.0);
        EXPECT_EQ(e["speedMultiply"], 1.0);
        EXPECT_EQ(e["stunned"], false);
        EXPECT_EQ(e["state"], "Run");
        EXPECT_EQ(e["pos"].size(), 2u);
    }
    EXPECT_EQ(state["level"]["enemiesRemainAlive"], 2);
    const double gold = state["level"]["money"].get<double>();

    Ok(console,
       {{"cmd", "call"}, {"component", "Runner"}, {"op", "CaculateDamage"}, {"arg", 1000}});
    state = StateOf(console);
    EXPECT_EQ(state["level"]["money"].get<double>(), gold + 2.0);
    EXPECT_EQ(state["enemies"][0]["state"], "Die");
    Ok(console, RunSeconds(0.4));
    state = StateOf(console);
    EXPECT_EQ(state["enemies"].size(), 1u);
    EXPECT_EQ(state["level"]["money"].get<double>(), gold + 2.0);
    EXPECT_EQ(console.Finish(), 0);
}

TEST(EnemiesInTheGame, AnEnemyAtTheEndOfTheRoadCostsOneHealthAndTheLevelWaitsForTheLast) {
    ConsoleSession console(MakeTempDir("enemies"), {"--seed", "5"});
    StartFirstLevel(console);
    const int health = StateOf(console)["level"]["health"].get<int>();
    // The road is 30 units long and runners walk 1.75 a second: the first gets through after 17 s.
    Ok(console, RunSeconds(16.0));
    json state = StateOf(console);
    EXPECT_LT(state["level"]["health"].get<int>(), health);
    const int lost = health - state["level"]["health"].get<int>();
    const int walking = static_cast<int>(state["enemies"].size());
    EXPECT_EQ(state["level"]["enemiesRemainAlive"], walking);
    // The six runners of the wave all get through: six health in all, and none paid anything.
    Ok(console, RunSeconds(10.0));
    state = StateOf(console);
    EXPECT_EQ(state["level"]["health"].get<int>(), health - 6) << "lost " << lost << " by 16 s";
    EXPECT_EQ(state["level"]["money"].get<double>(), 40.0);
}
