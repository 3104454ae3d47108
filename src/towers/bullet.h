#pragma once

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/math/vec.h"

class SoundPlayer;

// What every projectile shares: its target and multipliers written by the
// firing tower, the damage and speed worked out on activation, the homing
// flight and the pause handler. Arrows and magic balls home in; the cannon's
// shell flies on its own body.
class Bullet : public platform::Component {
public:
    bool isPause = false;
    float startTime = 0.0f;
    platform::Vec3 startPosition;
    int frozenAmount = 0;
    int armorPierceAmount = 0;
    float stunnedTime = 0.0f;
    float distanceToTarget = 0.0f;
    float speed = 0.0f;
    float speedMultiplier = 1.0f;
    int damage = 0;
    platform::EntityRef target;
    float damageMultiplier = 1.0f;

    int FrozenAmount() const { return frozenAmount; }
    void SetFrozenAmount(int value) { frozenAmount = value; }
    int ArmorPierceAmount() const { return armorPierceAmount; }
    void SetArmorPierceAmount(int value) { armorPierceAmount = value; }
    float StunnedTime() const { return stunnedTime; }
    void SetStunnedTime(float value) { stunnedTime = value; }
    float SpeedMultiplier() const { return speedMultiplier; }
    void SetSpeedMultiplier(float value) { speedMultiplier = value; }
    int Damage() const { return damage; }
    void SetDamage(int value) { damage = value; }
    platform::EntityRef Target() const { return target; }
    void SetTarget(platform::EntityRef value) { target = value; }
    float DamageMultiplier() const { return damageMultiplier; }
    void SetDamageMultiplier(float value) { damageMultiplier = value; }

    // One step of the homing flight; true once the projectile stands on its
    // target.
    bool MoveToTarget();
    // Turns the child "Sprite" toward the target.
    void BulletPointToTarget();
    // Turns the projectile along its body's velocity (nothing calls it: shells
    // fly unturned).
    void MortarAglineWithVelocity();
    virtual void PauseHandle();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    static float Now();
    // Where the target is now, or where it was last seen once its entity is gone.
    platform::Vec3 TargetPosition();
    // The target entity when it still exists and is active in the scene.
    platform::Entity* LiveTarget() const;
    // A hit's spray from the blood-effect pool at the target.
    static void ShowHitEffect(platform::Vec3 at);

private:
    platform::Entity* sprite_ = nullptr;
    SoundPlayer* launchSound_ = nullptr;  // optional
    platform::Vec3 lastTargetPosition_;
};
