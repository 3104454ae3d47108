#pragma once

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"

// The ice ("EFrozen") on a frozen enemy: it stays on the enemy while the freeze holds and melts
// when it ends or the enemy is gone.
class FrozenEffect : public platform::Component {
public:
    platform::EntityRef enemy;
    float remaining = 0.0f;

    void Hold(platform::Entity& frozen, float seconds);
    void Update() override;
};
