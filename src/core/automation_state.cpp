/*
 * Gathers the game's state into one JSON object and gives the automation console the functions it
 * calls. StateSnapshot reads the controller, clock and scene manager itself and asks the other
 * modules for their parts. MakeConsoleHooks passes it on as a function, not a result, so each call
 * reads the state of that moment.
 */
#include "core/automation_state.h"

#include "core/enums.h"
#include "core/game_controller.h"
#include "input/placement_snapshot.h"
#include "enemies/enemy_snapshot.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/game_time.h"
#include "towers/towers.h"
#include "ui/level_hud_snapshot.h"
#include "waves/level_snapshot.h"

namespace {

using nlohmann::json;

}  // namespace

json StateSnapshot() {
    // No controller exists before the first Awake or after its OnDestroy; its fields are then null
    // and upgradedItem is an empty array.
    const GameController* controller = GameController::instance;
    json upgraded = json::array();
    if (controller != nullptr) {
        for (bool flag : controller->UpgradedItem) upgraded.push_back(flag);
    }
    const platform::GameTime& clock = platform::Time();
    // The keys stay the same with or without a controller, so a reader can tell null from a
    // missing key. A time that is NaN turns into null once the object is dumped.
    return {
        {"scene", platform::Scenes() != nullptr ? json(platform::Scenes()->CurrentScene()) : json(nullptr)},
        {"gameState", controller != nullptr ? json(std::string(NameOf(controller->GameState()))) : json(nullptr)},
        {"timeScale", clock.timeScale},
        {"time", clock.time},
        {"gem", controller != nullptr ? json(controller->Gem()) : json(nullptr)},
        {"sound", controller != nullptr ? json(controller->Sound) : json(nullptr)},
        {"music", controller != nullptr ? json(controller->Music) : json(nullptr)},
        {"upgradedItem", upgraded},
        {"level", LevelSnapshot()},
        {"enemies", EnemiesSnapshot()},
        {"towers", TowersSnapshot()},
        {"traps", TrapsSnapshot()},
        {"projectiles", ProjectilesSnapshot()},
        {"placeHolders", PlaceHoldersSnapshot()},
        {"buildButtons", BuildButtonsSnapshot()},
        {"skillButtons", SkillButtonsSnapshot()},
        {"hud", LevelHudSnapshot()},
        {"levelMap", {{"shown", false}, {"levelsShown", json::array()}, {"gemLabel", nullptr}, {"gemAlert", nullptr}}},
        {"shop", {{"shown", false}, {"starRemain", nullptr}, {"message", nullptr}, {"selected", nullptr}}},
    };
}

platform::ConsoleHooks MakeConsoleHooks() {
    platform::ConsoleHooks hooks;
    hooks.snapshot = StateSnapshot;
    AddWaveHooks(hooks);
    hooks.summaryShown = LevelSummaryShown;
    return hooks;
}
