/*
 * Converts points between a transform's local space and its parent's, and chains transforms down
 * the tree. Apply scales, rotates, then moves; Unapply takes the same steps backwards. With
 * position (10, 0), rotation 90 and scale 2, local (1, 0) maps to (10, 2) and back.
 */
#include "platform/entity/transform.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
}

Vec3 Transform::Apply(Vec3 p) const {
    const float c = std::cos(rotation * DEG_TO_RAD);
    const float s = std::sin(rotation * DEG_TO_RAD);
    const float x = p.x * scale.x;
    const float y = p.y * scale.y;
    return {position.x + c * x - s * y, position.y + s * x + c * y, position.z + p.z * scale.z};
}

Vec3 Transform::Unapply(Vec3 p) const {
    const float c = std::cos(rotation * DEG_TO_RAD);
    const float s = std::sin(rotation * DEG_TO_RAD);
    const float dx = p.x - position.x;
    const float dy = p.y - position.y;
    const float x = c * dx + s * dy;
    const float y = -s * dx + c * dy;
    // An axis scaled to 0 has no inverse, so it gives 0 instead of infinity or NaN.
    auto safe = [](float v, float d) { return d != 0.0f ? v / d : 0.0f; };
    return {safe(x, scale.x), safe(y, scale.y), safe(p.z - position.z, scale.z)};
}

Transform Transform::Compose(const Transform& child) const {
    Transform out;
    out.position = Apply(child.position);
    out.rotation = rotation + child.rotation;
    out.scale = {scale.x * child.scale.x, scale.y * child.scale.y, scale.z * child.scale.z};
    return out;
}

}  // namespace platform
