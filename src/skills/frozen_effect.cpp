#include "skills/frozen_effect.h"

#include "platform/entity/entity.h"
#include "platform/time/game_time.h"

void FrozenEffect::Hold(platform::Entity& frozen, float seconds) {
    enemy = frozen.Ref();
    remaining = seconds;
}

void FrozenEffect::Update() {
    remaining -= platform::Time().deltaTime;
    const platform::Entity* target = enemy.Get();
    if (remaining <= 0.0f || target == nullptr || !target->ActiveInHierarchy()) {
        GetEntity().Destroy();
        return;
    }
    const platform::Vec3 at = target->Position();
    GetEntity().SetPosition({at.x, at.y, GetEntity().Position().z});
}
