#pragma once

#include <memory>
#include <string>

namespace platform {

// What the game asks of the device's operating system.
class OperatingSystem {
public:
    virtual ~OperatingSystem() = default;

    // Opens an http:, https: or mailto: address with the platform's opener; any other address
    // is refused with a warning. False when refused or when the opener could not be started.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Offers a plain-text message to the player's mail or messaging program. False when the
    // message could be handed to nothing at all.
    virtual bool Share(const std::string& subject, const std::string& body) = 0;

    // The main loop reads the request and ends after the current frame.
    virtual void RequestQuit() = 0;
    virtual bool IsQuitRequested() const = 0;
};

// Desktop: addresses go to the opener program (found on PATH, run with an argument vector and
// never through a shell); sharing opens a mailto: address and copies the text to the clipboard
// when SDL video is running.
std::unique_ptr<OperatingSystem> MakeDesktopOperatingSystem(const std::string& openerProgram);

}  // namespace platform
