#pragma once

#include "skills/skill.h"

// Frost over the whole field around the world origin: every enemy in range is held still
// (5 s, or 9 s with the freeze upgrade), with an "EFrozen" effect on it.
class Frozen : public Skill {
public:
    void DoSkill() override;

    static constexpr const char* EFFECT_TEMPLATE = "skills/EFrozen";

private:
    platform::Routine Freeze();
};
