#pragma once

#include "skills/skill.h"

// The time stop: the whole game is paused for 7 s (11 s with the void upgrade), then the pause
// is toggled back.
class TimeS : public Skill {
public:
    void DoSkill() override;

private:
    platform::Routine DestroySkill();
};
