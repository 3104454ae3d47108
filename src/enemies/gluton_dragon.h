#pragma once

#include "enemies/enemy.h"

// After a hit that leaves it wounded but alive, heals 20 health a second until it is whole;
// child 2 shows the healing.
class GlutonDragon : public Enemy {
public:
    bool isHealing = false;

    void OnEnable() override;
    void OnDisable() override;
    void CaculateDamage(int damage) override;
    platform::Routine Healing();

private:
    void ShowHealing(bool on);
};
