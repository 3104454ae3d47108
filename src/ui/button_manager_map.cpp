/*
 * Runs the level map: it charges gems for entering levels, shows the stored stars and veteran
 * badges, and loads the gem balance with its daily bonus. Stars and veteran wins are read from the
 * preferences at each display, while the gem count in play lives in the controller. Level and
 * veteran buttons both end in EnterScene, which also serves the trips to the map and the menu.
 * Update watches the current scene and asks for a new panel switch when it changes.
 */
#include <optional>
#include <string>

#include "core/constants.h"
#include "core/game_controller.h"
#include "core/strings.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "platform/registry/type_builder.h"
#include "platform/scene/scene_manager.h"
#include "progress/level_stars.h"
#include "progress/stored_values.h"
#include "progress/veteran_record.h"
#include "ui/button_manager.h"
#include "ui/scene_numbers.h"
#include "ui/screen_controls.h"

namespace {

// Given when no balance is stored, and also handed to ReadInt as its last argument.
constexpr int NEW_PLAYER_GEMS = 50;

platform::Preferences& Prefs() {
    return platform::GetEngine().Prefs();
}

}  // namespace

// Takes a scene number, not a level index. LeaveLevelFor uses it for the map and the menu too.
void ButtonManager::LevelChose(int i) {
    EnterScene(i, false);
}

void ButtonManager::VeteranChose(int i) {
    // Stars are stored by level index from 0, so the first level scene is level 0. The range is
    // checked before the index is used to read the record.
    const int level = i - FIRST_LEVEL_SCENE;
    if (level < 0 || level >= Constants::LEVEL_COUNT) {
        platform::LogWarning("VeteranChose: scene %d is not a level's", i);
        return;
    }
    // The button shows only with three stars; a call without them opens nothing.
    if (ReadLevelStar(level) != 3) {
        platform::LogWarning("VeteranChose: level %d has no three stars", level);
        return;
    }
    EnterScene(i, true);
}

// The price is checked before any state changes, so a refused entry leaves the game state, the
// gems and the veteran flag as they were and only opens the gem message.
void ButtonManager::EnterScene(int i, bool veteran) {
    platform::AdProvider& ads = platform::GetEngine().Ads();
    if (ads.IsReady()) ads.Show();
    GameController* controller = GameController::instance;
    if (controller == nullptr) return;
    // Holding exactly the price is enough and leaves 0 gems.
    if (i >= FIRST_LEVEL_SCENE && controller->Gem() <= LEVEL_PRICE - 1) {
        GemAlert(std::string(Strings::OUT_OF_GEM));
        return;
    }
    // Set before the load starts, because SwitchScreens uses the level map state to wait for the
    // map scene. A scene without a state of its own keeps the present one.
    if (const auto state = StateOfScene(i)) controller->gameState = *state;
    if (i >= FIRST_LEVEL_SCENE) {
        controller->SetGem(controller->Gem() - LEVEL_PRICE);
        // Written on both normal and veteran entries, so a normal level clears the mark of an
        // earlier challenge. Replay doesn't pass through here and sets no new value itself.
        controller->veteranRun = veteran;
    }
    LoadingLevel = true;
    controller->LoadLevelAsync(i);
}

void ButtonManager::GemAlert(const std::string& message) {
    platform::Entity* dialog = gemAlert.Get();
    screen::SetShown(dialog, true);
    screen::SetLabel(dialog, message);
}

void ButtonManager::SaveLevelStar(int level, int starCount) {
    level_stars::RecordFinish(Prefs(), level, starCount);
}

int ButtonManager::ReadLevelStar(int level) {
    return level_stars::Digit(level_stars::ReadRecord(Prefs()), level);
}

void ButtonManager::ResetLevelStar() {
    level_stars::WriteAllLocked(Prefs());
}

void ButtonManager::DisplayLevelStar() {
    platform::Entity& hud = GetEntity();
    screen::SetShown(hud.Child(0), true);
    screen::SetShown(hud.Child(1), false);
    const std::string record = level_stars::ReadRecord(Prefs());
    const std::string veterans = veteran_record::ReadRecord(Prefs());
    // Buttons beyond the record, or record entries beyond the buttons, are left out, so neither
    // index runs past its end.
    const std::size_t count = std::min(levels.size(), record.size());
    for (std::size_t i = 0; i < count; ++i) {
        platform::Entity* button = levels[i].Get();
        const int digit = record[i] - '0';
        // Level 0 is always playable, whatever its record says.
        const bool open = i == 0 || record[i] != level_stars::LOCKED;
        screen::SetShown(button, open);
        if (!open) continue;
        // The locked mark is not a star count, so level 0, open even when marked locked, shows no
        // stars.
        const int stars = record[i] == level_stars::LOCKED ? 0 : digit;
        // The level's stars are three slots, each showing a full or an empty star.
        platform::Entity* slots = screen::ChildOf(button, 0);
        for (std::size_t s = 0; s < STAR_SLOTS && star.size() >= 2; ++s) {
            // A record of '2' fills slots 0 and 1 and leaves slot 2 empty. With fewer than two
            // pictures the loop doesn't run and the slots keep what they show.
            screen::SetPicture(screen::ChildOf(slots, s),
                               star[static_cast<int>(s) < stars ? 1 : 0]);
        }
        // Exactly three stars open the badge, the same condition VeteranChose checks before
        // entering.
        DisplayVeteranBadge(button, stars == 3, veteran_record::Won(veterans, static_cast<int>(i)));
    }
}

