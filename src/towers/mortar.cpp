#include "towers/mortar.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/game_controller.h"
#include "core/strings.h"
#include "platform/colliders/colliders.h"
#include "platform/entity/entity.h"
#include "towers/battle_links.h"

namespace {
constexpr float LOW_TARGET_Y_VELOCITY = 9.0f;
constexpr float STUN_LEVEL1_SECONDS = 1.0f;
constexpr float STUN_LEVEL2_SECONDS = 2.0f;
constexpr std::uint32_t ALL_LAYERS = ~0u;

// The body falls at GRAVITATIONAL_ACCELERATION whatever the world's gravity is.
float ShellGravityScale() {
    float world = -platform::Physics2D::Gravity().y;
    return world > 0.0f ? Constants::GRAVITATIONAL_ACCELERATION / world : 0.0f;
}

}  // namespace

void Mortar::Awake() {
    Bullet::Awake();
    body_ = GetEntity().GetComponent<platform::Rigidbody2D>();
    if (body_ != nullptr) body_->SetGravityScale(ShellGravityScale());
    shadow_ = GetEntity().FindChild("Shadow");
}

void Mortar::OnTriggerRoom(std::size_t colliders) {
    enemiesInRange.reserve(colliders);
    landing_.reserve(colliders);
    overlaps_.reserve(colliders);
}

void Mortar::OnEnable() {
    Bullet::OnEnable();
    enemiesInRange.clear();
    // Sampled once, so a target that walks on can leave the blast area. It must be set before
    // Shoot, which aims at it.
    dropPoint = TargetPosition().Xy();
    damage = static_cast<int>(damageMultiplier * static_cast<float>(Constants::MORTAR_DAMAGE));
    Shoot();
}

void Mortar::OnDisable() {
    Bullet::OnDisable();
    // Back to Normal, so a stunning shell does not pass its stun on to the next throw.
    mortarType = MortarTypes::Normal;
    dropPoint = {};
    if (body_ != nullptr) {
        // A shell that burst during a pause must not start its next flight asleep.
        body_->WakeUp();
        body_->SetVelocity({});
    }
    startTime = 0.0f;
    timeMortarFlying = 0.0f;
    // Inactive, the shell hears no more leave reports: it stops listening to
    // those inside now.
    for (const platform::EntityRef& ref : enemiesInRange) {
        if (platform::Entity* enemy = ref.Get())
            TowerDefend::UnlistenEnemyDestroy<&Mortar::OnEnemyDestroy>(*enemy, *this);
    }
    enemiesInRange.clear();
}

void Mortar::Shoot() {
    if (body_ != nullptr) body_->SetVelocity(CalculateForce());
    startTime = Now();
}

// Solves d.y = vy * t - g * t * t / 2 for the later time, when the shell is coming down. With g at
// 10 and a drop point 2 below and 4 to the side, vy is 9, root is sqrt(81 + 40) = 11, t is 2 and
// the sideways speed is 2.
platform::Vec2 Mortar::CalculateForce() {
    const float g = Constants::GRAVITATIONAL_ACCELERATION;
    const platform::Vec2 d = dropPoint - GetEntity().Position().Xy();
    const float vy = d.y >= 0.0f ? Constants::MORTAR_Y_VELOCITY : LOW_TARGET_Y_VELOCITY;
    // A drop point higher than the throw can reach has no real root: the shell
    // bursts at the top.
    const float root = std::sqrt(std::max(0.0f, vy * vy - 2.0f * g * d.y));
    const float t = (vy + root) / g;
    timeMortarFlying = t;
    return {d.x / t, vy};
}

void Mortar::Update() {
    PlaceShadow();
    // The burst depends on time alone, not on touching anything. Without a body no flight time is
    // computed, so it stays 0 and the shell bursts as soon as the clock moves on.
    if (Now() - startTime > timeMortarFlying) Land();
}

