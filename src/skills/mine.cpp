#include "skills/mine.h"

#include "core/constants.h"
#include "platform/animation/animator.h"
#include "platform/entity/entity.h"

namespace {
constexpr float REMAINS_SECONDS = 1.0f;

platform::Animator* AnimatorOf(platform::Entity& mine) {
    return mine.GetComponentInChildren<platform::Animator>(true);
}
}  // namespace

void Mine::OnEnable() {
    ready = false;
    damage = Constants::MINE_DAMAGE;
}

void Mine::DoSkill() {
    ready = true;
    if (platform::Animator* animator = AnimatorOf(GetEntity())) {
        animator->SetEnabled(true);
        animator->Play("Standby");
    }
}

void Mine::FixedUpdate() {
    if (!ready || enemiesInRange.empty()) return;
    Invoke("Explode", static_cast<float>(Constants::MINE_EXPLODE_WAIT_TIME));
    ready = false;
}

void Mine::Explode() {
    DamageEnemiesInRange(damage);
    if (platform::Animator* animator = AnimatorOf(GetEntity())) animator->Play("Skill");
    DestroyAfter(REMAINS_SECONDS);
}
