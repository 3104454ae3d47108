#pragma once

#include "core/enums.h"
#include "towers/bullet.h"

namespace platform {
class Animator;
}

// The arrow of the normal and long-range towers: homes in, turning its sprite
// toward the target, and on arrival inflicts its kind's effect, then its
// damage.
class Arrow : public Bullet {
public:
    ArrowTypes arrowType = ArrowTypes::Normal;

    ArrowTypes ArrowType() const { return arrowType; }
    void SetArrowType(ArrowTypes value) { arrowType = value; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Arrive();
};
