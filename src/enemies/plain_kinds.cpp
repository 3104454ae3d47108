/*
 * Activates the kinds that add no behaviour of their own; the common enemy code does everything
 * after the statistics are set.
 */
#include "enemies/plain_kinds.h"

#include "core/constants.h"
#include "enemies/enemy_kinds.h"

using C = Constants;

void Runner::OnEnable() {
    Activate(StatisticsOf(EnemyTypes::Runner));
}

void DarkWarrior::OnEnable() {
    Activate(StatisticsOf(EnemyTypes::DarkWarrior));
}

void Butcher::OnEnable() {
    Activate(StatisticsOf(EnemyTypes::Butcher));
}

void UndeadWorm::OnEnable() {
    Activate(StatisticsOf(EnemyTypes::UndeadWorm));
}

void Shadow::OnEnable() {
    Activate(StatisticsOf(EnemyTypes::Shadow));
}

void Wyvern::OnEnable() {
    Activate(StatisticsOf(EnemyTypes::Wyvern));
}

void Yvern::OnEnable() {
    // The row is built in place because the shared table is indexed by the enum, which has no
    // value for this kind.
    Activate({"Yvern", C::HEATH_YVERN, C::SPEED_YVERN, C::ARMOR_YVERN, C::REWARD_YVERN});
}
