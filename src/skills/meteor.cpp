#include "skills/meteor.h"

#include <string>

#include "core/constants.h"
#include "platform/animation/animator.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "platform/scene/template_library.h"
#include "skills/skill_upgrades.h"

namespace {
constexpr double FALL_WAIT = 0.01;
constexpr float REMAINS_SECONDS = 1.0f;
}  // namespace

// The shop sells 50% more damage: 375, not 250 x 250.
void Meteor::Start() {
    damage = skill_upgrades::MeteorDamage();
}

void Meteor::DoSkill() {
    StartRoutine("Fall", Fall());
}

platform::Routine Meteor::Fall() {
    RefreshRange();
    co_await WaitForRangeReport(FALL_WAIT);
    platform::Animator* animator = GetEntity().GetComponentInChildren<platform::Animator>(true);
    if (animator != nullptr) animator->SetEnabled(true);
    DamageEnemiesInRange(damage);
    if (skill_upgrades::Bought(Constants::UPGRADE_METEOR_AREA_INDEX)) SetGroundOnFire();
    if (animator != nullptr) animator->Play("Skill");
    DestroyAfter(REMAINS_SECONDS);
}

void Meteor::SetGroundOnFire() {
    std::string error;
    platform::Entity* ground =
        platform::Templates()->Instantiate(BURNING_GROUND_TEMPLATE, nullptr, error);
    if (ground == nullptr) {
        platform::LogWarning("meteor: %s", error.c_str());
        return;
    }
    const platform::Vec3 at = GetEntity().Position();
    ground->SetPosition({at.x, at.y, 0.0f});
    if (auto* fire = ground->GetComponent<Skill>()) fire->DoSkill();
}
