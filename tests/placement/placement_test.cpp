// Building through the console, as a player does it: drags from the build bar onto the field,
// taps on the tower menu, and what the snapshot shows afterwards.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/console_session.h"

using nlohmann::json;

namespace {

constexpr int ROAD_LEVEL = 6;  // level 0: only the basic tower, 40 gold, 12 towers at most
constexpr int MAZE_LEVEL = 8;  // level 2: the towers form the maze, 120 gold, 6 blocks
// Level 2's spots at x = -5 span the whole height of its grid: with four of them taken the
// fifth, at the bottom, is the road's last way through.
const json CHOKE_COLUMN[] = {json::array({-5, -1}), json::array({-5, 0}), json::array({-5, 1}),
                             json::array({-5, 2})};
const json CHOKE = json::array({-5, -2});

class Level {
public:
    explicit Level(int scene, const std::string& dataDir = MakeTempDir("placement"))
        : console_(std::make_unique<ConsoleSession>(dataDir)) {
        EXPECT_TRUE(Send({{"cmd", "load"}, {"scene", scene}})["ok"].get<bool>());
        // The level starts one second after its first frame: gold, mana and health.
        Send({{"cmd", "run"}, {"seconds", 1.2}});
    }

    json Send(const json& command) { return console_->Send(command); }
    json State() { return Send({{"cmd", "state"}})["state"]; }
    json Run(int frames) { return Send({{"cmd", "run"}, {"frames", frames}}); }

    json ButtonOf(const std::string& kind) {
        const json state = State();
        for (const json& b : state["buildButtons"]) {
            if (b["towerTypes"] == kind) return b;
        }
        ADD_FAILURE() << "no build button for " << kind;
        return json::object();
    }
    // A drag from the kind's build button, then a few frames so that the colliders of a placed
    // tower reach its spot (they follow their entities in physics steps).
    void DragFrom(const std::string& kind, const json& to) {
        Send({{"cmd", "drag"}, {"from", ButtonOf(kind)["pos"]}, {"to", to}, {"steps", 6}});
        Run(3);
    }
    void Pointer(const std::string& action, const json& world) {
        Send({{"cmd", "pointer"}, {"action", action}, {"world", world}});
        Run(1);
    }
    // A press and release on a world point, then a quarter second of play.
    void Tap(const json& world) {
        Pointer("down", world);
        Pointer("up", world);
        Run(15);
    }

private:
    std::unique_ptr<ConsoleSession> console_;
};

json At(const json& p, float dx, float dy) {
    return json::array({p[0].get<float>() + dx, p[1].get<float>() + dy});
}

bool SamePoint(const json& a, const json& b) {
    return std::abs(a[0].get<float>() - b[0].get<float>()) < 1e-4f &&
           std::abs(a[1].get<float>() - b[1].get<float>()) < 1e-4f;
}

const json* SpotAt(const json& state, const json& pos) {
    for (const json& s : state["placeHolders"]) {
        if (SamePoint(s["pos"], pos)) return &s;
    }
    return nullptr;
}

}  // namespace

TEST(Placement, DraggingOntoAFreeSpotBuysTheTowerThere) {
    Level level(ROAD_LEVEL);
    json state = level.State();
    ASSERT_FALSE(state["placeHolders"].empty());
    const json spot = state["placeHolders"][0]["pos"];
    EXPECT_EQ(state["level"]["money"], 40.0);
    level.DragFrom("Normal", spot);
    state = level.State();
    ASSERT_EQ(state["towers"].size(), 1u);
    EXPECT_EQ(state["towers"][0]["towerType"], "Normal");
    EXPECT_TRUE(SamePoint(state["towers"][0]["pos"], spot));
    EXPECT_EQ(state["towers"][0]["cost"], 15);
    EXPECT_EQ(state["level"]["money"], 25.0);
    EXPECT_EQ(state["level"]["towerBuildedCount"], 1);
    EXPECT_FALSE((*SpotAt(state, spot))["active"].get<bool>());
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_TRUE(state["hud"]["alert"].is_null());
}

