#include <emscripten.h>

#include "platform/engine/device.h"

namespace platform {

namespace {

// The page's loop hands one frame to the game per animation frame.
struct FrameLoop {
    std::function<bool(float seconds)> frame;
    long long framesLeft = -1;
    double lastMs = 0.0;
};

// Tells the page that a frame was drawn (the first one ends the loading screen) or that the game
// has stopped, so the page never stays blank.
EM_JS(void, soulspire_page_frame, (), { Module.soulspirePage.frameDrawn(); });
EM_JS(void, soulspire_page_stopped, (), { Module.soulspirePage.stopped(); });
EM_JS(void, soulspire_page_loop_started, (), { Module.soulspirePage.loopStarted = true; });

void RunOneFrame(void* arg) {
    auto* loop = static_cast<FrameLoop*>(arg);
    const double now = emscripten_get_now();
    const float seconds =
        loop->lastMs > 0.0 ? static_cast<float>((now - loop->lastMs) / 1000.0) : 1.0f / 60.0f;
    loop->lastMs = now;
    const bool goOn = loop->frame(seconds);
    if (goOn) soulspire_page_frame();
    if (!goOn || (loop->framesLeft > 0 && --loop->framesLeft == 0)) {
        emscripten_cancel_main_loop();
        soulspire_page_stopped();
    }
}

}  // namespace

// The preloaded files sit in the page's file system.
std::string FindAssetsDir() {
    return "/assets";
}

// The page mounts this folder on IndexedDB before the game starts (page/store_sync.js).
std::string DefaultDataDir() {
    return "/data";
}

void RunMainLoop(std::function<bool(float seconds)> frame, long long frames) {
    // As on the desktop, the caller has run the first of `frames` already.
    if (frames == 1) return;
    static FrameLoop loop;
    loop = {std::move(frame), frames > 1 ? frames - 1 : -1, 0.0};
    // 0: at the browser's own frame rate; true: control goes back to the page at once and the
    // caller's stack (the program around the engine) stays as it is, never unwound.
    soulspire_page_loop_started();
    emscripten_set_main_loop_arg(RunOneFrame, &loop, 0, true);
}

}  // namespace platform
