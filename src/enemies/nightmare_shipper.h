#pragma once

#include "enemies/enemy.h"

// Dodges 31 hits in 100; status effects are never dodged.
class NightmareShipper : public Enemy {
public:
    void OnEnable() override;
    void CaculateDamage(int damage) override;
};