void Mortar::PlaceShadow() {
    if (shadow_ == nullptr || timeMortarFlying <= 0.0f) return;
    // Halfway through the flight f is 0.5 and the shadow lies midway between start and drop point;
    // the clamp keeps it from running past the end.
    const float f = std::clamp((Now() - startTime) / timeMortarFlying, 0.0f, 1.0f);
    const platform::Vec2 ground = startPosition.Xy() + (dropPoint - startPosition.Xy()) * f;
    shadow_->SetPosition({ground.x, ground.y, shadow_->Position().z});
}

void Mortar::Land() {
    // The body moves in physics steps that run after this update, so on a long frame it is
    // still short of the drop point: the burst is put there. A shell that hung through a pause
    // bursts where it hangs.
    if (!isPause) {
        platform::Entity& e = GetEntity();
        e.SetPosition({dropPoint.x, dropPoint.y, e.Position().z});
    }
    CollectLanding();
    for (const platform::EntityRef& ref : landing_) {
        platform::Entity* hit = ref.Get();
        if (hit == nullptr) continue;
        if (Enemy* enemy = EnemyOf(*hit)) {
            if (mortarType == MortarTypes::StunnedLevel1)
                enemy->SetStunnedTime(STUN_LEVEL1_SECONDS);
            if (mortarType == MortarTypes::StunnedLevel2)
                enemy->SetStunnedTime(STUN_LEVEL2_SECONDS);
            enemy->CaculateDamage(damage);
        }
        TowerDefend::UnlistenEnemyDestroy<&Mortar::OnEnemyDestroy>(*hit, *this);
    }
    landing_.clear();
    TowerDefend::ShowPooledEffect(&ObjectPoolerManager::mortarExplodePooler,
                                  GetEntity().Position());
    GetEntity().SetActive(false);
}

void Mortar::CollectLanding() {
    auto* area = GetEntity().GetComponent<platform::CircleCollider2D>();
    if (area == nullptr) {
        landing_.assign(enemiesInRange.begin(), enemiesInRange.end());
        return;
    }
    // The enemies inside the splash area around the burst point, each once; like the area's
    // trigger, only an enemy's solid colliders count.
    platform::Physics2D::OverlapCircle(GetEntity().Position().Xy(), area->radius, ALL_LAYERS, false,
                                       overlaps_);
    landing_.clear();
    for (platform::Collider2D* collider : overlaps_) {
        platform::Entity& entity = collider->GetEntity();
        if (!entity.CompareTag(Strings::ENEMY)) continue;
        if (std::find(landing_.begin(), landing_.end(), entity.Ref()) == landing_.end())
            landing_.push_back(entity.Ref());
    }
}

void Mortar::OnTriggerEnter2D(platform::Collider2D& other) {
    platform::Entity& entity = other.GetEntity();
    if (!entity.CompareTag(Strings::ENEMY)) return;
    enemiesInRange.push_back(entity.Ref());
    TowerDefend::ListenEnemyDestroy<&Mortar::OnEnemyDestroy>(entity, *this);
}

void Mortar::OnTriggerExit2D(platform::Collider2D& other) {
    platform::Entity& entity = other.GetEntity();
    if (!entity.CompareTag(Strings::ENEMY)) return;
    TowerDefend::EraseFirst(enemiesInRange, entity.Ref());
    TowerDefend::UnlistenEnemyDestroy<&Mortar::OnEnemyDestroy>(entity, *this);
}

void Mortar::OnEnemyDestroy(platform::Entity& enemy) {
    TowerDefend::EraseFirst(enemiesInRange, enemy.Ref());
}

void Mortar::PauseHandle() {
    isPause = GameController::instance != nullptr &&
              GameController::instance->gameState == GameStates::Pause;
    if (body_ == nullptr) return;
    if (isPause) {
        // Saved before the body sleeps, so that resuming can give the shell back the same speed
        // and direction.
        velocity = body_->Velocity();
        body_->Sleep();
    } else {
        body_->WakeUp();
        body_->SetVelocity(velocity);
    }
}
