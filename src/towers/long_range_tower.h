#pragma once

#include "towers/tower.h"

namespace TowerDefend {

// The archer tower: arrows twice as fast and twice as hard as the small
// tower's; its levels raise the damage, and its second branch shoots two (21)
// and then three (210) enemies a volley.
class LongRangeTower : public Tower {
public:
    void Shoot(platform::Entity& target) override;
    int UpgradeCost(int nextLevel) override;
    void Upgrade(int nextLevel) override;

    void OnEnable() override;
    void Update() override;
};

}  // namespace TowerDefend
