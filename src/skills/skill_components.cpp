#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/enum_traits.h"
#include "platform/animation/animator.h"
#include "platform/animation/state_checks.h"
#include "platform/entity/entity.h"
#include "platform/registry/type_builder.h"
#include "skills/dragging_skill.h"
#include "skills/frozen.h"
#include "skills/frozen_effect.h"
#include "skills/meteor.h"
#include "skills/meteor_burning_ground.h"
#include "skills/mine.h"
#include "skills/skill.h"
#include "skills/time_s.h"

namespace {

// The states a mine or a meteor plays on the first animator of its tree, checked at load.
template <class T>
auto PlaysOnFirstAnimator(std::initializer_list<std::string_view> names) {
    return [states = std::vector<std::string_view>(names)](const T& skill, std::string& error) {
        const auto* animator =
            skill.GetEntity().template GetComponentInChildren<platform::Animator>(true);
        const platform::Entity* holder =
            animator != nullptr ? &animator->GetEntity() : &skill.GetEntity();
        for (std::string_view state : states) {
            if (!platform::NeedState(holder, state, error)) return false;
        }
        return true;
    };
}

}  // namespace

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
        .Invokes("Explode")
        .Needs(PlaysOnFirstAnimator<Mine>({"Standby", "Skill"}));
    platform::Register<Meteor>("Meteor").Base<Skill>().Needs(
        PlaysOnFirstAnimator<Meteor>({"Skill"}));
    platform::Register<MeteorBurningGround>("MeteorBurningGround")
        .Base<Skill>()
        .Op("Burn", &MeteorBurningGround::Burn)
        .Invokes("Burn");
    platform::Register<FrozenEffect>("FrozenEffect");
    platform::Register<DraggingSkill>("DraggingSkill")
        .Field("skillTypes", &DraggingSkill::skillTypes);
}
