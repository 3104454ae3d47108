#pragma once

#include "towers/tower.h"

namespace TowerDefend {

// The magic tower: homing magic balls. Its first branch throws two balls a
// volley (ice balls that slow at 200); its second throws at up to six enemies a
// volley.
class MagicTower : public Tower {
public:
    void Shoot(platform::Entity& target) override;
    int UpgradeCost(int nextLevel) override;
    void Upgrade(int nextLevel) override;
    // Shows the ball resting on the tower (this child) again after a throw.
    static constexpr std::size_t RESTING_BALL_CHILD = 1;
    void EnableMagicBall();

    // Upgrade #23: the damage factor from the other magic towers standing, 3 %
    // each.
    float UnitedBonus() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int OtherStandingMagicTowers() const;
};

}  // namespace TowerDefend
