/*
 * Runs the common life of an enemy entity, which can be switched on and off repeatedly. A kind's
 * OnEnable passes its statistics to Activate, which ends in the common OnEnable: join the
 * broadcasts, reset the effects, scale the health, step onto the route and take a pooled health
 * bar. Damage then flows through CaculateDamage and TakeLoss until the health falls below 1, when
 * DelayDestroy pays the reward and switches the entity off. OnDisable undoes the subscriptions and
 * gives the bar back, so the route has to be set again before the next activation.
 */
#include "enemies/enemy.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/game_controller.h"
#include "enemies/enemy_destroy_delegate.h"
#include "platform/animation/animator.h"
#include "platform/colliders/colliders.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "ui/gold_popup.h"
#include "waves/wave_manager.h"

namespace {
constexpr int MAX_GROWING_WAVES = 50;
// The entity stays active this long after the kill, with the "Dead" state requested on its
// animator.
constexpr float DEATH_SECONDS = 0.35f;
// The bar's centre above the top of the enemy's picture: half the bar's height and a hair.
constexpr float BAR_ABOVE_HEAD = 0.1f;
// A picture-less enemy keeps its bar where every bar used to be.
constexpr float BAR_HEIGHT_WITHOUT_PICTURE = 0.8f;
}  // namespace

Enemy* EnemyOf(platform::Entity& entity) {
    return entity.GetComponent<Enemy>();
}

void Enemy::Awake() {
    if (platform::Entity* sprite = GetEntity().FindChild("Sprite")) {
        body_ = sprite->GetRef<platform::SpriteRenderer>();
        // Kinds differ in size, so each bar sits just over its own picture's top edge.
        if (const platform::SpriteRenderer* picture = body_.Get()) {
            const platform::Transform& local = sprite->Local();
            // The absolute scale keeps a vertically mirrored picture from pulling the bar below
            // the body. With y 0.2, height 1 and scale -2 the bar sits at 0.2 + 1 x 2 x 0.5 + 0.1
            // = 1.3.
            barHeight_ = local.position.y + picture->size.y * std::abs(local.scale.y) * 0.5f +
                         BAR_ABOVE_HEAD;
        }
    }
}

float Enemy::HealthBarHeight() const {
    return body_ ? barHeight_ : BAR_HEIGHT_WITHOUT_PICTURE;
}

// The base figures are written anew on each activation because OnEnable adds the wave growth to
// health in place; without the rewrite the growth would pile up from life to life.
void Enemy::Activate(const EnemyStatistics& statistics) {
    kind_ = statistics.kind;
    health = statistics.health;
    speed = statistics.speed;
    armor = statistics.armor;
    reward = statistics.reward;
    // The qualified call bypasses virtual dispatch; a plain OnEnable() would land in the kind's
    // override, which calls Activate again without end.
    Enemy::OnEnable();
}

void Enemy::OnEnable() {
    // An effect end still pending from an earlier life must not cut this one's effects short.
    CancelInvoke();
    if (GameController* controller = GameController::instance) {
        // Reads the present pause state first, since the subscription reports only later
        // broadcasts.
        PauseHandle();
        controller->Subscribe(Broadcast::Of<&Enemy::PauseHandle>(*this));
    }
    WaveManager* level = CurrentWaveManager();
    if (level != nullptr) {
        level->Subscribe(Broadcast::Of<&Enemy::OnTowerConstruct>(*this));
        // Remembers which manager was joined, so OnDisable leaves that one even if another is
        // current by then.
        constructSource_ = level->GetEntity().GetRef<WaveManager>();
    }
    isArmorReduced = false;
    isSpeedReduced = false;
    isDestroyed = false;
    Stunning = false;
    // Wave index 0 adds nothing; from index 50 on the growth stays at 250. Before the first wave
    // (index -1) nothing is taken away.
    const int wave = level != nullptr ? std::clamp(level->currentWave, 0, MAX_GROWING_WAVES) : 0;
    health += static_cast<float>(wave * Constants::AMOUNT_HEALTH_INCREASE_PER_WAVE);
    // The factor scales the growth too: base 100 at wave index 10 gains 50, and a factor of 1.5
    // makes 225.
    if (level != nullptr) health *= level->EnemyHealthFactor();
    // Taken after the scaling, so the bar's health / maxHealth starts at exactly 1.
    maxHealth = health;
    speedMultiply = 1.0f;
    enemyState = EnemyStates::Run;
    currentWaypoint = 0;
    maxArmor = armor;
    const std::vector<platform::Vec3>& route = Waypoints();
    if (!route.empty()) GetEntity().SetPosition(route[0]);
    // Comes after the move to the route's start, because the bar is placed from the entity's
    // current position.
    TakeHealthBar();
    if (route.size() < 2) {
        if (!warnedRoute_) {
            platform::LogWarning("enemy %s: activated with a route of %zu points; it stands still",
                                 GetEntity().Path().c_str(), route.size());
            warnedRoute_ = true;
        }
        return;
    }
    if (AutoFindPath) {
        RequestPath(route[0], route[1]);
    } else if (FirstOne) {
        ShowRoute();
    }
}

