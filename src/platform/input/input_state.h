#pragma once

#include "platform/math/vec.h"

namespace platform {

// The one primary pointer, from the mouse's left button or the first finger. Positions are in
// reference-canvas pixels (1920x1080, origin top left, y down) after letterboxing.
struct PointerSnapshot {
    bool down = false;
    Vec2 canvas;
};

// Input as a current and a previous snapshot, so mouse and touch share one path.
struct InputState {
    PointerSnapshot current;
    PointerSnapshot previous;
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