void ButtonManager::DisplayVeteranBadge(platform::Entity* button, bool open, bool won) {
    platform::Entity* badge = button != nullptr ? button->FindChild("Veteran") : nullptr;
    // A marker without a "Veteran" child is accepted and simply has no badge.
    if (badge == nullptr) return;
    screen::SetShown(badge, open);
    if (open && veteranBadge.size() >= 2) screen::SetPicture(badge, veteranBadge[won ? 1 : 0]);
}

void ButtonManager::DisplayGem() {
    GameController* controller = GameController::instance;
    // Reloading replaces the controller's gem count and may take the daily bonus, so it is done
    // only in the level map state; elsewhere a late delayed call changes nothing.
    if (controller == nullptr || controller->GameState() != GameStates::LevelMap) return;
    LoadGemFromData();
    screen::SetLabel(screen::ChildOf(gemField.Get(), 0), std::to_string(controller->Gem()));
}

void ButtonManager::LoadGemFromData() {
    GameController* controller = GameController::instance;
    if (controller == nullptr) return;
    const std::string key(Strings::GEM_COUNT);
    // An empty result leads to the new player branch below; otherwise the stored balance goes
    // through AddGems together with the bonus.
    const std::optional<int> stored =
        stored_values::ReadInt(Prefs(), key, 0, stored_values::MAX_GEMS, NEW_PLAYER_GEMS);
    if (stored) {
        controller->SetGem(stored_values::AddGems(*stored, DailyBonusGem()));
    } else {
        // A new player starts at 50 without the bonus being asked for. The count is set first
        // because SaveGemToData writes what the controller holds.
        controller->SetGem(NEW_PLAYER_GEMS);
        SaveGemToData();
    }
}

// Returns the gems to add, 0 when none are due, and leaves the adding to the caller. A granted
// bonus also opens the gem message dialog.
int ButtonManager::DailyBonusGem() {
    if (!level_stars::TakeDailyBonus(Prefs(), platform::GetEngine().Calendar().Today())) return 0;
    GemAlert(std::string(Strings::DAILY_GEM_BONUS_MESSAGE));
    return Constants::GEM_REWARD;
}

void ButtonManager::SaveGemToData() {
    if (const GameController* controller = GameController::instance) {
        Prefs().SetInt(std::string(Strings::GEM_COUNT), controller->Gem());
    }
}

// Compares scene numbers each frame and acts only on a change. This also repeats a switch that
// FixedUpdate already used up while the old scene was still current during a load.
void ButtonManager::Update() {
    const int scene = platform::Scenes() != nullptr ? platform::Scenes()->CurrentScene() : -1;
    if (scene == lastSceneSeen_) return;
    // The map panel is hidden again on a screen that no state change announced (menu, shop).
    if (lastSceneSeen_ != -1) LoadingLevel = true;
    lastSceneSeen_ = scene;
}

void RegisterLevelMapOperations() {
    using BM = ButtonManager;
    // Registers under the same name as RegisterHudComponents, which adds the loading screen and
    // in-level members. SwitchScreens calls the two methods listed in Invokes by these exact
    // strings.
    platform::Register<BM>("ButtonManager")
        .Field("levels", &BM::levels)
        .Field("gemField", &BM::gemField)
        .Field("gemAlert", &BM::gemAlert)
        .Field("star", &BM::star)
        .Field("veteranBadge", &BM::veteranBadge)
        .Op("LevelChose", &BM::LevelChose)
        .Op("VeteranChose", &BM::VeteranChose)
        .Op("GemAlert", &BM::GemAlert)
        .Op("ReadLevelStar", &BM::ReadLevelStar)
        .Op("ResetLevelStar", &BM::ResetLevelStar)
        .Op("DisplayLevelStar", &BM::DisplayLevelStar)
        .Op("DisplayGem", &BM::DisplayGem)
        .Op("LoadGemFromData", &BM::LoadGemFromData)
        .Op("DailyBonusGem", &BM::DailyBonusGem)
        .Op("SaveGemToData", &BM::SaveGemToData)
        .Invokes("DisplayLevelStar", "DisplayGem");
}
