#pragma once

#include "core/constants.h"

// The skill upgrades of the shop, read from the controller's bought-upgrade flags when a skill
// is made or cast.
namespace skill_upgrades {

// Shop entries that have no index constant of their own.
inline constexpr int FREEZE_DURATION_INDEX = 4;
inline constexpr int VOID_DURATION_INDEX = 5;
inline constexpr int FAST_COOLDOWN_INDEX = 6;

bool Bought(int upgrade);
// 375 with the damage upgrade, else 250.
int MeteorDamage();
// Seconds the time stop holds the game: 7, or 11 with the void upgrade.
float TimeStopSeconds();
// Seconds an enemy stays frozen: 5, or 9 with the freeze upgrade.
float FreezeSeconds();
// The mana a skill costs; with the fast cooldown upgrade the time stop and the frost cost half,
// since skills have no cooldown and mana is their only limit.
int ManaCost(int skillType);

}  // namespace skill_upgrades
