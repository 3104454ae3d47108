#pragma once

#include <nlohmann/json.hpp>

// The console's view of building: every building spot under "PlaceHolders" with its position and
// whether it is free (shown), and every build button with its kind, position and availability.
nlohmann::json PlaceHoldersSnapshot();
nlohmann::json BuildButtonsSnapshot();
