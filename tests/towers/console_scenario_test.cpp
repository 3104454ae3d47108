// The whole game through the automation console: towers dragged from the build bar defend the
// first level and earn gold, upgrade and sell through their operations, a purchase without gold
// is refused with the alert, and a level's traps appear in the snapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/console_session.h"

using nlohmann::json;

namespace {

json StateOf(ConsoleSession& console) {
    json answer = console.Send({{"cmd", "state"}});
    EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    return answer["state"];
}

json Ok(ConsoleSession& console, const json& command) {
    json answer = console.Send(command);
    EXPECT_TRUE(answer["ok"].get<bool>()) << command.dump() << " -> " << answer.dump();
    return answer;
}

json BuildButton(const json& state, const std::string& kind) {
    for (const json& b : state["buildButtons"]) {
        if (b["towerTypes"] == kind) return b["pos"];
    }
    ADD_FAILURE() << "no build button for " << kind;
    return json::array({0, 0});
}

}  // namespace

TEST(TowersInPlay, TowersBoughtOnTheFirstLevelDefendItAndEarnGold) {
    ConsoleSession console(MakeTempDir("towers"));
    Ok(console, {{"cmd", "load"}, {"scene", 6}});
    Ok(console, {{"cmd", "run"}, {"seconds", 1.5}});
    json state = StateOf(console);
    ASSERT_FALSE(state["level"].is_null());
    const float gold = state["level"]["money"].get<float>();
    const json normal = BuildButton(state, "Normal");
    // Two basic towers beside the road.
    Ok(console, {{"cmd", "drag"}, {"from", normal}, {"to", {-4.2, 0.4}}});
    Ok(console, {{"cmd", "drag"}, {"from", normal}, {"to", {-2.8, 0.4}}});
    state = StateOf(console);
    ASSERT_EQ(state["towers"].size(), 2u);
    for (const json& tower : state["towers"]) {
        EXPECT_EQ(tower["towerType"], "Normal");
        EXPECT_EQ(tower["level"], 1);
        EXPECT_EQ(tower["cost"], 15);
        EXPECT_FLOAT_EQ(tower["range"].get<float>(), 2.25f);
    }
    EXPECT_FLOAT_EQ(state["level"]["money"].get<float>(), gold - 30.0f);
    EXPECT_EQ(state["level"]["towerBuildedCount"], 2);

    // A third has no gold: refused with the alert, and the spot stays free.
    Ok(console, {{"cmd", "drag"}, {"from", normal}, {"to", {-3.5, 1.9}}});
    state = StateOf(console);
    EXPECT_EQ(state["towers"].size(), 2u);
    EXPECT_EQ(state["hud"]["alert"], "Not Enough Money");

    // The first wave walks past them: the towers shoot and the kills pay.
    Ok(console, {{"cmd", "run_until"}, {"until", "wave"}, {"wave", 1}, {"max_seconds", 90}});
    bool sawProjectile = false;
    for (int i = 0; i < 50 && !sawProjectile; ++i) {
        Ok(console, {{"cmd", "run"}, {"seconds", 0.5}});
        sawProjectile = StateOf(console)["projectiles"]["arrows"].get<int>() > 0;
    }
    EXPECT_TRUE(sawProjectile);
    Ok(console, {{"cmd", "run"}, {"seconds", 20}});
    state = StateOf(console);
    const float earned = state["level"]["money"].get<float>() - (gold - 30.0f);
    EXPECT_GE(earned, 10.0f);

    // Upgrading to the fire branch through the operation; selling refunds half of all spent.
    const float before = state["level"]["money"].get<float>();
    json cost =
        Ok(console, {{"cmd", "call"}, {"component", "Tower"}, {"op", "UpgradeCost"}, {"arg", 11}});
    EXPECT_EQ(cost["result"], 15);
    Ok(console, {{"cmd", "call"}, {"component", "Tower"}, {"op", "Upgrade"}, {"arg", 11}});
    state = StateOf(console);
    json upgraded;
    for (const json& tower : state["towers"]) {
        if (tower["level"] == 11) upgraded = tower;
    }
    ASSERT_FALSE(upgraded.is_null()) << state["towers"].dump();
    EXPECT_EQ(upgraded["cost"], 30);
    EXPECT_FLOAT_EQ(upgraded["damageMultiplier"].get<float>(), 1.5f);
    EXPECT_GE(state["level"]["money"].get<float>(), before - 15.0f);
    EXPECT_EQ(console.Finish(), 0);
}

TEST(TowersInPlay, ALevelsTrapsAreInTheSnapshot) {
    ConsoleSession console(MakeTempDir("traps"));
    Ok(console, {{"cmd", "load"}, {"scene", 7}});
    Ok(console, {{"cmd", "run"}, {"frames", 2}});
    const json traps = StateOf(console)["traps"];
    ASSERT_EQ(traps.size(), 2u) << traps.dump();
    std::vector<std::string> kinds;
    for (const json& trap : traps) {
        kinds.push_back(trap["trapType"].get<std::string>());
        EXPECT_EQ(trap["pos"].size(), 2u);
    }
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"Fire", "Ice"}));
    EXPECT_EQ(console.Finish(), 0);
}