void Enemy::TakeHealthBar() {
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
    ObjectPooler* pool = pools != nullptr ? pools->heathBarPooler.Get() : nullptr;
    platform::Entity* bar = pool != nullptr ? pool->GetPooledObject() : nullptr;
    // Without a bar the enemy still works; RefreshHealthBar tries again at the next loss.
    if (bar == nullptr) return;
    const platform::Vec3 at = GetEntity().Position();
    bar->SetPosition({at.x, at.y + HealthBarHeight(), at.z});
    bar->SetLocalScale({1.0f, 1.0f, 1.0f});
    platform::Entity* fill = bar->Child(0);
    healthFill_ = fill != nullptr ? fill->GetRef<platform::Image>()
                                  : platform::ComponentRef<platform::Image>{};
    // A pooled bar may still show its last owner's fill, so it is refilled before being made
    // visible.
    if (platform::Image* image = healthFill_.Get()) image->fillAmount = 1.0f;
    bar->SetActive(true);
    healthBar = bar->Ref();
}

void Enemy::ReleaseHealthBar() {
    if (platform::Entity* bar = healthBar.Get()) bar->SetActive(false);
    // Dropping both references matters: the pool can hand this bar to another enemy, whose fill
    // must not follow this one's health.
    healthBar = {};
    healthFill_ = {};
}

void Enemy::RefreshHealthBar() {
    // An enemy back from the dead (a revived necromancer) takes a bar again.
    if (!healthBar && enemyState != EnemyStates::Die && GetEntity().ActiveInHierarchy())
        TakeHealthBar();
    if (!healthBar) return;
    if (platform::Image* image = healthFill_.Get()) image->fillAmount = health / maxHealth;
}

void Enemy::TakeLoss(int damage) {
    // Single precision, truncated toward zero: armour 5 turns 35 into 26, armour 10 halves.
    const float factor = 1.0f - 0.05f * armor;
    const float loss = factor * static_cast<float>(damage);
    // The cast drops the fraction, so a weak hit can cost nothing: damage 1 against armour 10
    // gives 0.5, which becomes 0.
    health -= static_cast<float>(static_cast<int>(loss));
    RefreshHealthBar();
}

void Enemy::CaculateDamage(int damage) {
    TakeLoss(damage);
    // Fractional health can remain after scaling, so anything below 1 counts as dead; 0.5 left is
    // a kill.
    if (health < 1.0f) {
        enemyState = EnemyStates::Die;
        CallDestroyListeners();
        if (!isDestroyed) StartDeathRoutine();
        PlayOnAnim("Dead");
    }
}

void Enemy::StartDeathRoutine() {
    StartRoutine("DelayDestroy", DelayDestroy());
}

void Enemy::CallDestroyListeners() {
    if (auto* listeners = GetEntity().GetComponent<EnemyDestroyDelegate>()) listeners->DisableGO();
}

platform::Routine Enemy::DelayDestroy() {
    // Set ahead of the wait, so a hit landing during it starts no second routine and pays no
    // second reward.
    isDestroyed = true;
    PayReward();
    co_await platform::WaitForSeconds{DEATH_SECONDS};
    GetEntity().SetActive(false);
}

void Enemy::PayReward() {
    WaveManager* level = CurrentWaveManager();
    if (level == nullptr) return;
    const bool bonus = GameController::instance->UpgradedItem[Constants::UPGRADE_BONUS_GOLD_INDEX];
    const float paid = bonus ? static_cast<float>(reward) * Constants::BONUS_GOLD_MULTIPLY
                             : static_cast<float>(reward);
    level->SetMoney(level->Money() + paid);
    const platform::Vec3 at = GetEntity().Position();
    GoldPopups::Show({at.x, at.y + HealthBarHeight(), at.z}, paid);
}

void Enemy::PauseHandle() {
    isPause = GameController::instance != nullptr &&
              GameController::instance->gameState == GameStates::Pause;
}

void Enemy::OnDisable() {
    CancelInvoke();
    // Also reached by an enemy switched off without being killed, so its listeners hear of that as
    // well.
    CallDestroyListeners();
    if (GameController* controller = GameController::instance) {
        controller->UnSubscribe(Broadcast::Of<&Enemy::PauseHandle>(*this));
    }
    if (WaveManager* level = constructSource_.Get()) {
        level->UnSubscribe(Broadcast::Of<&Enemy::OnTowerConstruct>(*this));
    }
    constructSource_ = {};
    HideStatus();
    // Die also keeps RefreshHealthBar from taking a new bar once this one is released.
    enemyState = EnemyStates::Die;
    ReleaseHealthBar();
    currentWaypoint = 0;
    AutoFindPath = false;
    waypoints = nullptr;
}

void Enemy::PlayOnAnim(const std::string& state) {
    if (platform::Animator* animator = anim.Get()) animator->Play(state);
}

void Enemy::PlayOnFirstAnimator(const std::string& state) {
    if (auto* animator = GetEntity().GetComponentInChildren<platform::Animator>())
        animator->Play(state);
}

platform::Collider2D* Enemy::BodyCollider() const {
    return GetEntity().GetComponent<platform::Collider2D>();
}
