#include "enemies/enemy_destroy_delegate.h"

#include <algorithm>

#include "platform/entity/entity.h"

namespace {
// Room for the crowd of listeners an enemy on a busy road has (the wave manager and the towers,
// traps, shells and guarders it is in range of), so taking and dropping them never reallocates.
constexpr std::size_t USUAL_LISTENERS = 64;
}  // namespace

void EnemyDestroyDelegate::Awake() {
    enemyDelegate.reserve(USUAL_LISTENERS);
    calling_.reserve(USUAL_LISTENERS);
}

void EnemyDestroyDelegate::Remove(const EnemyDelegate& listener) {
    auto it = std::find(enemyDelegate.begin(), enemyDelegate.end(), listener);
    if (it != enemyDelegate.end()) enemyDelegate.erase(it);
}

bool EnemyDestroyDelegate::Contains(const EnemyDelegate& listener) const {
    return std::find(enemyDelegate.begin(), enemyDelegate.end(), listener) != enemyDelegate.end();
}

void EnemyDestroyDelegate::DropDeadOwners() {
    std::erase_if(enemyDelegate, [](const EnemyDelegate& d) { return !d.owner; });
}

void EnemyDestroyDelegate::DisableGO() {
    DropDeadOwners();
    if (enemyDelegate.empty()) return;
    platform::Entity& self = GetEntity();
    // A listener may add or remove listeners, or hurt this enemy again (which calls us again):
    // the outer call works on its own copy of the list as it was.
    std::vector<EnemyDelegate> nested;
    std::vector<EnemyDelegate>& list = depth_ == 0 ? calling_ : nested;
    list.assign(enemyDelegate.begin(), enemyDelegate.end());
    ++depth_;
    for (const EnemyDelegate& listener : list) {
        // An owner destroyed by an earlier listener of this same call is skipped too.
        if (listener.owner) listener.invoke(listener.object, self);
    }
    --depth_;
    list.clear();
}
