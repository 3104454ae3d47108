#pragma once

#include <initializer_list>
#include <string_view>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/enums.h"
#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/math/vec.h"
#include "platform/scheduler/routine.h"

namespace platform {
class Animator;
class Collider2D;
class Image;
class SpriteRenderer;
}  // namespace platform
struct Path;
class WaveManager;

// A route shared by the spawner and the minions it makes (they keep the array it had then).
using Route = std::shared_ptr<const std::vector<platform::Vec3>>;

// The base statistics a kind writes before the common activation.
struct EnemyStatistics {
    std::string_view kind;  // the EnemyTypes member name (the Yvern has none: its class name)
    float health = 0.0f;
    float speed = 0.0f;
    float armor = 0.0f;
    int reward = 0;
};

// Every enemy entity carries one: it walks the waypoints (or a computed route), keeps a health
// bar above itself, takes damage through its armour, suffers slow, armour reduction and stun,
// pays its reward when killed and costs one health at the end of its road. The kinds replace the
// virtual operations; everything that hurts an enemy goes through them.
class Enemy : public platform::Component {
public:
    bool FirstOne = false;
    bool LastOne = false;
    platform::EntityRef healthBar;
    bool isPause = false;
    bool isDestroyed = false;
    EnemyStates enemyState = EnemyStates::Die;
    platform::ComponentRef<platform::Animator> anim;
    float originalScale = 0.0f;
    Route waypoints;
    bool isArmorReduced = false;
    bool isSpeedReduced = false;
    bool Stunning = false;
    float stunnedTime = 0.0f;
    bool AutoFindPath = false;
    int currentWaypoint = 0;
    float health = 0.0f;
    float maxHealth = 0.0f;
    float speed = 0.0f;
    float speedMultiply = 1.0f;
    float armor = 0.0f;
    float maxArmor = 0.0f;
    int reward = 0;

    // The status setters start an effect only when none of that kind holds.
    virtual void SetStunnedTime(float value);
    virtual float StunnedTime();
    virtual float Armor();
    virtual void SetArmor(float value);
    virtual void SetSpeedMultiply(float value);
    virtual float SpeedMultiply();
    virtual void CaculateDamage(int damage);
    virtual void PauseHandle();

    void OnTowerConstruct();
    void OnPathComplete(const Path& path);
    void RestoreSpeed();
    void RestoreArmor();
    void UnStunned();
    platform::Routine DelayDestroy();
    void RotateIntoMoveDirection();

    // Plain properties.
    const std::vector<platform::Vec3>& Waypoints() const;
    void SetWaypoints(std::vector<platform::Vec3> points);
    void SetWaypoints(Route route) { waypoints = std::move(route); }
    int CurrentWaypoint() const { return currentWaypoint; }
    void SetCurrentWaypoint(int value) { currentWaypoint = value; }
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    float Heath() const { return health; }
    void SetHeath(float value) { health = value; }
    int Reward() const { return reward; }
    void SetReward(int value) { reward = value; }

    float MaxHealth() const { return maxHealth; }
    EnemyStates State() const { return enemyState; }
    bool IsStunned() const { return Stunning; }
    std::string_view KindName() const { return kind_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

protected:
    // Writes the kind's statistics, then runs the common activation.
    void Activate(const EnemyStatistics& statistics);
    // health -= (1 - 0.05 armor) x damage, truncated toward zero; refreshes the bar.
    void TakeLoss(int damage);
    void RefreshHealthBar();
    void StartDeathRoutine();
    void CallDestroyListeners();
    // The first animation controller on the entity or its children.
    void PlayOnFirstAnimator(const std::string& state);
    void PlayOnAnim(const std::string& state);

public:
    // At load: the states the enemy's code plays are in the animation controllers it plays them
    // on ("anim", the first one of the entity, the status marker).
    static bool HasAnimStates(const Enemy& enemy, std::initializer_list<std::string_view> states,
                              std::string& error);
    static bool HasFirstAnimatorStates(const Enemy& enemy,
                                       std::initializer_list<std::string_view> states,
                                       std::string& error);
    static bool CheckLoaded(const Enemy& enemy, std::string& error);

protected:
    platform::Collider2D* BodyCollider() const;

private:
    void TakeHealthBar();
    void ReleaseHealthBar();
    // How far above the enemy's position its health bar sits: just over its picture.
    float HealthBarHeight() const;
    void ShowStatus(const std::string& state);
    void HideStatus();
    void RequestPath(platform::Vec3 start, platform::Vec3 end);
    void ShowRoute() const;
    void PayReward();
    void FaceTowards(float dx);

    platform::ComponentRef<platform::Image> healthFill_;
    platform::ComponentRef<platform::SpriteRenderer> body_;  // the "Sprite" child's picture
    platform::ComponentRef<WaveManager> constructSource_;  // the manager whose broadcast we joined
    std::string_view kind_ = "Enemy";
    bool warnedRoute_ = false;
    float barHeight_ = 0.0f;
};

// The Enemy of an entity, or null.
Enemy* EnemyOf(platform::Entity& entity);
