/*
 * Registers the spells and the types around them by name, so that their listed fields and
 * operations can be reached through the registry.
 */
#include "core/enum_traits.h"
#include "input/dragging_skill.h"
#include "input/frozen.h"
#include "input/frozen_effect.h"
#include "input/meteor.h"
#include "input/meteor_burning_ground.h"
#include "input/mine.h"
#include "input/skill.h"
#include "input/time_s.h"
#include "platform/registry/type_builder.h"

void RegisterSkillComponents() {
    platform::Register<Skill>("Skill")
        .Field("damage", &Skill::damage)
        .Op("DoSkill", &Skill::DoSkill);
    // Skill is registered ahead of the types that name it as their base. Each of them lists only
    // what it adds, such as Mine's ready flag and Explode.
    platform::Register<TimeS>("TimeS").Base<Skill>();
    platform::Register<Frozen>("Frozen").Base<Skill>();
    platform::Register<Mine>("Mine")
        .Base<Skill>()
        .Field("ready", &Mine::ready)
        .Op("Explode", &Mine::Explode);
    platform::Register<Meteor>("Meteor").Base<Skill>();
    platform::Register<MeteorBurningGround>("MeteorBurningGround")
        .Base<Skill>()
        .Op("Burn", &MeteorBurningGround::Burn);
    platform::Register<FrozenEffect>("FrozenEffect");
    platform::Register<DraggingSkill>("DraggingSkill")
        .Field("skillTypes", &DraggingSkill::skillTypes);
}
