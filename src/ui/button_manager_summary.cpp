// The end of a level on the HUD: the summary with its stars, gems and stored record, and the
// summary's and pause dialog's ways out (replay, level map, main menu).
#include <algorithm>
#include <array>
#include <string>

#include "core/enums.h"
#include "core/game_controller.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/game_time.h"
#include "progress/veteran_record.h"
#include "ui/button_manager.h"
#include "ui/hud_controls.h"
#include "ui/scene_numbers.h"
#include "ui/screen_controls.h"
#include "waves/wave_manager.h"

namespace {
constexpr int LEVEL_GEM_REWARD = 20;
constexpr float SUMMARY_RETRY_SECONDS = 1.0f;
constexpr float STAR_STEP_SECONDS = 1.0f;
// Children of the summary dialog.
constexpr std::size_t STAR_PANEL = 1;
constexpr std::size_t NO_STAR_PANEL = 5;
constexpr std::size_t SUMMARY_EXTRA = 6;
// The summary's title: child 0 (the frame) holds it as child 2.
constexpr std::size_t SUMMARY_FRAME = 0;
constexpr std::size_t FRAME_TITLE = 2;
constexpr const char* LEVEL_WON = "Level won";
constexpr const char* LEVEL_LOST = "Level lost";
// Animator states by star count minus one.
constexpr std::array<const char*, 3> STAR_STATES = {"OneStar", "TwoStar", "ThreeStar"};

// A paused level still counts as running.
bool LevelRunning() {
    const GameController* controller = GameController::instance;
    if (controller == nullptr) return false;
    const GameStates state = controller->GameState();
    return state == GameStates::Playing || state == GameStates::Pause;
}

}  // namespace

platform::Entity* ButtonManager::SummaryTitleEntity() const {
    return screen::ChildOf(screen::ChildOf(sumaryDialog.Get(), SUMMARY_FRAME), FRAME_TITLE);
}

std::string ButtonManager::SummaryTitle() const {
    return screen::ShownText(screen::LabelText(SummaryTitleEntity()));
}

// Comparing with the current wave manager means a new level, having another one, counts as not
// ended without any reset. The null test keeps two missing managers from matching.
bool ButtonManager::LevelEndShown() {
    WaveManager* level = CachedWaveManager();
    return level != nullptr && endedLevel_.Get() == level;
}

// Calls are cancelled by name, so these strings must match the ones given to Invoke.
void ButtonManager::DropLevelCalls() {
    CancelInvoke("SumaryDisplay");
    CancelInvoke("PlayStarAnim");
}

void ButtonManager::AllWaveComplete() {
    AlertDisplay("All waves completed");
    // Even with no delay this goes through Invoke, so DropLevelCalls can still cancel it.
    Invoke("SumaryDisplay", 0.0f);
    platform::Time().timeScale = 1.0f;
}

void ButtonManager::SumaryDisplay() {
    WaveManager* level = CachedWaveManager();
    // Shown and paid once per level, and never for a level being left.
    if (level == nullptr || !LevelRunning() || LevelEndShown()) return;
    if (level->EnemiesRemainAlive() > 0 && level->Health() > 0) {
        Invoke("SumaryDisplay", SUMMARY_RETRY_SECONDS);
        return;
    }
    CancelInvoke("SumaryDisplay");
    endedLevel_ = waveManager;
    summaryStars_ = -1;
    DisplayStarOnPlay(0);
    // Stars count the waves reached, won or lost, so the title says which it was.
    screen::SetLabel(SummaryTitleEntity(), level->Health() > 0 ? LEVEL_WON : LEVEL_LOST);
    hud::SetShown(sumaryDialog, true);
    Invoke("PlayStarAnim", STAR_STEP_SECONDS);
}

void ButtonManager::PlayStarAnim() {
    WaveManager* level = CachedWaveManager();
    if (level == nullptr || !LevelRunning() || !LevelEndShown() || summaryStars_ >= 0) return;
    const int stars = level->CalcStarGained();
    for (std::size_t child : {NO_STAR_PANEL, SUMMARY_EXTRA, STAR_PANEL})
        hud::SetChildShown(sumaryDialog, child, false);
    if (stars <= 0) {
        hud::SetChildShown(sumaryDialog, NO_STAR_PANEL, true);
    } else {
        hud::SetChildShown(sumaryDialog, STAR_PANEL, true);
        platform::Entity* dialog = sumaryDialog.Get();
        if (auto* animator =
                dialog != nullptr ? dialog->GetComponent<platform::Animator>() : nullptr) {
            animator->Play(STAR_STATES[static_cast<std::size_t>(std::min(stars, 3) - 1)]);
        }
    }
    summaryStars_ = stars;
    if (level->veteran) {
        RecordVeteranFinish(*level);
        return;
    }
    if (stars > 0) PayGems(LEVEL_GEM_REWARD);
    SaveLevelStar(level->level, stars);
}

// A veteran challenge leaves the level's stars alone (so the shop's balance too) and pays only
// on its first win.
void ButtonManager::RecordVeteranFinish(const WaveManager& level) {
    const bool won = level.Health() > 0;
    if (won && veteran_record::RecordWin(platform::GetEngine().Prefs(), level.level))
        PayGems(veteran_record::FIRST_WIN_GEMS);
}

void ButtonManager::PayGems(int gems) {
    if (GameController* controller = GameController::instance)
        controller->SetGem(controller->Gem() + gems);
}

void ButtonManager::CloseSummary() {
    for (std::size_t child : {NO_STAR_PANEL, SUMMARY_EXTRA, STAR_PANEL})
        hud::SetChildShown(sumaryDialog, child, false);
    hud::SetShown(sumaryDialog, false);
}

// Reloads the current scene directly instead of through LevelChose, so a replay costs no gems.
void ButtonManager::Replay() {
    hud::ShowAdvertisementIfReady();
    if (hud::IsShown(pauseDialog)) PauseBtnHandle();
    GameController* controller = GameController::instance;
    if (hud::IsShown(sumaryDialog)) {
        CloseSummary();
        if (controller != nullptr) controller->Pause();
    }
    // Done before the controller test, so the level's pending summary calls are gone even when no
    // reload follows.
    DropLevelCalls();
    if (controller == nullptr || platform::Scenes() == nullptr) return;
    controller->gameState = GameStates::Menu;
    LoadingLevel = true;
    controller->StartRoutine("LoadAsync",
                             controller->LoadAsync(platform::Scenes()->CurrentScene()));
}

void ButtonManager::SwitchToLevelChoose() {
    CloseSummary();
    LeaveLevelFor(MAP_SCENE);
}

void ButtonManager::SwitchToMenu() {
    CloseSummary();
    LeaveLevelFor(MAIN_MENU_SCENE);
}

// Leaving goes the level map's way (no gems are charged for the map or the menu), after the
// level's own pending calls are dropped.
void ButtonManager::LeaveLevelFor(int scene) {
    DropLevelCalls();
    // This also shows an advertisement if one is ready and sets the state that belongs to the
    // scene.
    LevelChose(scene);
}