TEST(Placement, ReleasingOffEverySpotPutsTheTowerBackWithoutAWord) {
    Level level(ROAD_LEVEL);
    // Open grass, the road, and the build bar itself (the tower's own button).
    for (const json& to :
         {json::array({-1.0, 3.9}), json::array({-5.0, 2.2}), level.ButtonOf("Normal")["pos"]}) {
        level.DragFrom("Normal", to);
        const json state = level.State();
        EXPECT_TRUE(state["towers"].empty()) << to;
        EXPECT_EQ(state["level"]["money"], 40.0);
        EXPECT_TRUE(state["hud"]["alert"].is_null());
        EXPECT_EQ(state["timeScale"], 1.0);
    }
}

TEST(Placement, OnlyShortGoldShowsNotEnoughMoneyAndLeavesTheSpotFree) {
    Level level(ROAD_LEVEL);
    const json spots = level.State()["placeHolders"];
    level.DragFrom("Normal", spots[0]["pos"]);
    level.DragFrom("Normal", spots[1]["pos"]);
    EXPECT_EQ(level.State()["level"]["money"], 10.0);
    EXPECT_TRUE(level.State()["hud"]["alert"].is_null());
    level.DragFrom("Normal", spots[2]["pos"]);
    json state = level.State();
    EXPECT_EQ(state["hud"]["alert"], "Not Enough Money");
    EXPECT_EQ(state["towers"].size(), 2u);
    EXPECT_EQ(state["level"]["money"], 10.0);
    EXPECT_EQ(state["level"]["towerBuildedCount"], 2);
    EXPECT_TRUE((*SpotAt(state, spots[2]["pos"]))["active"].get<bool>());
    // The refused spot takes the next tower once there is gold: sell one and try again.
    level.Tap(spots[0]["pos"]);
    level.Tap(At(spots[0]["pos"], 0.0f, -1.25f));
    EXPECT_EQ(level.State()["level"]["money"], 17.0);
    level.DragFrom("Normal", spots[2]["pos"]);
    state = level.State();
    EXPECT_EQ(state["towers"].size(), 2u);
    EXPECT_FALSE((*SpotAt(state, spots[2]["pos"]))["active"].get<bool>());
}

TEST(Placement, TheTowerLimitRefusesTowersAndBlocksSilently) {
    Level level(MAZE_LEVEL);
    const int maxTower = level.State()["level"]["maxTower"];
    for (int i = 0; i < maxTower; ++i) {
        level.Send({{"cmd", "call"}, {"component", "WaveManager"}, {"op", "OnContructTower"}});
    }
    const json spot = level.State()["placeHolders"][0]["pos"];
    for (const char* kind : {"Normal", "Block"}) {
        level.DragFrom(kind, spot);
        const json state = level.State();
        EXPECT_TRUE(state["towers"].empty()) << kind;
        EXPECT_EQ(state["level"]["money"], 120.0) << kind;
        EXPECT_EQ(state["level"]["Block"], 6) << kind;
        EXPECT_TRUE(state["hud"]["alert"].is_null()) << kind;
    }
}

TEST(Placement, ASpotThatWouldCutTheRoadIsRefusedOnTheMazeLevel) {
    Level level(MAZE_LEVEL);
    for (const json& spot : CHOKE_COLUMN) level.DragFrom("Block", spot);
    json state = level.State();
    ASSERT_EQ(state["towers"].size(), 4u);
    EXPECT_EQ(state["level"]["Block"], 2);
    EXPECT_EQ(state["level"]["money"], 108.0);
    for (const char* kind : {"Normal", "Block"}) {
        level.DragFrom(kind, CHOKE);
        state = level.State();
        EXPECT_EQ(state["towers"].size(), 4u) << kind;
        EXPECT_EQ(state["level"]["money"], 108.0) << kind;
        EXPECT_TRUE(state["hud"]["alert"].is_null()) << kind;
        EXPECT_TRUE((*SpotAt(state, CHOKE))["active"].get<bool>()) << kind;
    }
    // A spot away from the column leaves the road open and is taken.
    level.DragFrom("Normal", json::array({0, 0}));
    EXPECT_EQ(level.State()["towers"].size(), 5u);
}

