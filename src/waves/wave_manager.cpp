#include "waves/wave_manager.h"

#include <algorithm>

#include "core/constants.h"
#include "core/game_controller.h"
#include "platform/entity/entity.h"
#include "platform/time/game_time.h"
#include "ui/button_manager.h"
#include "waves/level_view.h"

namespace {
constexpr int MANA = 100;
constexpr float INITIATE_DELAY = 1.0f;

float Now() {
    return static_cast<float>(platform::Time().time);
}

// Upgrade 0 raises the level's starting gold by a fifth.
float StartingMoney(int startingGold) {
    GameController* controller = GameController::instance;
    const bool goldUpgrade =
        controller != nullptr && controller->UpgradedItem[Constants::UPGRADE_STARTING_GOLD_INDEX];
    return goldUpgrade ? static_cast<float>(startingGold) * Constants::STARTING_GOLD_MULTIPLY
                       : static_cast<float>(startingGold);
}

// Every enemy the waves send, the most the list of those on the field can hold of them.
std::size_t SpawnedByWaves(const std::vector<Wave>& waves) {
    std::size_t count = 0;
    for (const Wave& wave : waves) {
        for (const EnemyType& group : wave.enemyTypes) {
            count += static_cast<std::size_t>(std::max(group.maxEnemies, 0));
        }
    }
    return count;
}
}  // namespace

ButtonManager* LevelHud() {
    GameController* controller = GameController::instance;
    return controller != nullptr ? controller->buttonManager.Get() : nullptr;
}

WaveManager* CurrentWaveManager() {
    GameController* controller = GameController::instance;
    return controller != nullptr ? controller->waveManager.Get() : nullptr;
}

void WaveManager::SetHealth(int value) {
    health = value;
    if (ButtonManager* hud = LevelHud()) hud->HealthBannerHandle(health, maxHealth);
}

void WaveManager::SetMoney(float value) {
    money = value;
    if (ButtonManager* hud = LevelHud()) hud->GoldBannerHandle(static_cast<int>(money));
}

void WaveManager::SetMana(int value) {
    mana = value;
    if (ButtonManager* hud = LevelHud()) hud->DisplayMana();
}

void WaveManager::Start() {
    if (GameController* controller = GameController::instance) {
        controller->waveManager = GetEntity().GetRef<WaveManager>();
        controller->SetGameState(GameStates::Playing);
        veteran = controller->veteranRun;
    }
    platform::Time().timeScale = 1.0f;
    // The pause before the first wave counts from the level's start: game time spent in the
    // menus before it must not start the first wave during the level's first second.
    lastCompetedWaveTime = Now();
    KeepPlayingAreaInView(*this);
    // The level's gold is in force from its first frame, as the HUD shows it: a tower built before
    // the delayed initiation was paid from a placeholder 100 that initiation then replaced.
    SetMoney(StartingMoney(startingGold));
    enemiesList.reserve(SpawnedByWaves(waves));
    Invoke("Initiate", INITIATE_DELAY);
}

void WaveManager::Initiate() {
    GameController* controller = GameController::instance;
    currentWave = -1;
    if (controller != nullptr) controller->SetGameState(GameStates::Playing);
    const bool manaUpgrade =
        controller != nullptr && controller->UpgradedItem[Constants::UPGRADE_STARTING_MANA_INDEX];
    // Upgrade 7 raises the mana to 150.
    mana = manaUpgrade ? static_cast<int>(MANA * Constants::UPGRADE_STARTING_MANA_MULTIPLY) : MANA;
    SetHealth(maxHealth);
    tempCurrentWay = 0;
    StartRoutine("DisplayWaveReward", DisplayWaveReward());
    if (controller != nullptr)
        controller->Subscribe(Broadcast::Of<&WaveManager::PauseHandled>(*this));
    if (ButtonManager* hud = LevelHud()) {
        hud->WaveBannerHandle(currentWave, static_cast<int>(waves.size()));
        hud->DisplayTowerRemain(maxTower - towerBuildedCount);
        hud->DisplayMana();
    }
}

void WaveManager::Update() {
    // While paused the pause before the next wave does not run down.
    if (isPause) lastCompetedWaveTime += platform::Time().deltaTime;
    if (currentWave != tempCurrentWay) StartNextWaveWhenDue();
    if (currentWave >= 0 && currentWave < static_cast<int>(waves.size())) {
        for (EnemyType& group : waves[static_cast<std::size_t>(currentWave)].enemyTypes)
            SpawnEnemy(group);
    }
}

void WaveManager::StartNextWaveWhenDue() {
    const int waveCount = static_cast<int>(waves.size());
    if (Now() - lastCompetedWaveTime > static_cast<float>(Constants::TIME_BETWEEN_WAVE)) {
        currentWave = tempCurrentWay;
        if (ButtonManager* hud = LevelHud()) {
            hud->DisplayStarOnPlay(CalcStarGained());
            hud->WaveBannerHandle(currentWave, waveCount);
        }
    }
    if (tempCurrentWay >= waveCount && !waveCompleteHandle) {
        waveCompleteHandle = true;
        if (ButtonManager* hud = LevelHud()) hud->AllWaveComplete();
    }
}

void WaveManager::PauseHandled() {
    const GameController* controller = GameController::instance;
    isPause = controller != nullptr && controller->IsPause();
}

void WaveManager::OnDisable() {
    platform::Time().timeScale = 1.0f;
    if (ButtonManager* hud = LevelHud()) hud->DisableAllCanvasElement();
    if (GameController* controller = GameController::instance) {
        controller->UnSubscribe(Broadcast::Of<&WaveManager::PauseHandled>(*this));
    }
    // The pools hide the fragments once the level is left.
    pathFragments.clear();
}
