/*
 * Plain float value types for points and colours, whose operators work component by component and
 * return new values, leaving their operands unchanged.
 */
#pragma once

#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Exact comparison without tolerance: results that differ by a rounding error are unequal, and
    // a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 Xy() const { return {x, y}; }
};

// For (1, 2) and (4, 6) the difference is (-3, -4), so the result is 5.
inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

// Straight-alpha colour with channels in 0..1.
struct Color {
    // The defaults make opaque white.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
};

}  // namespace platform
