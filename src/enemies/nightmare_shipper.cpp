/*
 * Lets an enemy ignore a hit by chance and passes the others to the common damage code.
 */
#include "enemies/nightmare_shipper.h"

#include <cstdio>

#include "core/constants.h"
#include "enemies/enemy_kinds.h"
#include "platform/random/random.h"

using C = Constants;

void NightmareShipper::OnEnable() {
    Activate(StatisticsOf(EnemyTypes::Nightmareshipper));
}

void NightmareShipper::CaculateDamage(int damage) {
    // The bound counts too: draws 0 to 30 dodge, 31 to 99 hit.
    if (platform::GameRandom().Range(0, 100) <= C::DODGE_PERCENT_NIGHTMARESHIPPER) {
        std::fputs("Dodge\n", stderr);
        PlayOnAnim("Dodge");  // the player sees the ship slip aside
        return;
    }
    Enemy::CaculateDamage(damage);
}
