#pragma once

#include <string>

namespace platform {

// The SDL libraries one renderer needs, started in Start and shut in the destructor. SDL and
// SDL_ttf count their starts, so several renderers (tests make many) can live side by side.
class SdlSession {
public:
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession();

    // Headless sessions start no video: drawing to a surface needs none, and there may be no
    // display at all.
    bool Start(bool video, std::string& error);

private:
    bool video_ = false;
    bool ttf_ = false;
};

}  // namespace platform
