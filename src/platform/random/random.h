#pragma once

#include <cstdint>

namespace platform {

// The game's one seeded generator (PCG32, XSH-RR 64/32). The generator and every conversion are
// our own integer arithmetic, so a seed gives the same run on every platform and compiler.
class Random {
public:
    Random() { Seed(0); }
    explicit Random(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // The whole generator, for a record of a run to start it again where it was (the stream is
    // fixed, so the state alone says where the generator is).
    std::uint64_t State() const { return state; }
    void SetState(std::uint64_t value) { state = value; }

    std::uint32_t NextU32();

    // Uniform in [minInclusive, maxExclusive), without modulo bias; min when max <= min.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive] (either order of the two bounds).
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included, in steps of 1 / (2^24 - 1).
    float Value();

private:
    std::uint32_t NextBelow(std::uint32_t bound);

    std::uint64_t state = 0;
    std::uint64_t increment = 0;
};

// The generator the whole game draws from; `--seed` seeds it at start-up.
Random& GameRandom();

}  // namespace platform
