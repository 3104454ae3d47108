#pragma once

#include "skills/skill.h"

// Falls at once where it is dropped and hurts every enemy in its range. With the meteor damage
// upgrade it hits 50% harder; with the fire upgrade it leaves the ground burning.
class Meteor : public Skill {
public:
    void Start() override;
    void DoSkill() override;

    // The burning ground left by the fire upgrade, a template of the skills folder.
    static constexpr const char* BURNING_GROUND_TEMPLATE = "skills/BurningGround";

private:
    platform::Routine Fall();
    void SetGroundOnFire();
};
