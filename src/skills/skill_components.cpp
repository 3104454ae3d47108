#include "core/enum_traits.h"
#include "platform/registry/type_builder.h"
#include "skills/dragging_skill.h"
#include "skills/frozen.h"
#include "skills/frozen_effect.h"
#include "skills/meteor.h"
#include "skills/meteor_burning_ground.h"
#include "skills/mine.h"
#include "skills/skill.h"
#include "skills/time_s.h"

void RegisterSkillComponents() {
    platform::Register<Skill>("Skill")
        .Field("damage", &Skill::damage)
        .Op("DoSkill", &Skill::DoSkill);
    platform::Register<TimeS>("TimeS").Base<Skill>();
    platform::Register<Frozen>("Frozen").Base<Skill>();
    platform::Register<Mine>("Mine")
        .Base<Skill>()
        .Field("ready", &Mine::ready)
        .Op("Explode", &Mine::Explode)
        .Invokes("Explode");
    platform::Register<Meteor>("Meteor").Base<Skill>();
    platform::Register<MeteorBurningGround>("MeteorBurningGround")
        .Base<Skill>()
        .Op("Burn", &MeteorBurningGround::Burn)
        .Invokes("Burn");
    platform::Register<FrozenEffect>("FrozenEffect");
    platform::Register<DraggingSkill>("DraggingSkill")
        .Field("skillTypes", &DraggingSkill::skillTypes);
}
