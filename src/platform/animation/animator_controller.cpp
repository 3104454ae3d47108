/*
 * Does the timing arithmetic and name lookups of animation controllers. A tween turns time into
 * progress, eases it and blends between two values; a frame track turns time into a picture index.
 * Nothing here keeps playback state, so the same time gives the same result.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The value that leaves the rest pose unchanged: zero for the properties that are added to it, one
// for those that scale or tint.
std::array<float, 4> RestValue(TweenProperty property) {
    switch (property) {
        case TweenProperty::Position:
        case TweenProperty::Rotation:
            return {0.0f, 0.0f, 0.0f, 0.0f};
        case TweenProperty::Scale:
        case TweenProperty::Tint:
            return {1.0f, 1.0f, 1.0f, 1.0f};
    }
    return {};
}

// Progress through the tween, 0..1, after its wrap.
float Progress(const Tween& tween, float time) {
    const float local = time - tween.delay;
    // Until the delay has passed the tween holds its start value.
    if (local <= 0.0f) return 0.0f;
    // A tween without length jumps straight to its end, which also keeps the division below from
    // dividing by zero.
    if (tween.duration <= 0.0f) return 1.0f;
    const float cycles = local / tween.duration;
    switch (tween.wrap) {
        case TweenWrap::Once:
            return std::min(cycles, 1.0f);
        case TweenWrap::Loop:
            return cycles - std::floor(cycles);
        case TweenWrap::PingPong: {
            // One round trip takes two cycles: 1.25 cycles are a quarter of the way back and give
            // 0.75.
            const float phase = std::fmod(cycles, 2.0f);
            return phase <= 1.0f ? phase : 2.0f - phase;
        }
    }
    return 1.0f;
}

}  // namespace

// Looping and ping-pong tweens have no end, which -1 marks.
float Tween::EndTime() const {
    return wrap == TweenWrap::Once ? delay + duration : -1.0f;
}

std::array<float, 4> Tween::ValueAt(float time) const {
    const std::array<float, 4> start = hasFrom ? from : RestValue(property);
    const float t = ApplyEase(ease, Progress(*this, time));
    std::array<float, 4> value{};
    for (std::size_t i = 0; i < value.size(); ++i) value[i] = start[i] + (to[i] - start[i]) * t;
    return value;
}

int FrameTrack::FrameAt(float time) const {
    if (count <= 0) return 0;
    const int index =
        frameTime > 0.0f ? static_cast<int>(std::floor(std::max(time, 0.0f) / frameTime)) : 0;
    // With 0.1 s per frame and 3 frames, time 0.35 gives index 3: a loop wraps to frame 0,
    // otherwise the last frame, 2, is held.
    return loop ? index % count : std::min(index, count - 1);
}

int AnimatorController::FindState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) return static_cast<int>(i);
    }
    return NO_STATE;
}

int AnimatorController::TriggerTarget(int fromState, std::string_view trigger) const {
    // The state's own triggers are searched before the controller-wide ones, so a state can
    // override a shared trigger. An invalid fromState, such as NO_STATE, skips to the shared list.
    if (fromState >= 0 && fromState < static_cast<int>(states.size())) {
        for (const auto& [trigName, target] :
             states[static_cast<std::size_t>(fromState)].triggers) {
            if (trigName == trigger) return target;
        }
    }
    for (const auto& [trigName, target] : triggers) {
        if (trigName == trigger) return target;
    }
    return NO_STATE;
}

}  // namespace platform
