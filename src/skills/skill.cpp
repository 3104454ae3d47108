#include "skills/skill.h"

#include <algorithm>

#include "enemies/enemy.h"
#include "enemies/enemy_destroy_delegate.h"
#include "platform/colliders/colliders.h"
#include "platform/entity/entity.h"
#include "platform/time/game_time.h"

namespace {
constexpr const char* ENEMY_TAG = "Enemy";
}

void Skill::OnTriggerEnter2D(platform::Collider2D& other) {
    platform::Entity& enemy = other.GetEntity();
    if (!enemy.CompareTag(ENEMY_TAG)) return;
    // An enemy with two colliders inside the range is still one enemy.
    if (std::find(enemiesInRange.begin(), enemiesInRange.end(), enemy.Ref()) !=
        enemiesInRange.end())
        return;
    enemiesInRange.push_back(enemy.Ref());
    if (auto* listeners = enemy.GetComponent<EnemyDestroyDelegate>()) {
        listeners->Add(EnemyDelegate::Of<&Skill::OnEnemyDestroy>(*this));
    }
}

void Skill::OnTriggerExit2D(platform::Collider2D& other) {
    platform::Entity& enemy = other.GetEntity();
    if (!enemy.CompareTag(ENEMY_TAG)) return;
    std::erase(enemiesInRange, enemy.Ref());
    StopListening(enemy);
}

void Skill::OnTriggerRoom(std::size_t colliders) {
    enemiesInRange.reserve(colliders);
}

void Skill::OnEnemyDestroy(platform::Entity& enemy) {
    std::erase(enemiesInRange, enemy.Ref());
}

void Skill::OnDestroy() {
    for (platform::Entity* enemy : EnemiesNow()) StopListening(*enemy);
    enemiesInRange.clear();
}

void Skill::StopListening(platform::Entity& enemy) {
    if (auto* listeners = enemy.GetComponent<EnemyDestroyDelegate>()) {
        listeners->Remove(EnemyDelegate::Of<&Skill::OnEnemyDestroy>(*this));
    }
}

std::vector<platform::Entity*> Skill::EnemiesNow() const {
    std::vector<platform::Entity*> now;
    for (const platform::EntityRef& ref : enemiesInRange) {
        if (platform::Entity* enemy = ref.Get()) now.push_back(enemy);
    }
    return now;
}

void Skill::DamageEnemiesInRange(int amount) {
    // The list may shrink while the damage is dealt (a kill, a ghost vanishing): work on a copy.
    for (platform::Entity* enemy : EnemiesNow()) {
        if (!enemy->ActiveInHierarchy()) continue;
        StopListening(*enemy);
        if (auto* target = enemy->GetComponent<Enemy>()) target->CaculateDamage(amount);
    }
}

void Skill::RefreshRange() {
    if (auto* range = GetEntity().GetComponent<platform::Collider2D>()) {
        range->SetEnabled(false);
        range->SetEnabled(true);
    }
}

platform::Routine Skill::WaitForRangeReport(double seconds) {
    // A re-enabled trigger reports what it touches after the second physics step from now, and
    // a frame may run no step at all: the short wait alone could find the range still empty.
    const platform::GameTime& clock = platform::Time();
    const double reported = clock.fixedTime + 1.5 * static_cast<double>(clock.fixedDeltaTime);
    co_await platform::WaitForSeconds{seconds};
    while (clock.fixedTime < reported) co_await platform::NextFrame{};
}

void Skill::DestroyAfter(float seconds) {
    StartRoutine("DestroyLater", DestroyLater(seconds));
}

platform::Routine Skill::DestroyLater(float seconds) {
    co_await platform::WaitForSeconds{seconds};
    GetEntity().Destroy();
}
