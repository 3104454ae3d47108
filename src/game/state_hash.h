#pragma once

#include <cstdint>
#include <string>

// One number for the battle as it stands: the wave clock and counts, health, gold and mana,
// every enemy, tower, trap and projectile, the building spots, the game clock and the random
// generator. Whether the game is paused is left out, so a resumed level (paused) hashes as the
// run it continues. Entities are hashed one by one and combined in sorted order, so two runs
// whose entities sit in a different order in the world still agree. 0 outside a level.
std::uint64_t BattleStateHash();

// The hash as 16 hexadecimal digits.
std::string HashText(std::uint64_t hash);
