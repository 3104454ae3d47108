/*
 * Supplies the desktop's side of the device functions: where assets and saves live, the operating
 * system object, and a main loop that paces itself by sleeping.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/engine/device.h"
#include "platform/os/web_address.h"

namespace platform {

std::string FindAssetsDir() {
    // With an error code, a failed lookup falls through to the source assets instead of throwing.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside / "scenes", ec)) return beside.string();
    }
    return SOULSPIRE_SOURCE_ASSETS;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] != '\0') {
        return std::string(xdg) + "/soulspire";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/soulspire";
    }
    // A relative path, so it depends on the working directory.
    return ".soulspire";
}

std::unique_ptr<OperatingSystem> MakeDeviceOperatingSystem() {
    return MakeDesktopOperatingSystem(DefaultOpenerProgram());
}

// Every write is on disk when it returns: nothing more to do.
void AttachStore(Preferences&) {}

void ExposeSnapshot(std::function<std::string()>) {}

void RunMainLoop(std::function<bool(float seconds)> frame, long long frames) {
    using SteadyClock = std::chrono::steady_clock;
    const auto frameBudget = std::chrono::microseconds(16667);
    auto last = SteadyClock::now();
    for (long long n = 1; frames < 0 || n < frames; ++n) {
        const auto now = SteadyClock::now();
        // Measured from one frame's start to the next, sleep included; the first frame gets almost
        // zero.
        const float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        if (!frame(seconds)) return;
        // Present may not wait for the display (software rendering), so keep to 60 frames a second.
        std::this_thread::sleep_until(now + frameBudget);
    }
}

}  // namespace platform
