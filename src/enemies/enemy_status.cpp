/*
 * Applies slowing, armour loss and stunning to an enemy, ends them on a timer, and checks at load
 * that the enemy has the child and animation states they use. A setter raises its flag, writes the
 * value, schedules the matching restore method by name and shows the marker. The restore method
 * puts the normal value back and lowers the flag, which lets the next effect of that kind in.
 */
#include <algorithm>
#include <cassert>

#include "enemies/enemy.h"
#include "platform/animation/animator.h"
#include "platform/animation/state_checks.h"
#include "platform/entity/entity.h"
#include "platform/scene/load_checks.h"

// The three status effects. A setter starts its effect only when none of that kind holds; the
// effect is then neither renewed, strengthened nor lengthened. The effects share one status
// marker (child 1): any end hides it, and it shows the effect started last.

namespace {
constexpr std::size_t STATUS_MARKER = 1;
constexpr float LONG_SLOW_LIMIT = 0.1f;  // a factor at or below this holds for 5 s
constexpr float SHORT_SLOW_SECONDS = 2.0f;
constexpr float LONG_SLOW_SECONDS = 5.0f;
constexpr float ARMOR_REDUCTION_SECONDS = 2.0f;
}  // namespace

bool Enemy::HasAnimStates(const Enemy& enemy, std::initializer_list<std::string_view> states,
                          std::string& error) {
    // A missing animator is reported here with the enemy's path, because there would be no entity
    // to check for states.
    const platform::Animator* animator = enemy.anim.Get();
    if (animator == nullptr) {
        error = enemy.GetEntity().Path() + ": the field anim names no Animator";
        return false;
    }
    return platform::NeedStates(&animator->GetEntity(), states, error);
}

bool Enemy::HasFirstAnimatorStates(const Enemy& enemy,
                                   std::initializer_list<std::string_view> states,
                                   std::string& error) {
    const auto* animator = enemy.GetEntity().GetComponentInChildren<platform::Animator>(true);
    // With no animator below the enemy, its own entity is handed on, so the state check still has
    // an entity to work on.
    const platform::Entity* holder =
        animator != nullptr ? &animator->GetEntity() : &enemy.GetEntity();
    return platform::NeedStates(holder, states, error);
}

bool Enemy::CheckLoaded(const Enemy& enemy, std::string& error) {
    // The checks stop at the first failure. The three marker states are the ones the setters below
    // play, so a new effect needs its state added here too.
    const platform::Entity* marker = platform::NeedChild(&enemy.GetEntity(), STATUS_MARKER, error);
    return marker != nullptr && platform::NeedStates(marker, {"Frozen", "Damage", "Stun"}, error) &&
           HasAnimStates(enemy, {"Dead"}, error);
}

void Enemy::SetSpeedMultiply(float value) {
    if (isSpeedReduced) return;
    isSpeedReduced = true;
    speedMultiply = value;
    // A factor of 0.5 holds for 2 s; 0.1 is not above the limit and holds for 5 s. The method is
    // found by its name, so renaming it means changing this string.
    Invoke("RestoreSpeed", value > LONG_SLOW_LIMIT ? SHORT_SLOW_SECONDS : LONG_SLOW_SECONDS);
    ShowStatus("Frozen");
}

float Enemy::SpeedMultiply() {
    return speedMultiply;
}

void Enemy::SetArmor(float value) {
    if (isArmorReduced) return;
    isArmorReduced = true;
    // Negative armour is raised to 0.
    armor = std::max(value, 0.0f);
    Invoke("RestoreArmor", ARMOR_REDUCTION_SECONDS);
    ShowStatus("Damage");
}

float Enemy::Armor() {
    return armor;
}

void Enemy::SetStunnedTime(float value) {
    if (Stunning) return;
    Stunning = true;
    stunnedTime = value;
    // The stun lasts as many seconds as the value says; meanwhile Update skips the walking step
    // but still moves the health bar.
    Invoke("UnStunned", value);
    ShowStatus("Stun");
}

float Enemy::StunnedTime() {
    return stunnedTime;
}

void Enemy::RestoreSpeed() {
    HideStatus();
    speedMultiply = 1.0f;
    isSpeedReduced = false;
}

void Enemy::RestoreArmor() {
    isArmorReduced = false;
    // Goes back to the armour set at activation, so the value before the hit need not be
    // remembered.
    armor = maxArmor;
    HideStatus();
}

void Enemy::UnStunned() {
    HideStatus();
    stunnedTime = 0.0f;
    Stunning = false;
}

void Enemy::ShowStatus(const std::string& state) {
    platform::Entity* marker = GetEntity().Child(STATUS_MARKER);
    assert(marker != nullptr && "an enemy's status marker is checked at load");
    // The assertion vanishes in builds with NDEBUG, where this test still keeps a null marker from
    // being used.
    if (marker == nullptr) return;
    marker->SetActive(true);
    if (auto* animator = marker->GetComponent<platform::Animator>()) animator->Play(state);
}

void Enemy::HideStatus() {
    if (platform::Entity* marker = GetEntity().Child(STATUS_MARKER)) marker->SetActive(false);
}
