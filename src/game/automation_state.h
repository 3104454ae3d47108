#pragma once

#include "platform/automation/console.h"

// The game's side of the automation console: the state snapshot and the run_until conditions.
platform::ConsoleHooks MakeConsoleHooks();
nlohmann::json StateSnapshot();
