#pragma once

#include "core/enums.h"
#include "towers/tower.h"

namespace TowerDefend {

// The cheap small arrow tower: level 1, then the ice branch (10, 100) whose
// arrows slow, or the fire branch (11, 110) whose arrows burn armour and hit
// harder.
class NormalTower : public Tower {
public:
    ArrowTypes arrowType = ArrowTypes::Normal;
    bool doubleDamage = false;

    void Shoot(platform::Entity& target) override;
    int UpgradeCost(int nextLevel) override;
    void Upgrade(int nextLevel) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace TowerDefend
