#include <emscripten.h>

#include "platform/engine/device.h"
#include "platform/log/log.h"
#include "platform/os/web_address.h"

namespace platform {

namespace {

// A new tab that cannot reach back into the game's page. Browsers allow it for a few seconds after
// a tap, which covers the frame that handles the tap.
EM_JS(int, soulspire_open_address, (const char* address), {
    window.open(UTF8ToString(address), "_blank", "noopener");
    return 1;
});

// The phone's share sheet where the browser has one; else a mail address and the clipboard.
EM_JS(int, soulspire_share, (const char* subject, const char* body, const char* mailto), {
    return Module.soulspirePage.share(UTF8ToString(subject), UTF8ToString(body),
                                      UTF8ToString(mailto));
});

class WebOperatingSystem final : public OperatingSystem {
public:
    bool OpenUrl(const std::string& url) override {
        std::string reason;
        if (!IsOpenableAddress(url, reason)) {
            LogWarning("refusing to open the address: %s", reason.c_str());
            return false;
        }
        return soulspire_open_address(url.c_str()) != 0;
    }
    bool Share(const std::string& subject, const std::string& body) override {
        const std::string mailto = BuildMailtoAddress(subject, body);
        return soulspire_share(subject.c_str(), body.c_str(), mailto.c_str()) != 0;
    }
    // A page cannot close itself: the loop stops and the page says how to play again.
    void RequestQuit() override { quitRequested = true; }
    bool IsQuitRequested() const override { return quitRequested; }

private:
    bool quitRequested = false;
};

}  // namespace

std::unique_ptr<OperatingSystem> MakeDeviceOperatingSystem() {
    return std::make_unique<WebOperatingSystem>();
}

}  // namespace platform
