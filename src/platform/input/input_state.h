#pragma once

#include "platform/math/vec.h"

namespace platform {

// The one primary pointer, from the mouse's left button or the first finger. Positions are in
// canvas pixels (origin top left, y down) after letterboxing.
struct PointerSnapshot {
    bool down = false;
    Vec2 canvas;
};

// Input as a current and a previous snapshot, so mouse and touch share one path.
struct InputState {
    PointerSnapshot current;
    PointerSnapshot previous;
    // The canvas the positions are on and the frame is laid out on: 1080 high and as wide as
    // the screen's shape (a replay puts back the one it was recorded on).
    Vec2 canvasSize{1920.0f, 1080.0f};
    bool backPressed = false;        // Escape on the desktop: the device's back key
    bool quitRequested = false;      // the window was closed
    bool fullscreenToggled = false;  // F11
    bool spacePressed = false;       // the space bar, for development aids

    void BeginFrame() {
        previous = current;
        backPressed = false;
        fullscreenToggled = false;
        spacePressed = false;
    }
    bool Pressed() const { return current.down && !previous.down; }
    bool Released() const { return !current.down && previous.down; }
};

}  // namespace platform
