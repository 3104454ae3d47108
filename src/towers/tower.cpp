/*
 * Carries the part of a tower's life that the kinds share. Activation resets multipliers, level
 * and spot, trigger reports then fill enemiesInRange, and ReadyToFire and EnemyAt let a kind
 * choose when and at whom to shoot. Money passes through Buy, PayForUpgrade and Sell, with cost as
 * the running total that the refund is taken from. Soul towers add and remove entries in auras_,
 * which the two firing multipliers read. Deactivation undoes it all: it shows the spot, stops
 * listening to enemies and tells the soul towers to forget this tower.
 */
#include "towers/tower.h"

#include <algorithm>
#include <cassert>

#include "core/game_controller.h"
#include "core/strings.h"
#include "platform/animation/animator.h"
#include "platform/colliders/colliders.h"
#include "platform/entity/entity.h"
#include "platform/random/random.h"
#include "platform/time/game_time.h"
#include "pools/object_pooler.h"
#include "towers/battle_links.h"
#include "towers/soul_tower.h"
#include "towers/tower_kinds.h"
#include "towers/tower_sprite_manager.h"

namespace TowerDefend {

namespace {
constexpr platform::Vec3 LAUNCH_OFFSET{0.0f, 1.0f, 0.0f};
constexpr int SOLD_BLOCK_RETURN = 2;  // OnContructBlock then takes one away again
}  // namespace

float Tower::Now() {
    return static_cast<float>(platform::Time().time);
}

// Each call draws a new number, so two calls for one shot can differ; a multiplier of 2 gives
// something between 1 and 2.
float Tower::DamageMultiplier() const {
    return damageMultiplier * platform::GameRandom().Range(0.5f, 1.0f);
}

void Tower::Upgrade(int /*nextLevel*/) {}
// A kind that keeps this version pays nothing in PayForUpgrade, because the price it asks for is
// 0.
int Tower::UpgradeCost(int /*nextLevel*/) {
    return 0;
}
void Tower::Shoot(platform::Entity& /*target*/) {}

void Tower::PauseHandle() {
    // Without a game controller the tower counts as running.
    isPause = GameController::instance != nullptr && GameController::instance->IsPause();
}

void Tower::Awake() {
    rangeTrigger_ = GetEntity().GetComponent<platform::CircleCollider2D>();
    // Kept once, before SetRangeRadius can change the live radius, so TemplateRadius still gives
    // the starting value.
    if (rangeTrigger_ != nullptr) templateRadius_ = rangeTrigger_->radius;
    // A tower sits in a few auras at most; the room for its enemies comes with its trigger.
    auras_.reserve(4);
}

void Tower::OnTriggerRoom(std::size_t colliders) {
    enemiesInRange.reserve(colliders);
}

// Puts a reused tower back to its first level. The spot is cleared too, so SetPlaceHolder must be
// called after activation or its value is lost.
void Tower::OnEnable() {
    // Starting the clock now makes the first shot wait like the later ones.
    lastShotTime = Now();
    damageMultiplier = 1.0f;
    attackSpeedMultiplier = 1.0f;
    placeHolder = {};
    level = 1;
    // Read directly because the subscription only brings later broadcasts; a tower enabled during
    // a pause starts paused.
    PauseHandle();
    if (GameController::instance != nullptr) {
        GameController::instance->Subscribe(Broadcast::Of<&Tower::PauseHandle>(*this));
    }
}

void Tower::Start() {
    enemiesInRange.clear();
}

void Tower::OnDisable() {
    if (GameController::instance != nullptr) {
        GameController::instance->UnSubscribe(Broadcast::Of<&Tower::PauseHandle>(*this));
    }
    // Buy hid this spot; it is shown again before the reference to it is dropped.
    if (platform::Entity* spot = placeHolder.Get()) spot->SetActive(true);
    placeHolder = {};
    // A disabled tower hears no more leave reports, so it lets go of what it tracked now; a
    // pooled tower taken again must not fire at enemies of its last life.
    ForgetEnemies();
    ForgetAuras();
}

// The list is the only record of which enemies report to this tower, so the listeners are removed
// before it is cleared. Enemies that no longer exist are skipped.
void Tower::ForgetEnemies() {
    for (const platform::EntityRef& ref : enemiesInRange) {
        if (platform::Entity* enemy = ref.Get())
            UnlistenEnemyDestroy<&Tower::OnEnemyDestroy>(*enemy, *this);
    }
    enemiesInRange.clear();
}

void Tower::OnTriggerEnter2D(platform::Collider2D& other) {
    platform::Entity& entity = other.GetEntity();
    if (entity.CompareTag(Strings::ENEMY)) StartTracking(entity);
}

void Tower::OnTriggerExit2D(platform::Collider2D& other) {
    platform::Entity& entity = other.GetEntity();
    if (entity.CompareTag(Strings::ENEMY)) StopTracking(entity);
}

// Adds without looking for an earlier entry, so every entry and listener added here needs its own
// StopTracking.
void Tower::StartTracking(platform::Entity& enemy) {
    enemiesInRange.push_back(enemy.Ref());
    ListenEnemyDestroy<&Tower::OnEnemyDestroy>(enemy, *this);
}

void Tower::StopTracking(platform::Entity& enemy) {
    EraseFirst(enemiesInRange, enemy.Ref());
    UnlistenEnemyDestroy<&Tower::OnEnemyDestroy>(enemy, *this);
}

void Tower::OnEnemyDestroy(platform::Entity& enemy) {
    EraseFirst(enemiesInRange, enemy.Ref());
}

// An entry whose enemy is gone gives null, just as an index past the end does; the search does not
// move on to the next living enemy.
platform::Entity* Tower::EnemyAt(std::size_t index) const {
    return index < enemiesInRange.size() ? enemiesInRange[index].Get() : nullptr;
}

// The rate stretches the elapsed time instead of shortening the wait: with a wait of 1 s and a
// rate of 1.25, 0.9 s counts as 1.125 and the tower may fire. The method changes nothing, so the
// code that fires must set lastShotTime.
bool Tower::ReadyToFire(float wait) const {
    // The list may still hold an enemy that is gone, so a true result does not promise that
    // EnemyAt returns one.
    if (isPause || enemiesInRange.empty()) return false;
    return (Now() - lastShotTime) * FiringSpeedMultiplier() > wait;
}

void Tower::Buy() {
    WaveManager* wave = CurrentWaveManager();
    if (wave == nullptr) return;
    // Exactly enough money is enough: 50 buys a tower costing 50 and leaves 0.
    if (wave->Money() >= static_cast<float>(cost)) {
        wave->SetMoney(wave->Money() - static_cast<float>(cost));
        GetEntity().SetActive(true);
        if (towerType == TowerTypes::Block) {
            wave->OnContructBlock();
        } else {
            // Enemies already inside the range are reported again as entering.
            if (rangeTrigger_ != nullptr) {
                rangeTrigger_->SetEnabled(false);
                rangeTrigger_->SetEnabled(true);
            }
            wave->OnContructTower();
        }
        if (platform::Entity* spot = placeHolder.Get()) spot->SetActive(false);
    } else {
        ShowAlert("Not Enough Money");
        GetEntity().SetActive(false);
    }
}

// Refunds half of everything in cost, upgrades included, rounded down: 70 for building plus 45 for
// an upgrade makes 115 and returns 57.
void Tower::Sell() {
    WaveManager* wave = CurrentWaveManager();
    if (wave == nullptr) return;
    wave->SetMoney(wave->Money() + static_cast<float>(cost / 2));
    // Done before the path grid is scanned again, so the scan sees the map without this tower.
    GetEntity().SetActive(false);
    if (towerType == TowerTypes::Block) {
        wave->Block += SOLD_BLOCK_RETURN;
        wave->OnContructBlock();
    }
    if (wave->AStarMap) RescanPathGrid();
    if (towerType != TowerTypes::Block) wave->OnSellTower();
}

// On false neither money nor cost has changed, and the caller must leave the level alone.
bool Tower::PayForUpgrade(int nextLevel) {
    WaveManager* wave = CurrentWaveManager();
    if (wave == nullptr) return false;
    const int price = UpgradeCost(nextLevel);
    if (wave->Money() < static_cast<float>(price)) {
        ShowAlert("Not Enough Money");
        return false;
    }
    // Raises the later refund in Sell: a price of 90 adds 45 to it.
    cost += price;
    wave->SetMoney(wave->Money() - static_cast<float>(price));
    return true;
}

void Tower::SwitchAOE() {
    if (auto* menu = GetEntity().GetComponentInChildren<TowerSpriteManager>(true)) menu->OnPress();
}

void Tower::ShowUpgradeEffect(
    platform::ComponentRef<ObjectPooler> ObjectPoolerManager::*pool) const {
    ShowPooledEffect(pool, GetEntity().Position());
}

// The member pointer selects one pool of the manager. The result is null when the manager, the
// pool or a free object is missing, so callers must check it.
platform::Entity* Tower::TakeProjectile(
    platform::ComponentRef<ObjectPooler> ObjectPoolerManager::*pool) const {
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
    ObjectPooler* pooler = pools != nullptr ? (pools->*pool).Get() : nullptr;
    if (pooler == nullptr) return nullptr;
    platform::Entity* projectile = pooler->GetPooledObject();
    if (projectile != nullptr) projectile->SetPosition(GetEntity().Position() + LAUNCH_OFFSET);
    return projectile;
}

platform::Animator* Tower::BodyAnimator() const {
    platform::Entity* body = GetEntity().Child(BODY_CHILD);
    return body != nullptr ? body->GetComponent<platform::Animator>() : nullptr;
}

void Tower::ApplyStage(const UpgradeStage& stage) {
    // The stage's value replaces the multiplier and does not stack: 1.5 followed by 2 gives 2, not
    // 3.
    if (stage.damage > 0.0f) damageMultiplier = stage.damage;
    level = stage.level;
    PlayBodyState(std::string(stage.bodyState));
}

// A tower's template has its body's animator and states checked at load, so a missing one here
// is a tower made some other way: our bug.
void Tower::PlayBodyState(const std::string& state) const {
    platform::Animator* anim = BodyAnimator();
    // The assert vanishes in builds with NDEBUG, where the check below skips the animation instead
    // of using a null pointer.
    assert(anim != nullptr && "a tower's body animator is checked at load");
    if (anim != nullptr) anim->Play(state);
}

void Tower::SetBodyTrigger(const std::string& trigger) const {
    platform::Animator* anim = BodyAnimator();
    assert(anim != nullptr && "a tower's body animator is checked at load");
    if (anim != nullptr) anim->SetTrigger(trigger);
}

float Tower::RangeRadius() const {
    return rangeTrigger_ != nullptr ? rangeTrigger_->radius : 0.0f;
}

void Tower::SetRangeRadius(float radius) {
    if (rangeTrigger_ != nullptr) rangeTrigger_->SetRadius(radius);
}

// Keeps one entry per soul tower: a repeated call only refreshes the bonuses, so an upgraded aura
// can be passed on by calling this again.
void Tower::GainAura(SoulTower& soul, float damageBonus, float speedBonus) {
    for (AuraSource& source : auras_) {
        if (source.soul.Get() == &soul) {
            source.damageBonus = damageBonus;
            source.speedBonus = speedBonus;
            return;
        }
    }
    auras_.push_back(
        {platform::ComponentRef<SoulTower>(soul.EntityHandle(), &soul), damageBonus, speedBonus});
    ShowBuffEffect(true);
}

void Tower::LoseAura(const SoulTower& soul) {
    std::erase_if(auras_, [&soul](const AuraSource& s) { return s.soul.Get() == &soul; });
    // The effect stays visible while another soul tower still holds this one.
    if (auras_.empty()) ShowBuffEffect(false);
}

bool Tower::HasAuraFrom(const SoulTower& soul) const {
    return std::any_of(auras_.begin(), auras_.end(),
                       [&soul](const AuraSource& s) { return s.soul.Get() == &soul; });
}

// ForgetTower must not call LoseAura on this tower, since that would erase from auras_ while the
// loop walks it.
void Tower::ForgetAuras() {
    for (const AuraSource& source : auras_) {
        if (SoulTower* soul = source.soul.Get()) soul->ForgetTower(GetEntity().Ref());
    }
    auras_.clear();
    ShowBuffEffect(false);
}

// Auras do not add up: with a multiplier of 2 and bonuses of 1.25 and 1.5, the result is 2 * 1.5 =
// 3. Starting at 1 means a bonus below 1 never weakens the tower.
float Tower::FiringDamageMultiplier() const {
    float bonus = 1.0f;
    for (const AuraSource& source : auras_) bonus = std::max(bonus, source.damageBonus);
    return damageMultiplier * bonus;
}

float Tower::FiringSpeedMultiplier() const {
    float bonus = 1.0f;
    for (const AuraSource& source : auras_) bonus = std::max(bonus, source.speedBonus);
    return attackSpeedMultiplier * bonus;
}

void Tower::ShowBuffEffect(bool shown) const {
    if (platform::Entity* buff = GetEntity().FindChild("BuffEffect")) buff->SetActive(shown);
}

}  // namespace TowerDefend
