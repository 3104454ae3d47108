/*
 * Hands the share, rating, more-games and quit buttons' requests to the operating system layer.
 * Awake loads the message and both addresses from a JSON file; until that succeeds the strings
 * stay empty, and the buttons that need them do nothing. When the system refuses a request, Tell
 * puts the reason on the notice pop-up.
 */
#include "ui/share_app.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/template_library.h"
#include "ui/screen_controls.h"

namespace {

const char* SETTINGS_FILE = "config/share.json";

// Accepts only a non-empty JSON string: get_ptr gives null for any other type, so a number is
// reported like a missing field. On failure out keeps its value.
bool ReadText(const nlohmann::json& settings, const char* field, std::string& out,
              const std::string& path, std::string& error) {
    auto it = settings.find(field);
    const std::string* text = it != settings.end() ? it->get_ptr<const std::string*>() : nullptr;
    if (text == nullptr || text->empty()) {
        error = path + ": \"" + field + "\" must be a text that is not empty";
        return false;
    }
    out = *text;
    return true;
}

}  // namespace

void ShareApp::Awake() {
    std::string error;
    const std::string path = platform::GetEngine().AssetsDir() + "/" + SETTINGS_FILE;
    // A failed load only logs a warning, and the component lives on with sharing switched off.
    if (!LoadSettings(path, error)) platform::LogWarning("sharing is off: %s", error.c_str());
}

bool ShareApp::LoadSettings(const std::string& path, std::string& error) {
    nlohmann::json settings;
    if (!platform::ReadJsonFile(path, settings, error)) return false;
    if (!settings.is_object()) {
        error = path +
                ": expected an object with \"subject\", \"body\", \"rateUrl\" and \"moreGamesUrl\"";
        return false;
    }
    // The fields are read into locals and moved over once all four are valid. If "rateUrl" is
    // missing, subject and body keep their earlier values too, so settings are never half
    // replaced.
    std::string s, b, r, m;
    if (!ReadText(settings, "subject", s, path, error) ||
        !ReadText(settings, "body", b, path, error) ||
        !ReadText(settings, "rateUrl", r, path, error) ||
        !ReadText(settings, "moreGamesUrl", m, path, error)) {
        return false;
    }
    subject = std::move(s);
    body = std::move(b);
    rateUrl = std::move(r);
    moreGamesUrl = std::move(m);
    return true;
}

void ShareApp::shareText() {
    if (subject.empty()) return;  // the settings could not be read; the warning said why
    if (!platform::GetEngine().Os().Share(subject, body)) {
        platform::LogWarning("the message could not be handed to any program");
        Tell(NO_MAIL);
    }
}

void ShareApp::rate() {
    if (!rateUrl.empty() && !platform::GetEngine().Os().OpenUrl(rateUrl)) Tell(NO_BROWSER);
}

void ShareApp::MoreGames() {
    if (!moreGamesUrl.empty() && !platform::GetEngine().Os().OpenUrl(moreGamesUrl))
        Tell(NO_BROWSER);
}

// Without a pop-up the message is dropped. The text is set before the pop-up is shown, so it does
// not appear with the previous message.
void ShareApp::Tell(const char* message) {
    platform::Entity* popup = notice.Get();
    if (popup == nullptr) return;
    screen::SetLabel(popup, message);
    // Shown again, so a second failure restarts its time on screen.
    screen::SetShown(popup, false);
    screen::SetShown(popup, true);
}

// Undoes the line breaks SetLabel may have added, so the result can be compared with NO_MAIL or
// NO_BROWSER.
std::string ShareApp::NoticeText() const {
    platform::Entity* popup = notice.Get();
    return screen::IsShown(popup) ? screen::ShownText(screen::LabelText(popup)) : std::string();
}

void ShareApp::Quit() {
    platform::GetEngine().Os().RequestQuit();
}
