/*
 * Hands Enemy a record of starting values each time an enemy of one of these kinds is enabled:
 * name, health, speed, armour and reward, in that order. The methods differ only in the values
 * they pass.
 */
#include "enemies/plain_kinds.h"

#include "core/constants.h"
#include "core/enums.h"

using C = Constants;

void Runner::OnEnable() {
    Activate({NameOf(EnemyTypes::Runner), C::HEATH_RUNNER, C::SPEED_RUNNER, C::ARMOR_RUNNER,
              C::REWARD_RUNNER});
}

void DarkWarrior::OnEnable() {
    Activate({NameOf(EnemyTypes::DarkWarrior), C::HEATH_DARKWARRIOR, C::SPEED_DARKWARRIOR,
              C::ARMOR_DARKWARRIOR, C::REWARD_DARKWARRIOR});
}

void Butcher::OnEnable() {
    Activate({NameOf(EnemyTypes::Butcher), C::HEATH_BUTCHER, C::SPEED_BUTCHER, C::ARMOR_BUTCHER,
              C::REWARD_BUTCHER});
}

void UndeadWorm::OnEnable() {
    Activate({NameOf(EnemyTypes::UndeadWorm), C::HEATH_UNDEADWORM, C::SPEED_UNDEADWORM,
              C::ARMOR_UNDEADWORM, C::REWARD_UNDEADWORM});
}

void Shadow::OnEnable() {
    Activate({NameOf(EnemyTypes::Shadow), C::HEATH_SHADOW, C::SPEED_SHADOW, C::ARMOR_SHADOW,
              C::REWARD_SHADOW});
}

void Wyvern::OnEnable() {
    Activate({NameOf(EnemyTypes::Wyvern), C::HEATH_WYVERN, C::SPEED_WYVERN, C::ARMOR_WYVERN,
              C::REWARD_WYVERN});
}

// With no enum member for NameOf to turn into a name, the name is spelled out.
void Yvern::OnEnable() {
    Activate({"Yvern", C::HEATH_YVERN, C::SPEED_YVERN, C::ARMOR_YVERN, C::REWARD_YVERN});
}
