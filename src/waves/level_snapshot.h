#pragma once

#include <nlohmann/json.hpp>

#include "platform/automation/console.h"

// The console's view of the running level: the snapshot's "level" object (null outside a level)
// and the run_until conditions "wave" and "idle".
nlohmann::json LevelSnapshot();
void AddWaveHooks(platform::ConsoleHooks& hooks);
