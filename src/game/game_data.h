#pragma once

#include <nlohmann/json.hpp>

// The game's own numbers, as `soulspire --dump-data` prints them for the content tools (the level
// generator and the automatic player), so the tools never copy them from the code: each enemy
// kind's statistics, what each tower kind costs to build and how it grows, and the skills' mana.
// Prices are those of a player who has bought nothing in the upgrade shop.
nlohmann::json GameData();
