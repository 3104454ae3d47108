#pragma once

#include <cstddef>
#include <vector>

#include "core/enums.h"
#include "platform/math/vec.h"
#include "towers/bullet.h"

namespace platform {
class Rigidbody2D;
}

// The cannon's shell: thrown on its own falling body to where the target stood
// at launch, it bursts when its flight time has passed and hurts (and may stun)
// every enemy in its area.
class Mortar : public Bullet {
public:
    MortarTypes mortarType = MortarTypes::Normal;
    platform::Vec2 dropPoint;
    platform::Vec2 velocity;
    float timeMortarFlying = 0.0f;
    std::vector<platform::EntityRef> enemiesInRange;

    // Launches the shell toward the drop point.
    void Shoot();
    // The launch velocity that brings the shell to the drop point; stores the
    // flight time.
    platform::Vec2 CalculateForce();
    void OnEnemyDestroy(platform::Entity& enemy);
    void PauseHandle() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
    void OnTriggerRoom(std::size_t colliders) override;

private:
    void Land();
    void PlaceShadow();
    // The enemies the burst hits, into landing_.
    void CollectLanding();

    platform::Rigidbody2D* body_ = nullptr;
    platform::Entity* shadow_ = nullptr;
    std::vector<platform::EntityRef> landing_;  // the enemies the burst hits
    std::vector<platform::Collider2D*> overlaps_;
};
