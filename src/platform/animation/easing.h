#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// How a tween moves from its start to its end value over its duration.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
    OutBack,  // overshoots a little and settles: pop-ins
};

// Maps progress t in 0..1 to eased progress (0 at 0, 1 at 1).
float ApplyEase(Ease ease, float t);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace platform
