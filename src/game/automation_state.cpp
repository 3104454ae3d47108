/*
 * Builds the JSON picture of the running game that the automation console reports, and fills the
 * table of hooks through which the console reaches the game. The state snapshot gathers parts from
 * the battle, the level display and the menus; the menu parts are read from the entities on
 * screen, so they show what the player sees. A part that is not there is reported as null, false
 * or empty instead of being left out. The other hooks set the calendar date and the game state for
 * a scene loaded by script.
 */
#include "game/automation_state.h"

#include <cstdio>
#include <memory>

#include "core/enums.h"
#include "core/game_controller.h"
#include "enemies/enemy_snapshot.h"
#include "game/state_hash.h"
#include "placement/placement_snapshot.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/game_time.h"
#include "progress/run_recorder.h"
#include "progress/upgrade_detail_handle.h"
#include "towers/towers.h"
#include "ui/button_manager.h"
#include "ui/enemy_info_handle.h"
#include "ui/level_hud_snapshot.h"
#include "ui/scene_numbers.h"
#include "ui/screen_controls.h"
#include "ui/tower_intro_handle.h"
#include "waves/level_snapshot.h"

namespace {

using nlohmann::json;

// The level map as the player sees it: shown levels, their veteran buttons (with the picture of
// a won challenge or not), the gem counter and the gem message.
json LevelMapSnapshot() {
    // Every key gets its closed value first, so a reader finds the same shape whether the map is
    // open or not.
    json map = {{"shown", false},
                {"levelsShown", json::array()},
                {"veteranShown", json::array()},
                {"veteranWon", json::array()},
                {"gemLabel", nullptr},
                {"gemAlert", nullptr}};
    const GameController* controller = GameController::instance;
    ButtonManager* hud = controller != nullptr ? controller->buttonManager.Get() : nullptr;
    platform::Entity* panel = hud != nullptr ? hud->GetEntity().Child(0) : nullptr;
    // The panel is null when the controller, its button manager or child 0 is missing. Past this
    // test hud is used without another check, so a null panel must count as not shown.
    if (!screen::IsShown(panel)) return map;
    map["shown"] = true;
    for (std::size_t i = 0; i < hud->levels.size(); ++i) {
        platform::Entity* button = hud->levels[i].Get();
        if (!screen::IsShown(button)) continue;
        // The index in the levels list is reported, so the first level reads as 0.
        map["levelsShown"].push_back(i);
        platform::Entity* badge = button->FindChild("Veteran");
        if (!screen::IsShown(badge)) continue;
        map["veteranShown"].push_back(i);
        // A won challenge is told by the picture alone: the badge shows the second entry of the
        // list. The size test comes first because a shorter list has no such entry.
        if (hud->veteranBadge.size() >= 2 && screen::PictureOf(badge) == hud->veteranBadge[1].name)
            map["veteranWon"].push_back(i);
    }
    platform::Entity* gemLabel = screen::ChildOf(hud->gemField.Get(), 0);
    if (screen::IsShown(gemLabel)) map["gemLabel"] = screen::LabelText(gemLabel);
    if (screen::IsShown(hud->gemAlert.Get()))
        map["gemAlert"] = screen::ShownText(screen::LabelText(hud->gemAlert.Get()));
    return map;
}

json ShopSnapshot() {
    json shop = {
        {"shown", false}, {"starRemain", nullptr}, {"message", nullptr}, {"selected", nullptr}};
    UpgradeDetailHandle* handle = nullptr;
    platform::GetEngine().GetWorld().EachOf<UpgradeDetailHandle>(
        [&handle](UpgradeDetailHandle& candidate) {
            // The walk does not stop at a match, so with several active handles the last one
            // counts.
            if (candidate.IsActiveAndEnabled()) handle = &candidate;
        });
    if (handle == nullptr) return shop;
    shop["shown"] = true;
    const std::string stars = screen::LabelText(handle->currentStarBanner.Get());
    // The number comes from the label's text, which must begin with digits. An empty text is kept
    // from std::stoi, which would throw, and leaves the value null.
    if (screen::IsShown(handle->currentStarBanner.Get()) && !stars.empty())
        shop["starRemain"] = std::stoi(stars);
    if (screen::IsShown(handle->alertUpgrade.Get())) {
        shop["message"] = screen::ShownText(screen::LabelText(handle->alertUpgrade.Get()));
    }
    // A negative index means that no item is selected, and the key stays null.
    if (handle->CurrentUpgradeItem() >= 0) shop["selected"] = handle->CurrentUpgradeItem();
    return shop;
}

// The open encyclopaedia page: the labels of the dialog in child order (null where hidden) and
// its picture; null outside the tower and enemy screens.
template <class Handle>
json PageSnapshot(const char* kind, platform::EntityRef Handle::*dialogField) {
    // The dialog field is passed as a pointer to member, so one function serves both page types
    // although their fields have different names.
    Handle* shown = nullptr;
    platform::GetEngine().GetWorld().EachOf<Handle>([&shown](Handle& handle) {
        if (handle.IsActiveAndEnabled()) shown = &handle;
        // Answers true only while no active page has been found.
        return shown == nullptr;
    });
    if (shown == nullptr) return nullptr;
    platform::Entity* dialog = (shown->*dialogField).Get();
    json labels = json::array();
    std::string picture;
    // A page without a dialog gives no labels and a null picture.
    for (std::size_t i = 0; dialog != nullptr && i < dialog->ChildCount(); ++i) {
        platform::Entity* child = dialog->Child(i);
        // A child without a label counts as a picture and adds nothing to the list; if several are
        // shown, the last one is reported.
        if (screen::FirstLabel(child) == nullptr) {
            if (screen::IsShown(child)) picture = screen::PictureOf(child);
            continue;
        }
        // A hidden label still takes its place as null, so the positions of the later ones do not
        // shift.
        labels.push_back(screen::IsShown(child) ? json(screen::ShownText(screen::LabelText(child)))
                                                : json(nullptr));
    }
    return {{"kind", kind},
            {"labels", labels},
            {"picture", picture.empty() ? json(nullptr) : json(picture)}};
}

json EncyclopaediaSnapshot() {
    // The tower page goes first; the enemy page is looked for only when no tower page is open, and
    // the result is null when neither is.
    json towers = PageSnapshot<TowerIntroHandle>("towers", &TowerIntroHandle::towerInfoDialog);
    return towers.is_null()
               ? PageSnapshot<EnemyInfoHandle>("enemies", &EnemyInfoHandle::enemyInfoDialog)
               : towers;
}

// A hidden command for tests: {"cmd": "today", "date": "2026-365"} fixes the device's date as
// year and day of the year; without "date" it reports the date the game sees.
json TodayCommand(const json& command) {
    platform::Engine& engine = platform::GetEngine();
    if (auto it = command.find("date"); it != command.end()) {
        int year = 0;
        int day = 0;
        char extra = 0;
        // A date that is not a string becomes empty text, which the pattern below rejects.
        const std::string text = it->is_string() ? it->get<std::string>() : "";
        // The extra character catches trailing text: "2026-365" fills two fields and passes,
        // "2026-365x" fills three and "2026" only one, and both are refused. Day 366 is accepted
        // for any year.
        if (std::sscanf(text.c_str(), "%d-%d%c", &year, &day, &extra) != 2 || day < 1 ||
            day > 366) {
            return {{"ok", false},
                    {"error", "\"today\": \"date\" must read YEAR-DAY with a day of 1 to 366"}};
        }
        // The fixed clock stays with the engine after this command, so later reads of the date see
        // it too.
        engine.SetCalendar(
            std::make_unique<platform::FixedClock>(platform::CalendarDate{year, day}));
    }
    // Read back from the engine after any change, so the reply tells what the game now sees and
    // not what was asked for.
    const platform::CalendarDate today = engine.Calendar().Today();
    char date[32];
    // The day is padded to three digits, so day 5 of 2026 reads "2026-005"; the command accepts
    // that form as its date as well.
    std::snprintf(date, sizeof date, "%d-%03d", today.year, today.dayOfYear);
    return {{"ok", true}, {"date", date}};
}

// The state the player's way into a scene sets (a level button, the map button, a shop button),
// so a loaded map shows its gems and daily bonus and a loaded level plays. No gems are taken.
void EnterScene(int scene) {
    GameController* controller = GameController::instance;
    if (controller == nullptr) return;
    // A scene with no state of its own leaves the current game state as it is.
    if (const auto state = StateOfScene(scene)) controller->SetGameState(*state);
}

// What the main camera shows, so a script can turn world points into canvas pixels at any
// screen shape.
json ViewSnapshot() {
    const platform::CameraView& view = platform::GetEngine().Pointer().View();
    return {{"center", {view.center.x, view.center.y}},
            {"height", view.height},
            {"canvas", {view.canvas.x, view.canvas.y}}};
}

}  // namespace

