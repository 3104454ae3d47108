#pragma once

#include <cstdint>

namespace platform {

// Layers of colliders and masks of them (bit sets), shared by the physics and the collider layer
// above it, so game code names layers without seeing the physics.
inline constexpr int LAYER_COUNT = 32;
inline constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;
constexpr std::uint32_t LayerBit(int layer) {
    return 1u << layer;
}

}  // namespace platform
