/*
 * Keeps one constant row of statistics for each enemy kind and hands out references to the rows.
 * The kind's enum value is used directly as the array index, so the rows must stand in the order
 * of the enum. A compile-time check holds the two together, and a lookup outside the table falls
 * back to the first row.
 */
#include "enemies/enemy_kinds.h"

#include <array>

#include "core/constants.h"

namespace {

using C = Constants;
using E = EnemyTypes;

// The length is written out, so adding a kind means adding its row at its enum position and
// raising the 15 with it.
constexpr std::array<EnemyStatistics, 15> STATISTICS{{
    {NameOf(E::Runner), C::HEATH_RUNNER, C::SPEED_RUNNER, C::ARMOR_RUNNER, C::REWARD_RUNNER},
    {NameOf(E::DarkWarrior), C::HEATH_DARKWARRIOR, C::SPEED_DARKWARRIOR, C::ARMOR_DARKWARRIOR,
     C::REWARD_DARKWARRIOR},
    {NameOf(E::Butcher), C::HEATH_BUTCHER, C::SPEED_BUTCHER, C::ARMOR_BUTCHER, C::REWARD_BUTCHER},
    {NameOf(E::Ghost), C::HEATH_GHOST, C::SPEED_GHOST, C::ARMOR_GHOST, C::REWARD_GHOST},
    {NameOf(E::Hellguarder), C::HEATH_HELLGUARDER, C::SPEED_HELLGUARDER, C::ARMOR_HELLGUARDER,
     C::REWARD_HELLGUARD},
    {NameOf(E::Darkwizard), C::HEATH_DARKWIZARD, C::SPEED_DARKWIZARD, C::ARMOR_DARKWIZARD,
     C::REWARD_DARKWIZARD},
    {NameOf(E::Necromancer), C::HEATH_NECROMANCER, C::SPEED_NECROMANCER, C::ARMOR_NECROMANCER,
     C::REWARD_NECROMANCER},
    {NameOf(E::UndeadWorm), C::HEATH_UNDEADWORM, C::SPEED_UNDEADWORM, C::ARMOR_UNDEADWORM,
     C::REWARD_UNDEADWORM},
    {NameOf(E::Shadow), C::HEATH_SHADOW, C::SPEED_SHADOW, C::ARMOR_SHADOW, C::REWARD_SHADOW},
    {NameOf(E::Glutondragon), C::HEATH_GLUTONDRAGON, C::SPEED_GLUTONDRAGON, C::ARMOR_GLUTONDRAGON,
     C::REWARD_GLUTONDRAGON},
    {NameOf(E::Wyvern), C::HEATH_WYVERN, C::SPEED_WYVERN, C::ARMOR_WYVERN, C::REWARD_WYVERN},
    {NameOf(E::Carrier), C::HEATH_CARRIER, C::SPEED_CARRIER, C::ARMOR_CARRIER, C::REWARD_CARRIER},
    {NameOf(E::Tyrantdragon), C::HEATH_TYRANTDRAGON, C::SPEED_TYRANTDRAGON, C::ARMOR_TYRANTDRAGON,
     C::REWARD_TYRANTDRAGON},
    {NameOf(E::Nightmareshipper), C::HEATH_NIGHTMARESHIPPER, C::SPEED_NIGHTMARESHIPPER,
     C::ARMOR_NIGHTMARESHIPPER, C::REWARD_NIGHTMARESHIPPER},
    {NameOf(E::Immortaldevil), C::HEATH_IMMORTALDEVIL, C::SPEED_IMMORTALDEVIL,
     C::ARMOR_IMMORTALDEVIL, C::REWARD_IMMORTALDEVIL},
}};

// Each row sits at its kind's value.
static_assert([] {
    // Compares the name in each row with the name of the enum value at that index, so two swapped
    // rows stop the build instead of giving kinds each other's health and reward.
    for (std::size_t i = 0; i < STATISTICS.size(); ++i)
        if (STATISTICS[i].kind != NameOf(static_cast<EnemyTypes>(i))) return false;
    return true;
}());

}  // namespace

const EnemyStatistics& StatisticsOf(EnemyTypes kind) {
    const auto index = static_cast<std::size_t>(kind);
    // Index 14 reads the last row, while 15 or more reads row 0. The result refers to a constant
    // with static lifetime, so callers may keep it.
    return STATISTICS[index < STATISTICS.size() ? index : 0];
}