TEST(Placement, ABlockUsesUpTheAllowanceAndItsSaleGivesItBack) {
    Level level(MAZE_LEVEL);
    const json spot = json::array({1, 2});
    level.DragFrom("Block", spot);
    json state = level.State();
    ASSERT_EQ(state["towers"].size(), 1u);
    EXPECT_EQ(state["towers"][0]["towerType"], "Block");
    EXPECT_EQ(state["level"]["Block"], 5);
    EXPECT_EQ(state["level"]["money"], 117.0);
    EXPECT_EQ(state["level"]["towerBuildedCount"], 0);  // blocks are not towers
    // The block's menu is only the sell button; it refunds 3 / 2 = 1.
    level.Tap(spot);
    level.Tap(At(spot, 0.0f, -1.25f));
    state = level.State();
    EXPECT_TRUE(state["towers"].empty());
    EXPECT_EQ(state["level"]["Block"], 6);
    EXPECT_EQ(state["level"]["money"], 118.0);
    EXPECT_TRUE((*SpotAt(state, spot))["active"].get<bool>());
}

TEST(Placement, SellingRefundsHalfOfAllTheGoldSpentRoundedDown) {
    Level level(ROAD_LEVEL);
    const json spot = level.State()["placeHolders"][0]["pos"];
    level.DragFrom("Normal", spot);
    // 15 spent: the sell button says 7. Upgrading to the ice branch brings it to 30, which sells
    // for 15.
    level.Tap(spot);
    level.Tap(At(spot, -1.1f, 0.75f));
    json state = level.State();
    ASSERT_EQ(state["towers"].size(), 1u);
    EXPECT_EQ(state["towers"][0]["level"], 10);
    EXPECT_EQ(state["towers"][0]["cost"], 30);
    EXPECT_EQ(state["level"]["money"], 10.0);
    level.Tap(spot);
    level.Tap(At(spot, 0.0f, -1.25f));
    state = level.State();
    EXPECT_TRUE(state["towers"].empty());
    EXPECT_EQ(state["level"]["money"], 25.0);
    EXPECT_EQ(state["level"]["towerBuildedCount"], 0);
    EXPECT_TRUE((*SpotAt(state, spot))["active"].get<bool>());
}

TEST(Placement, TheGameStandsStillDuringADragAndResumesAtItsFormerSpeed) {
    Level level(ROAD_LEVEL);
    const json spots = level.State()["placeHolders"];
    const json button = level.ButtonOf("Normal")["pos"];
    auto dragChecking = [&](const json& to, double speed) {
        level.Pointer("down", button);
        const double before = level.State()["time"];
        level.Pointer("move", to);
        level.Run(10);
        json state = level.State();
        EXPECT_EQ(state["timeScale"], 0.0);
        EXPECT_EQ(state["time"].get<double>(), before);
        level.Pointer("up", to);
        EXPECT_EQ(level.State()["timeScale"], speed);
    };
    dragChecking(spots[0]["pos"], 1.0);
    level.Send({{"cmd", "call"}, {"component", "ButtonManager"}, {"op", "FastForwardBtnManager"}});
    ASSERT_EQ(level.State()["timeScale"], 2.0);
    dragChecking(spots[1]["pos"], 2.0);
    EXPECT_EQ(level.State()["towers"].size(), 2u);
    // A refused drag restores the speed as well.
    dragChecking(json::array({-1.0, 3.9}), 2.0);
}

TEST(Placement, TheShopsBuildCostUpgradeLowersTheBasicTowerAndItsUpgrades) {
    const std::string dir = MakeTempDir("placement");
    {
        ConsoleSession setup(dir);
        std::string bought(24, '0');
        bought[8] = '1';
        setup.Send({{"cmd", "prefs"}, {"set", {{"UpgradeData", bought}}}});
        setup.Send({{"cmd", "quit"}});
    }
    Level level(ROAD_LEVEL, dir);
    const json spot = level.State()["placeHolders"][0]["pos"];
    level.DragFrom("Normal", spot);
    EXPECT_EQ(level.State()["level"]["money"], 30.0);
    level.Tap(spot);
    level.Tap(At(spot, 1.1f, 0.75f));  // the fire branch: 15 x 0.7 = 10
    json state = level.State();
    EXPECT_EQ(state["towers"][0]["level"], 11);
    EXPECT_EQ(state["towers"][0]["cost"], 20);
    EXPECT_EQ(state["level"]["money"], 20.0);
    level.Tap(spot);
    level.Tap(At(spot, 0.0f, 1.3f));  // level 110: 20 x 0.7 = 14
    state = level.State();
    EXPECT_EQ(state["towers"][0]["level"], 110);
    EXPECT_EQ(state["towers"][0]["cost"], 34);
    EXPECT_EQ(state["level"]["money"], 6.0);
}
