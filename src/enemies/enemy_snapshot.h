#pragma once

#include <nlohmann/json.hpp>

// Every enemy on the field, in scene order, for the automation console's state snapshot:
// kind, pos, health, maxHealth, armor, speedMultiply, stunned, state.
nlohmann::json EnemiesSnapshot();
