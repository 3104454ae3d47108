#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/os/operating_system.h"
#include "platform/prefs/preferences.h"

namespace platform {

// What the program needs of the device it runs on. Each back end defines these in a file of its
// own (engine/desktop_device.cpp, web/web_device.cpp); the build picks one.

// Where the game's data lives: on the desktop assets/ beside the program, else the source tree's;
// in the browser the preloaded files.
std::string FindAssetsDir();

// Where saves live unless --data-dir says otherwise: on the desktop $XDG_DATA_HOME/soulspire,
// else ~/.local/share/soulspire; in the browser a folder kept in IndexedDB.
std::string DefaultDataDir();

// Opening addresses, sharing and quitting, as the device does them.
std::unique_ptr<OperatingSystem> MakeDeviceOperatingSystem();

// Called once the store is open. The browser first puts back the writes that its last save to
// IndexedDB did not finish, then saves the store after every write.
void AttachStore(Preferences& prefs);

// The browser lets the page read the game's state (the console's snapshot, as JSON text) for its
// tests and figures; the desktop has the console for that.
void ExposeSnapshot(std::function<std::string()> snapshot);

// Runs the window's frames: each call of `frame` gets the real seconds since the previous one and
// returns false to stop; `frames` >= 0 stops after that many. The desktop loop returns when it
// stops; the browser's hands each frame back to the page and never returns.
void RunMainLoop(std::function<bool(float seconds)> frame, long long frames);

}  // namespace platform
