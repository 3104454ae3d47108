#pragma once

#include "core/enums.h"
#include "towers/tower.h"

namespace TowerDefend {

// The cannon: throws a shell at the spot where its first enemy stands, one
// every 3 s. Its first branch (20, 200) stuns with every shell; both branches
// raise the damage.
class CanonTower : public Tower {
public:
    MortarTypes mortarType = MortarTypes::Normal;

    void Shoot(platform::Entity& target) override;
    int UpgradeCost(int nextLevel) override;
    void Upgrade(int nextLevel) override;

    void OnEnable() override;
    void Update() override;
};

}  // namespace TowerDefend
