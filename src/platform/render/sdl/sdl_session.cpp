#include "platform/render/sdl/sdl_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace platform {

bool SdlSession::Start(bool video, std::string& error) {
    if (video) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return false;
        }
        video_ = true;
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    ttf_ = true;
    // IMG_Quit is not counted like the others, so SDL_image stays loaded for the process.
    IMG_Init(IMG_INIT_PNG);
    return true;
}

SdlSession::~SdlSession() {
    if (ttf_) TTF_Quit();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace platform
