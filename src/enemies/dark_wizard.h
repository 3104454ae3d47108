#pragma once

#include "enemies/enemy.h"

// Immune to slow, armour reduction and stun: the setters only show "Immune". Damage is taken
// as usual.
class DarkWizard : public Enemy {
public:
    void OnEnable() override;
    void SetStunnedTime(float value) override;
    float StunnedTime() override;
    float Armor() override;
    void SetArmor(float value) override;
    void SetSpeedMultiply(float value) override;
    float SpeedMultiply() override;
};
