#include "towers/battle_links.h"

#include <cmath>

#include "core/game_controller.h"
#include "platform/random/random.h"
#include "pools/object_pooler.h"
#include "ui/button_manager.h"
#include "waves/path_grid.h"

namespace TowerDefend {

void ShowAlert(const std::string& text) {
    if (ButtonManager* hud = LevelHud()) hud->AlertDisplay(text);
}

void RescanPathGrid() {
    WaveManager* wave = CurrentWaveManager();
    if (PathGrid* grid = wave != nullptr ? wave->Paths() : nullptr) grid->Rescan();
}

void ShowPooledEffect(platform::ComponentRef<ObjectPooler> ObjectPoolerManager::*pool,
                      platform::Vec3 position) {
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
    ObjectPooler* pooler = pools != nullptr ? (pools->*pool).Get() : nullptr;
    if (pooler == nullptr) return;
    platform::Entity* effect = pooler->GetPooledObject();
    if (effect == nullptr) return;
    // Placed before activation, so that anything started by activation already sees the new
    // position.
    effect->SetPosition(position);
    effect->SetActive(true);
}

bool IsUpgradeBought(int index) {
    const GameController* controller = GameController::instance;
    return controller != nullptr && index >= 0 && index < Constants::NUMBER_OF_UPGRADE &&
           controller->UpgradedItem[static_cast<std::size_t>(index)];
}

std::span<const bool> BoughtUpgrades() {
    const GameController* controller = GameController::instance;
    if (controller == nullptr) return {};
    return controller->UpgradedItem;
}

int RollPercent() {
    return platform::GameRandom().Range(0, 100);
}

int ArmorPiercingDamage(int damage, float armor) {
    // The enemy's loss is the single-precision (1 - 0.05 armour) x damage,
    // truncated.
    const float factor = 1.0f - 0.05f * armor;
    // Armour of zero or less needs no raise, and armour of 20 or more cannot be overcome by one;
    // both return the damage unchanged, which also keeps the division away from zero.
    if (factor >= 1.0f || factor <= 0.0f || damage <= 0) return damage;
    auto loss = [factor](int dealt) {
        return static_cast<int>(factor * static_cast<float>(dealt));
    };
    // Float rounding can put the estimate slightly off, so the loops step down, then up, to the
    // smallest amount that works.
    int dealt = static_cast<int>(std::ceil(static_cast<float>(damage) / factor));
    while (dealt > damage && loss(dealt - 1) >= damage) --dealt;
    while (loss(dealt) < damage) ++dealt;
    return dealt;
}

}  // namespace TowerDefend
