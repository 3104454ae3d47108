#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/console_session.h"

namespace {

using nlohmann::json;

// Half the 110 px a fingertip needs, less a pixel.
constexpr double REACH = 54.0;

// The first level through the console on a screen of the given shape, aiming at world
// controls in canvas pixels through the view the snapshot reports.
class ShapedLevel {
public:
    explicit ShapedLevel(const std::string& window)
        : console_(MakeTempDir("fingers"), {"--window", window}) {
        Send({{"cmd", "load"}, {"scene", 6}});
        Send({{"cmd", "run"}, {"seconds", 1.5}});
    }
    json Send(const json& command) {
        json answer = console_.Send(command);
        EXPECT_TRUE(answer["ok"].get<bool>()) << command.dump() << " " << answer.dump();
        return answer;
    }
    json State() { return Send({{"cmd", "state"}})["state"]; }
    // The canvas point of a world point, moved by (dx, dy) canvas pixels.
    json Screen(const json& world, double dx, double dy) {
        const json view = State()["view"];
        const double perUnit = view["canvas"][1].get<double>() / view["height"].get<double>();
        const double x = view["canvas"][0].get<double>() * 0.5 +
                         (world[0].get<double>() - view["center"][0].get<double>()) * perUnit;
        const double y = view["canvas"][1].get<double>() * 0.5 -
                         (world[1].get<double>() - view["center"][1].get<double>()) * perUnit;
        return {{"screen", {x + dx, y + dy}}};
    }
    void Tap(const json& at) {
        Send({{"cmd", "pointer"}, {"action", "down"}, {"screen", at["screen"]}});
        Send({{"cmd", "run"}, {"frames", 1}});
        Send({{"cmd", "pointer"}, {"action", "up"}, {"screen", at["screen"]}});
        Send({{"cmd", "run"}, {"frames", 10}});
    }

private:
    ConsoleSession console_;
};

// The build bar's buttons and a tower's ring menu (world controls, which the button's touch
// area does not cover) take a finger's press REACH pixels from their centre on every shape.
TEST(FingerSizes, WorldControlsTakeAPressAFingerWideFromTheirCentreOnEveryShape) {
    for (const std::string window : {"1440x1080", "1920x1080", "2400x1080"}) {
        SCOPED_TRACE(window);
        ShapedLevel level(window);
        const json start = level.State();
        json normal;
        for (const json& b : start["buildButtons"]) {
            if (b["towerTypes"] == "Normal") normal = b["pos"];
        }
        ASSERT_FALSE(normal.is_null());
        const json spot = start["placeHolders"][3]["pos"];
        // Dragged from the build button's corner onto a spot.
        level.Send({{"cmd", "drag"}, {"from", level.Screen(normal, -REACH, REACH)}, {"to", spot}});
        level.Send({{"cmd", "run"}, {"frames", 10}});
        const json towers = level.State()["towers"];
        ASSERT_EQ(towers.size(), 1u);
        const json tower = towers[0]["pos"];
        // The ring menu opens on the tower; its left upgrade is 1.1 units left and 0.75 up.
        level.Tap(level.Screen(tower, 0, 0));
        level.Send({{"cmd", "run"}, {"seconds", 0.5}});
        const json upgrade = {tower[0].get<double>() - 1.1, tower[1].get<double>() + 0.75};
        level.Tap(level.Screen(upgrade, REACH, 0));
        EXPECT_EQ(level.State()["towers"][0]["level"], 10) << "upgraded from the ring's edge";
    }
}

}  // namespace
