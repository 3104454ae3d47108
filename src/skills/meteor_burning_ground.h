#pragma once

#include "skills/skill.h"

// The ground a meteor sets on fire when the fire upgrade is bought: for 5 s, every enemy
// walking over it takes 8 damage a second, through its armour.
class MeteorBurningGround : public Skill {
public:
    int ticks = 0;

    void Awake() override;
    void DoSkill() override;
    void Burn();

    static constexpr int BURN_SECONDS = 5;
};