json StateSnapshot() {
    const GameController* controller = GameController::instance;
    json upgraded = json::array();
    // Without a controller the list stays empty, while the other values taken from the controller
    // become null.
    if (controller != nullptr) {
        for (bool flag : controller->UpgradedItem) upgraded.push_back(flag);
    }
    const platform::GameTime& clock = platform::Time();
    const RunRecorder* recorder = RunRecorder::Find();
    json level = LevelSnapshot();
    // Frame and hash are added only when the level part is an object, since a null value has no
    // place for them beside real level data.
    if (level.is_object()) {
        // A missing recorder and a recorder with no frame to give both end up below 0 and are
        // reported as null, so frame 0 remains a real value.
        const long long frame = recorder != nullptr ? recorder->LevelFrame() : -1;
        level["frame"] = frame >= 0 ? json(frame) : json(nullptr);
        level["stateHash"] = HashText(BattleStateHash());
    }
    const int resumable = recorder != nullptr ? recorder->Resumable() : -1;
    // Both branches of each choice are wrapped in json because the conditional operator needs one
    // common type for the value and the null.
    return {
        {"scene",
         platform::Scenes() != nullptr ? json(platform::Scenes()->CurrentScene()) : json(nullptr)},
        {"gameState", controller != nullptr ? json(std::string(NameOf(controller->GameState())))
                                            : json(nullptr)},
        {"timeScale", clock.timeScale},
        {"time", clock.time},
        {"view", ViewSnapshot()},
        {"gem", controller != nullptr ? json(controller->Gem()) : json(nullptr)},
        {"sound", controller != nullptr ? json(controller->Sound) : json(nullptr)},
        {"music", controller != nullptr ? json(controller->Music) : json(nullptr)},
        {"upgradedItem", upgraded},
        {"level", level},
        {"resumable", resumable >= 0 ? json(resumable) : json(nullptr)},
        {"enemies", EnemiesSnapshot()},
        {"towers", TowersSnapshot()},
        {"traps", TrapsSnapshot()},
        {"projectiles", ProjectilesSnapshot()},
        {"placeHolders", PlaceHoldersSnapshot()},
        {"buildButtons", BuildButtonsSnapshot()},
        {"skillButtons", SkillButtonsSnapshot()},
        {"hud", LevelHudSnapshot()},
        {"levelMap", LevelMapSnapshot()},
        {"shop", ShopSnapshot()},
        {"encyclopaedia", EncyclopaediaSnapshot()},
    };
}

platform::ConsoleHooks MakeConsoleHooks() {
    platform::ConsoleHooks hooks;
    hooks.snapshot = StateSnapshot;
    // The wave code adds its own entries to the same object. The assignments after it replace what
    // it may have put under the same names, so their order matters if names ever meet.
    AddWaveHooks(hooks);
    hooks.summaryShown = LevelSummaryShown;
    hooks.commands["today"] = TodayCommand;
    hooks.enteringScene = EnterScene;
    return hooks;
}
