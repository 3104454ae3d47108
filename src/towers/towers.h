#pragma once

#include <nlohmann/json.hpp>

// The towers folder's public face: registration of its components and the parts
// of the automation console's state snapshot that it owns.
void RegisterTowerComponents();

// Every placed tower and block: kind, level, position, gold spent, the
// multipliers it fires with now (its own times any aura's bonus) and its range
// radius.
nlohmann::json TowersSnapshot();
nlohmann::json TrapsSnapshot();
// How many arrows, magic balls and shells are in flight.
nlohmann::json ProjectilesSnapshot();
