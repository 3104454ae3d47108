#include "platform/random/random.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::uint64_t PCG_MULTIPLIER = 6364136223846793005ULL;
// Fixed stream selector: every seed uses the same stream, so the seed alone fixes the run.
constexpr std::uint64_t PCG_STREAM = 0xda3e39cb94b95bdbULL;
constexpr std::uint32_t VALUE_STEPS = (1U << 24) - 1;  // every step is exact in a float

}  // namespace

void Random::Seed(std::uint64_t seed) {
    state = 0;
    increment = (PCG_STREAM << 1) | 1U;
    NextU32();
    state += seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = state;
    state = old * PCG_MULTIPLIER + increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    return (xorShifted >> rotation) | (xorShifted << ((32U - rotation) & 31U));
}

// Rejects the few lowest draws that would make some results more likely than others.
std::uint32_t Random::NextBelow(std::uint32_t bound) {
    const std::uint32_t threshold = (0U - bound) % bound;
    for (;;) {
        const std::uint32_t r = NextU32();
        if (r >= threshold) return r % bound;
    }
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + NextBelow(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double t = Value();
    const double low = minInclusive;
    const auto result = static_cast<float>(low + (static_cast<double>(maxInclusive) - low) * t);
    // Rounding to float must never step outside the bounds the caller gave.
    return std::clamp(result, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

float Random::Value() {
    return static_cast<float>(NextU32() >> 8U) / static_cast<float>(VALUE_STEPS);
}

Random& GameRandom() {
    static Random random;
    return random;
}

}  // namespace platform
