#pragma once

#include "enemies/enemy.h"

// Turns invisible for 3 s after every hit that does not kill it: its body collider is off, so
// no range trigger can take it, and every destroy listener drops it. It keeps walking.
class Ghost : public Enemy {
public:
    void OnEnable() override;
    void CaculateDamage(int damage) override;
    platform::Routine Invisible();
};
