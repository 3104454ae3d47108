#pragma once

#include <nlohmann/json.hpp>

// The in-level HUD as the automation console reports it: each text exactly as the player sees
// it, or null while its control is hidden.
nlohmann::json LevelHudSnapshot();
// The skill book's buttons: kind, centre on the reference canvas, and whether they are shown.
nlohmann::json SkillButtonsSnapshot();
// The level summary is on screen (run_until "summary").
bool LevelSummaryShown();
