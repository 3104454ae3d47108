#include "enemies/enemy_destroy_delegate.h"

#include "platform/entity/entity.h"

namespace {
// Room for the crowd of listeners an enemy on a busy road has (the wave manager and the towers,
// traps, shells and guarders it is in range of), so taking and dropping them never reallocates.
constexpr std::size_t USUAL_LISTENERS = 64;
}  // namespace

void EnemyDestroyDelegate::Awake() {
    enemyDelegate.Reserve(USUAL_LISTENERS);
}

void EnemyDestroyDelegate::DisableGO() {
    enemyDelegate.Run(GetEntity());
}
