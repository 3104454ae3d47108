#pragma once

#include <string>

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"

// The share, rate, more-games and quit buttons. The shared message and the two store links are
// settings read from assets/config/share.json when the component wakes. When nothing could take
// the message or the address, the player is told so on the `notice` pop-up.
class ShareApp : public platform::Component {
public:
    static constexpr const char* NO_BROWSER = "No web browser could be opened";
    static constexpr const char* NO_MAIL = "No mail program could be opened";

    platform::EntityRef notice;  // a self-hiding pop-up with a label; may be absent

    void shareText();
    void rate();
    void MoreGames();
    void Quit();

    void Awake() override;

    // Reads the settings file; false with the file, the field and the problem in error.
    bool LoadSettings(const std::string& path, std::string& error);
    const std::string& Subject() const { return subject; }
    const std::string& Body() const { return body; }
    // The notice's text while it is shown, else "".
    std::string NoticeText() const;

private:
    void Tell(const char* message);

    std::string subject;
    std::string body;
    std::string rateUrl;
    std::string moreGamesUrl;
};
