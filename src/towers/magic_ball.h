#pragma once

#include "towers/bullet.h"

namespace platform {
class Animator;
}

// The magic tower's homing ball; an ice ball slows what it hits.
class MagicBall : public Bullet {
public:
    bool IceBall = false;
    // Upgrade #20: this ball's damage passes armour by (set by the tower before
    // activation).
    bool ignoresArmor = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Arrive();
};
