#pragma once

#include <SDL.h>

#include "platform/input/input_state.h"
#include "platform/render/view_mapping.h"

namespace platform {

// How window positions reach the canvas: window points to drawable pixels (high DPI), then
// through the letterbox.
struct PointerView {
    Vec2 windowPoints;
    Vec2 drawablePixels;

    Vec2 ToCanvas(Vec2 point) const;
};

// Turns the mouse's left button and the first finger into the one pointer. A press and release
// inside one poll (a quick tap) still shows the press for a frame; the release follows next poll.
class PointerTracker {
public:
    void BeginPoll(InputState& input);
    // True when the event was a pointer event.
    bool Handle(const SDL_Event& event, const PointerView& view, InputState& input);

private:
    void Press(Vec2 canvas, InputState& input);
    void Release(Vec2 canvas, InputState& input);

    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool pressedThisPoll_ = false;
    bool releasePending_ = false;
};

}  // namespace platform
