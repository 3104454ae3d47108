#pragma once

#include "skills/skill.h"

// A mine buried where it is dropped: armed on the cast, it goes off 3 s after the first enemy
// comes in range and hurts every enemy in range at that moment.
class Mine : public Skill {
public:
    bool ready = false;

    void OnEnable() override;
    void FixedUpdate() override;
    void DoSkill() override;
    void Explode();
};
