#pragma once

#include "enemies/enemy.h"

// A fatal hit is final 31 times in 100; otherwise the necromancer lies dead for 2 s, out of
// every range, and rises again with 150 health. There is no limit on revivals.
class Necromancer : public Enemy {
public:
    void OnEnable() override;
    void CaculateDamage(int damage) override;
    platform::Routine Revive();
};
