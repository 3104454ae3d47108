/*
 * Runs two repeating passes while enabled: one shares damage and speed bonuses with the placed
 * towers around it, the other puts armour or slowing values on the enemies in range once the tower
 * has a branch. towerInRange records who holds the bonus; Gain and Lose tell the towers, and the
 * detection pass keeps the record in step with what it finds. Disabling stops both passes and
 * takes the bonuses back.
 */
#include "towers/soul_tower.h"

#include <algorithm>
#include <string>

#include "core/constants.h"
#include "core/strings.h"
#include "platform/colliders/colliders.h"
#include "platform/entity/entity.h"
#include "towers/battle_links.h"
#include "towers/tower_kinds.h"

namespace TowerDefend {

namespace {
constexpr float FIRST_PASS_DELAY = 0.5f;
constexpr float DETECT_INTERVAL = 2.0f;
constexpr float ENEMY_INTERVAL = 1.0f;
constexpr float LEVEL2_RADIUS = 3.15f;
constexpr float SEAL_ARMOR = 0.75f;
constexpr float FROST_LEVEL1_SLOW = 0.7f;
constexpr float FROST_LEVEL2_SLOW = 0.4f;

bool Contains(const std::vector<platform::EntityRef>& list, platform::EntityRef item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

platform::Entity* FrozenLook(const platform::Entity& tower) {
    platform::Entity* body = tower.Child(0);
    return body != nullptr ? body->FindChild("Frozen") : nullptr;
}
}  // namespace

void SoulTower::OnTriggerRoom(std::size_t colliders) {
    Tower::OnTriggerRoom(colliders);
    // The detection finds every collider in the aura, enemies' too.
    towerInRange.reserve(colliders);
    tempTowerInRange.reserve(colliders);
    overlaps_.reserve(colliders);
}

void SoulTower::Start() {
    towerInRange.clear();
}

void SoulTower::OnEnable() {
    Tower::OnEnable();
    platform::Entity* body = GetEntity().Child(0);
    if (platform::Entity* aura = body != nullptr ? body->Child(0) : nullptr) aura->SetActive(true);
    damageBonus = Constants::SOUL_TOWER_ATTACK_DAMAGE_BONUS;
    speedBonus = Constants::SOUL_TOWER_ATTACK_SPEED_BONUS;
    towerType = TowerTypes::Soul;
    cost = BuildPrice(TowerTypes::Soul, BoughtUpgrades());
    // Both first passes come after 0.5 s; from then on towers are checked at 2.5 and 4.5 s,
    // enemies at 1.5 and 2.5 s. The strings must match the method names.
    InvokeRepeating("DetectTowerInRange", FIRST_PASS_DELAY, DETECT_INTERVAL);
    InvokeRepeating("HandleEnemyInRange", FIRST_PASS_DELAY, ENEMY_INTERVAL);
}

void SoulTower::OnDisable() {
    // The passes stop first, so none can hand out a bonus after LoseAll has taken them back.
    CancelInvoke();
    LoseAll();
    if (platform::Entity* frozen = FrozenLook(GetEntity())) frozen->SetActive(false);
    SetRangeRadius(TemplateRadius());
    Tower::OnDisable();
}

Tower* SoulTower::TowerOf(platform::EntityRef entity) const {
    platform::Entity* e = entity.Get();
    return e != nullptr ? e->GetComponent<Tower>() : nullptr;
}

void SoulTower::Gain(platform::EntityRef entity) {
    towerInRange.push_back(entity);
    if (Tower* tower = TowerOf(entity)) tower->GainAura(*this, damageBonus, speedBonus);
}

// Only tells the tower; the callers take the entry off towerInRange themselves.
void SoulTower::Lose(platform::EntityRef entity) {
    if (Tower* tower = TowerOf(entity)) tower->LoseAura(*this);
}

void SoulTower::LoseAll() {
    for (const platform::EntityRef& entity : towerInRange) Lose(entity);
    towerInRange.clear();
}

// The reverse of Lose: drops the entry without calling LoseAura on the tower.
void SoulTower::ForgetTower(platform::EntityRef tower) {
    auto it = std::find(towerInRange.begin(), towerInRange.end(), tower);
    if (it != towerInRange.end()) towerInRange.erase(it);
}

void SoulTower::DetectTowerInRange() {
    const float r = RangeRadius();
    tempTowerInRange.clear();
    platform::Physics2D::OverlapCircle(GetEntity().Position().Xy(), r, platform::ALL_LAYERS, true,
                                       overlaps_);
    if (overlaps_.empty()) return;
    // A tower is recognised through a collider on its child, so the tag and component are looked
    // for on the parent; the soul tower skips itself.
    for (platform::Collider2D* collider : overlaps_) {
        platform::Entity* parent = collider->GetEntity().Parent();
        if (parent == nullptr || parent == &GetEntity() || !parent->CompareTag(Strings::TOWER))
            continue;
        // Only a placed tower takes a bonus; one being dragged has its component
        // disabled.
        const Tower* tower = parent->GetComponent<Tower>();
        if (tower != nullptr && tower->IsActiveAndEnabled())
            tempTowerInRange.push_back(parent->Ref());
    }
    if (tempTowerInRange.empty()) {
        LoseAll();
        return;
    }
    // With A and B held and B and C found, C gains here, A loses below, and B is left untouched,
    // so its bonus is not given twice. Gain records the tower at once, so one found through two
    // colliders also gains only once.
    for (const platform::EntityRef& found : tempTowerInRange) {
        if (!Contains(towerInRange, found)) Gain(found);
    }
    std::erase_if(towerInRange, [this](const platform::EntityRef& held) {
        if (Contains(tempTowerInRange, held)) return false;
        Lose(held);
        return true;
    });
}

void SoulTower::HandleEnemyInRange() {
    // Branch levels are numbered from 20 up, so only a branched tower gets past this; levels 1 and
    // 2 do nothing to enemies.
    if (level < 3) return;
    for (std::size_t i = 0; i < enemiesInRange.size(); ++i) {
        platform::Entity* e = enemiesInRange[i].Get();
        Enemy* enemy = e != nullptr ? EnemyOf(*e) : nullptr;
        if (enemy == nullptr) continue;
        if (level == TowerLevel::BRANCH_A || level == TowerLevel::BRANCH_A_TOP)
            enemy->SetArmor(SEAL_ARMOR);
        if (level == TowerLevel::BRANCH_B) enemy->SetSpeedMultiply(FROST_LEVEL1_SLOW);
        if (level == TowerLevel::BRANCH_B_TOP) enemy->SetSpeedMultiply(FROST_LEVEL2_SLOW);
    }
}

int SoulTower::UpgradeCost(int nextLevel) {
    return UpgradePrice(TowerTypes::Soul, nextLevel, BoughtUpgrades());
}

void SoulTower::Upgrade(int nextLevel) {
    if (!PayForUpgrade(nextLevel)) return;
    ShowUpgradeEffect(&ObjectPoolerManager::soulUpgradePooler);
    const UpgradeStage* stage = FindUpgradeStage(TowerTypes::Soul, nextLevel);
    if (stage == nullptr) return;
    // The soul tower's columns are the bonuses its aura gives, not its own multiplier.
    damageBonus = stage->damage;
    speedBonus = stage->speed;
    // The wider radius carries on into the branches, as no later stage here changes it; OnDisable
    // puts the template radius back.
    if (nextLevel == TowerLevel::SECOND) SetRangeRadius(LEVEL2_RADIUS);
    if (nextLevel == TowerLevel::BRANCH_B) {
        if (platform::Entity* frozen = FrozenLook(GetEntity())) frozen->SetActive(true);
    }
    // ApplyStage is not called here, so the level and the body's look have to be set directly.
    level = nextLevel;
    PlayBodyState(std::string(stage->bodyState));
}

}  // namespace TowerDefend
