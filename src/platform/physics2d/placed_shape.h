#pragma once

#include <optional>

#include "platform/math/vec.h"

namespace platform::physics_detail {

// A collider's shape where it stands in the world: a circle, or a box turned about its centre.
// The queries test these exactly, so their answers do not depend on the physics library's
// skins and margins.
struct PlacedShape {
    Vec2 center;
    bool isCircle = true;
    float radius = 0.0f;  // circle
    Vec2 halfSize;        // box
    float cosAngle = 1.0f;
    float sinAngle = 0.0f;
};

PlacedShape AlignedBox(Vec2 min, Vec2 max);
// The smallest axis-aligned box holding the shape.
void Bounds(const PlacedShape& shape, Vec2& min, Vec2& max);

// A point on the boundary is inside.
bool ContainsPoint(const PlacedShape& shape, Vec2 point);
// Shapes that only touch do not overlap.
bool OverlapsCircle(const PlacedShape& shape, Vec2 center, float radius);
bool Overlaps(const PlacedShape& a, const PlacedShape& b);
// Distance along a ray of unit direction to where it enters the shape, 0 when it starts inside.
std::optional<float> RayDistance(const PlacedShape& shape, Vec2 origin, Vec2 unitDirection,
                                 float maxDistance);

}  // namespace platform::physics_detail
