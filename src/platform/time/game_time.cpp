#include "platform/time/game_time.h"

#include <algorithm>

namespace platform {

namespace {
// A long stall (a debugger, a dragged window) must not replay seconds of physics at once.
constexpr float MAX_FRAME_SECONDS = 0.25f;
}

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

GameTime& Time() {
    static GameTime clock;
    return clock;
}

}  // namespace platform
