#include "skills/frozen.h"

#include <string>

#include "enemies/enemy.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "platform/registry/registry.h"
#include "platform/scene/template_library.h"
#include "skills/frozen_effect.h"
#include "skills/skill_upgrades.h"

namespace {
constexpr double FREEZE_WAIT = 0.02;
constexpr float FROST_SLOW = 0.0f;
constexpr const char* RESTORE_SPEED = "RestoreSpeed";

void ShowEffect(platform::Entity& enemy, float seconds) {
    std::string error;
    platform::Entity* effect =
        platform::Templates()->Instantiate(Frozen::EFFECT_TEMPLATE, nullptr, error);
    if (effect == nullptr) {
        platform::LogWarning("frost: %s", error.c_str());
        return;
    }
    effect->SetPosition(enemy.Position());
    if (auto* ice = effect->GetComponent<FrozenEffect>()) ice->Hold(enemy, seconds);
}

// The freeze upgrade holds a freshly frozen enemy longer: its speed comes back later.
void Lengthen(Enemy& enemy, float seconds) {
    const platform::TypeInfo* type = enemy.Type();
    if (type == nullptr || type->FindOp(RESTORE_SPEED, platform::ArgKind::None) == nullptr) return;
    enemy.CancelInvoke(RESTORE_SPEED);
    enemy.Invoke(RESTORE_SPEED, seconds);
}
}  // namespace

void Frozen::DoSkill() {
    GetEntity().SetPosition({0.0f, 0.0f, 0.0f});
    RefreshRange();
    StartRoutine("Freeze", Freeze());
}

platform::Routine Frozen::Freeze() {
    co_await WaitForRangeReport(FREEZE_WAIT);
    const float seconds = skill_upgrades::FreezeSeconds();
    for (platform::Entity* entity : EnemiesNow()) {
        auto* enemy = entity->ActiveInHierarchy() ? entity->GetComponent<Enemy>() : nullptr;
        if (enemy == nullptr) continue;
        const float before = enemy->SpeedMultiply();
        enemy->SetSpeedMultiply(FROST_SLOW);
        // An enemy already slowed keeps its slow, and a dark wizard is immune: neither freezes.
        const bool frozenNow = before > FROST_SLOW && enemy->SpeedMultiply() == FROST_SLOW;
        if (!frozenNow) continue;
        ShowEffect(*entity, seconds);
        if (seconds > static_cast<float>(Constants::FROZENSKILLDURATION)) Lengthen(*enemy, seconds);
    }
    GetEntity().Destroy();
}
