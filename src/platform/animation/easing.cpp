/*
 * Computes the easing curves and finds them by name. Each curve gives 0 at 0 and 1 at 1; progress
 * is not clamped, so keeping it in 0..1 is up to the caller.
 */
#include "platform/animation/easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {

float ApplyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The two halves mirror each other and meet at 0.5: 0.25 gives 0.125 and 0.75 gives
            // 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * std::pow(1.0f - t, 3.0f);
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
        // Peaks at about 1.1 near t = 0.58 before coming back to 1, so results can leave 0..1.
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The match is exact, including case. A new curve needs an entry here, a larger array size and
    // a case in ApplyEase.
    static constexpr std::array<std::pair<std::string_view, Ease>, 9> names{{
        {"Linear", Ease::Linear},
        {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic},
        {"InOutSine", Ease::InOutSine},
        {"OutBack", Ease::OutBack},
    }};
    for (const auto& [n, e] : names) {
        if (n == name) return e;
    }
    return std::nullopt;
}

}  // namespace platform
