// The range circle half of TowerSpriteManager: the shop's range upgrades, the
// circle's scale and its tint.
#include <cmath>

#include "core/constants.h"
#include "core/game_controller.h"
#include "platform/colliders/colliders.h"
#include "platform/entity/entity.h"
#include "towers/aoe_circle.h"
#include "towers/tower.h"
#include "towers/tower_sprite_manager.h"

using TowerDefend::Tower;

namespace {

// NORMAL_TOWER_RANGE x UPGRADE_BASIC_RANGE_MULTIPLY and MAGIC_TOWER_RANGE x
// UPGRADE_MAGIC_RANGE_MULTIPLY, written out: the float product of 2.25 and 1.4
// is just under 3.15.
constexpr float BASIC_UPGRADED_RANGE = 3.15f;
constexpr float MAGIC_UPGRADED_RANGE = 2.8125f;

bool Bought(int index) {
    const GameController* controller = GameController::instance;
    return controller != nullptr && controller->UpgradedItem[static_cast<std::size_t>(index)];
}

}  // namespace

void TowerSpriteManager::ApplyRangeUpgrades(Tower& tower) const {
    platform::CircleCollider2D* range = tower.RangeTrigger();
    if (range == nullptr) return;
    float radius = range->radius;
    if (tower.towerType == TowerTypes::Normal && Bought(Constants::UPGRADE_BASIC_RANGE_INDEX)) {
        radius = BASIC_UPGRADED_RANGE;
    }
    if (tower.towerType == TowerTypes::Magic && Bought(Constants::UPGRADE_MAGIC_RANGE_INDEX)) {
        radius = MAGIC_UPGRADED_RANGE;
    }
    // Set, never multiplied: showing the circle again changes nothing.
    if (radius != range->radius) range->SetRadius(radius);
}

void TowerSpriteManager::ScaleRangeCircle(Tower& tower) const {
    platform::Entity* circle = RangeCircle();
    const platform::CircleCollider2D* range = tower.RangeTrigger();
    if (circle == nullptr || range == nullptr) return;
    const float s = GetEntity().Local().scale.x;
    if (s == 0.0f) return;
    const float r = range->radius;
    circle->SetLocalScale({(r + 1.0f) / s, (r + 1.0f) / s, 1.0f / s});
}

void TowerSpriteManager::AOEManager(bool b) {
    Tower* tower = ParentTower();
    if (tower == nullptr || tower->towerType == TowerTypes::Block) return;
    ApplyRangeUpgrades(*tower);
    ScaleRangeCircle(*tower);
    platform::Entity* circle = RangeCircle();
    if (circle == nullptr) return;
    // The soul tower's aura shows whatever is asked; its menu hides it on
    // closing.
    circle->SetActive(tower->towerType == TowerTypes::Soul ? true : b);
}

void TowerSpriteManager::AOEColor(bool b) {
    platform::Entity* circle = RangeCircle();
    AOECircle* picture = circle != nullptr ? circle->GetComponent<AOECircle>() : nullptr;
    if (picture == nullptr) return;
    picture->color =
        b ? platform::Color{1.0f, 1.0f, 1.0f, 1.0f} : platform::Color{1.0f, 0.0f, 0.0f, 1.0f};
}
