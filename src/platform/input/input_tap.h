#pragma once

#include "platform/input/input_state.h"

namespace platform {

// Sees every frame's input at the one point where the device's events (or the console's) have
// become the pointer snapshot, before anything routes it: a recorder writes it down, a replay
// puts recorded input and frame lengths in its place.
class InputTap {
public:
    virtual ~InputTap() = default;
    // Called once a frame; may replace the input and the frame's real length.
    virtual void OnInput(float& realSeconds, InputState& input) = 0;
    // Called at the end of every frame, when nothing of the frame is left to run.
    virtual void AfterFrame() = 0;
    // While true the engine runs frames back to back without drawing (a level catching up on
    // its record).
    virtual bool IsCatchingUp() const = 0;
    // A replay is under way (its level loading, or catching up): callers between frames, such
    // as the console, run frames until it is over.
    virtual bool IsBusy() const = 0;
};

}  // namespace platform
