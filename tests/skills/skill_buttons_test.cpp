// The skill book on the first level through the console: open it, drag a skill onto the road.
#include <string>

#include "ui/level_console.h"

using nlohmann::json;

namespace {

// A kind without a button is reported as a failure, and the caller gets an empty object.
json SkillButton(const json& state, const std::string& kind) {
    for (const json& b : state["skillButtons"]) {
        if (b["skillTypes"] == kind) return b;
    }
    ADD_FAILURE() << "no skill button " << kind;
    return json::object();
}

// The book must be open, so callers tap it first. The drag starts at the button's screen position
// and takes five steps to the target.
json DragSkill(HudLevel& level, const std::string& kind, const json& to) {
    const json button = SkillButton(level.State(), kind);
    EXPECT_TRUE(button["visible"].get<bool>()) << kind << ": the book is open";
    return level.Send(
        {{"cmd", "drag"}, {"from", {{"screen", button["screen"]}}}, {"to", to}, {"steps", 5}});
}

}  // namespace

TEST(SkillBook, AMeteorIsPaidAtReleaseWithManaExactlyEnoughAndRefusedOneShort) {
    HudLevel level;
    level.Tap(HudLevel::REWARD);  // the first wave's runners come at once
    // One short of the 90 a meteor costs.
    level.Call("WaveManager", "SetMana", 89);
    ASSERT_TRUE(level.RunUntil([](const json& s) { return !s["enemies"].empty(); }, 3));
    level.Run(1.0);

    level.Tap(HudLevel::SKILL_BOOK);
    const json runner = level.State()["enemies"][0];
    ASSERT_TRUE(DragSkill(level, "Meteor", runner["pos"])["ok"].get<bool>());
    level.Frames(2);
    json state = level.State();
    EXPECT_EQ(state["hud"]["alert"], "Not Enought Mana");
    EXPECT_EQ(state["level"]["mana"], 89);
    EXPECT_EQ(state["hud"]["mana"], "89");
    EXPECT_FALSE(SkillButton(state, "Meteor")["visible"].get<bool>())
        << "the book closes on release";
    // A refused meteor must do no harm either, so the runner keeps the health it had before the
    // drag.
    EXPECT_EQ(state["enemies"][0]["health"], runner["health"]);

    level.Call("WaveManager", "SetMana", 90);
    // The refused drag closed the book, so it has to be opened again.
    level.Tap(HudLevel::SKILL_BOOK);
    // Read before the cast, so that the reward for the kill shows as a gain.
    const double gold = level.State()["level"]["money"].get<double>();
    // The runner has walked on since the first try, so its position is asked for again.
    ASSERT_TRUE(DragSkill(level, "Meteor", level.State()["enemies"][0]["pos"])["ok"].get<bool>());
    level.Run(0.5);
    state = level.State();
    EXPECT_EQ(state["level"]["mana"], 0);
    EXPECT_EQ(state["hud"]["mana"], "0");
    EXPECT_GT(state["level"]["money"].get<double>(), gold)
        << "the meteor killed the runner, which paid";
}

TEST(SkillBook, ADragAtDoubleSpeedStopsTheClockAndGivesDoubleSpeedBack) {
    HudLevel level;
    level.Tap(HudLevel::FAST_FORWARD);
    level.Tap(HudLevel::SKILL_BOOK);
    const json button = SkillButton(level.State(), "Time");
    // The pointer is sent step by step because a whole drag command would leave no moment to look
    // at the stopped clock.
    level.Send({{"cmd", "pointer"}, {"action", "down"}, {"screen", button["screen"]}});
    level.Frames(10);
    const json dragging = level.State();
    EXPECT_EQ(dragging["timeScale"], 0.0);
    level.Frames(10);
    EXPECT_EQ(level.Time(), dragging["time"].get<double>()) << "no game time passes during a drag";
    level.Send({{"cmd", "pointer"}, {"action", "move"}, {"world", {2.0, 1.0}}});
    level.Frames(1);
    level.Send({{"cmd", "pointer"}, {"action", "up"}, {"world", {2.0, 1.0}}});
    level.Frames(1);
    const json cast = level.State();
    EXPECT_EQ(cast["timeScale"], 2.0);
    EXPECT_EQ(cast["gameState"], "Pause") << "the time stop holds the game";
    EXPECT_EQ(cast["hud"]["mana"], "30");
    // Seven seconds of game time, at double speed.
    level.Run(3.4);
    // 3.4 s at double speed are 6.8 s of game time, just short of seven; the next 0.2 s bring it
    // to 7.2.
    EXPECT_EQ(level.State()["gameState"], "Pause");
    level.Run(0.2);
    EXPECT_EQ(level.State()["gameState"], "Playing");
}
