/*
 * Carries a projectile from its launch point to its target by elapsed time rather than by adding
 * steps. OnEnable() records the start time, place and distance, so the firing side must set the
 * target and position before activating it. MoveToTarget() then blends between the start and the
 * target's present position, and the last known position lets the flight finish once the target
 * entity is gone.
 */
#include "towers/bullet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/game_controller.h"
#include "platform/colliders/colliders.h"
#include "platform/entity/entity.h"
#include "platform/time/game_time.h"
#include "towers/battle_links.h"
#include "ui/sound_player.h"

namespace {
constexpr float DEGREES_PER_RADIAN = 180.0f / std::numbers::pi_v<float>;
}

float Bullet::Now() {
    return static_cast<float>(platform::Time().time);
}

void Bullet::Awake() {
    sprite_ = GetEntity().FindChild("Sprite");
    launchSound_ = GetEntity().GetComponent<SoundPlayer>();
}

void Bullet::OnEnable() {
    startTime = Now();
    startPosition = GetEntity().Position();
    lastTargetPosition_ = TargetPosition();
    // Flights cross the ground plane; depth only orders drawing.
    distanceToTarget = platform::Distance(startPosition.Xy(), lastTargetPosition_.Xy());
    if (GameController::instance != nullptr) {
        GameController::instance->Subscribe(Broadcast::Of<&Bullet::PauseHandle>(*this));
        if (GameController::instance->Sound && launchSound_ != nullptr) launchSound_->Play();
    }
}

// Clears the per-shot extras so they do not leak into the next use. The target and both
// multipliers are left as they are, so they carry over unless written again.
void Bullet::OnDisable() {
    frozenAmount = 0;
    armorPierceAmount = 0;
    stunnedTime = 0.0f;
    if (GameController::instance != nullptr) {
        GameController::instance->UnSubscribe(Broadcast::Of<&Bullet::PauseHandle>(*this));
    }
}

void Bullet::PauseHandle() {
    isPause = GameController::instance != nullptr && GameController::instance->IsPause();
}

// An inactive entity counts as no target here, although TargetPosition() still follows it.
platform::Entity* Bullet::LiveTarget() const {
    platform::Entity* e = target.Get();
    return e != nullptr && e->ActiveInHierarchy() ? e : nullptr;
}

platform::Vec3 Bullet::TargetPosition() {
    if (platform::Entity* e = target.Get()) lastTargetPosition_ = e->Position();
    return lastTargetPosition_;
}

bool Bullet::MoveToTarget() {
    const platform::Vec3 aim = TargetPosition();
    float f = 1.0f;
    // With distance 10 and speed 5, half a second gives 0.25 and two seconds give 1. The distance
    // stays the one at launch, so a target that moves away is still reached after two seconds. A
    // zero distance arrives at once and is never divided by.
    if (distanceToTarget > 0.0f)
        f = std::clamp((Now() - startTime) * speed / distanceToTarget, 0.0f, 1.0f);
    GetEntity().SetPosition(startPosition + (aim - startPosition) * f);
    return f >= 1.0f;
}

void Bullet::BulletPointToTarget() {
    if (sprite_ == nullptr) return;
    const platform::Vec3 d = TargetPosition() - GetEntity().Position();
    // With no direction to face, the sprite keeps its last rotation. Otherwise a target straight
    // above gives 0 degrees and one to the right gives -90.
    if (d.x == 0.0f && d.y == 0.0f) return;
    // The sprite is drawn pointing up, so it is turned a quarter less than the
    // heading.
    sprite_->Local().rotation = std::atan2(d.y, d.x) * DEGREES_PER_RADIAN - 90.0f;
}

void Bullet::MortarAglineWithVelocity() {
    if (!target) return;
    const auto* body = GetEntity().GetComponent<platform::Rigidbody2D>();
    if (body == nullptr) return;
    const platform::Vec2 v = body->Velocity();
    const float length = v.Length();
    if (length == 0.0f) return;
    // The unsigned angle between the velocity and straight down, signed by the
    // velocity's x.
    const float angle = std::acos(std::clamp(-v.y / length, -1.0f, 1.0f)) * DEGREES_PER_RADIAN;
    GetEntity().Local().rotation = v.x > 0.0f ? angle : -angle;
}

void Bullet::ShowHitEffect(platform::Vec3 at) {
    TowerDefend::ShowPooledEffect(&ObjectPoolerManager::bloodEffectPooler, at);
}
