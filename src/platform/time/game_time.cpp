#include "platform/time/game_time.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// A long stall (a debugger, a dragged window) must not replay seconds of physics at once.
constexpr float MAX_FRAME_SECONDS = 0.25f;
}  // namespace

int GameTime::BeginFrame(float realSeconds) {
    unscaledDeltaTime = std::clamp(realSeconds, 0.0f, MAX_FRAME_SECONDS);
    realTime += unscaledDeltaTime;
    deltaTime = unscaledDeltaTime * std::max(timeScale, 0.0f);
    time += deltaTime;
    ++frameCount;
    int steps = 0;
    // A small tolerance keeps steps from drifting by one on sums of 1/60 s frames.
    while (fixedTime + fixedDeltaTime <= time + 1e-9) {
        fixedTime += fixedDeltaTime;
        ++steps;
    }
    return steps;
}

float FramePacer::Next(float measuredSeconds) {
    carry_ += std::clamp(static_cast<double>(measuredSeconds), 0.0,
                         static_cast<double>(MAX_FRAME_SECONDS));
    // The last frame's ticks hold while the carry stays within a tick of them, so the jitter of
    // a steady display does not split its frames into unequal ones.
    const double wanted = carry_ / TICK;
    if (std::abs(wanted - ticks_) >= 1.0) ticks_ = std::floor(wanted + 0.5);
    const double ticks = ticks_;
    carry_ -= ticks * TICK;
    return static_cast<float>(ticks * TICK);
}

GameTime& Time() {
    static GameTime clock;
    return clock;
}

}  // namespace platform
