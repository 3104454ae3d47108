#pragma once

#include <string>

#include "platform/entity/component.h"

// The share, rate, more-games and quit buttons. The shared message and the two store links are
// settings read from assets/config/share.json when the component wakes.
class ShareApp : public platform::Component {
public:
    void shareText();
    void rate();
    void MoreGames();
    void Quit();

    void Awake() override;

    // Reads the settings file; false with the file, the field and the problem in error.
    bool LoadSettings(const std::string& path, std::string& error);
    const std::string& Subject() const { return subject; }
    const std::string& Body() const { return body; }

private:
    std::string subject;
    std::string body;
    std::string rateUrl;
    std::string moreGamesUrl;
};
