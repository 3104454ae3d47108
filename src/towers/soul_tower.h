#pragma once

#include <vector>

#include "platform/entity/entity_ref.h"
#include "towers/tower.h"

namespace platform {
class Collider2D;
}

namespace TowerDefend {

// The support tower. Every 2 s it looks for other towers inside its aura and
// lends each newly found one its damage and rate bonuses (shown by the tower's
// "BuffEffect"); towers that left lose them. From level 20 on it also weakens
// (20, 200) or slows (21, 210) the enemies in range.
class SoulTower : public Tower {
public:
    std::vector<platform::EntityRef> towerInRange;
    std::vector<platform::EntityRef> tempTowerInRange;
    float damageBonus = 1.25f;
    float speedBonus = 1.25f;

    int UpgradeCost(int nextLevel) override;
    void Upgrade(int nextLevel) override;
    void DetectTowerInRange();
    void HandleEnemyInRange();
    // A buffed tower that leaves the battlefield is dropped from the list at
    // once.
    void ForgetTower(platform::EntityRef tower);

    void OnTriggerRoom(std::size_t colliders) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Tower* TowerOf(platform::EntityRef entity) const;
    void Gain(platform::EntityRef entity);
    void Lose(platform::EntityRef entity);
    void LoseAll();

    std::vector<platform::Collider2D*> overlaps_;
};

}  // namespace TowerDefend
