/*
 * Exact tests on circles and turned boxes already placed in the world: bounds, containment,
 * overlap and ray distance. The public functions choose by isCircle; against a point, circle or
 * ray, a box is handled by turning the other side into the box's own frame, where its edges lie
 * along x and y. Two boxes are compared on their edge directions instead. Overlap tests are
 * strict, so touching does not count, while points and rays on an edge do. Everything relies on
 * cosAngle and sinAngle forming a unit vector.
 */
#include "platform/physics2d/placed_shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::physics_detail {

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The point in the box's own frame (box centre at the origin, box axes along x and y).
Vec2 ToBoxFrame(const PlacedShape& box, Vec2 point) {
    // Undoes the box's shift and turn: for a box at (10, 5) turned by 90 degrees, the point (10,
    // 7) becomes (2, 0).
    const Vec2 d = point - box.center;
    return {d.x * box.cosAngle + d.y * box.sinAngle, -d.x * box.sinAngle + d.y * box.cosAngle};
}

// A direction is turned but not shifted by the centre. Its length is kept, so distances along a
// ray are the same in the box's frame as in the world.
Vec2 DirectionToBoxFrame(const PlacedShape& box, Vec2 direction) {
    return {direction.x * box.cosAngle + direction.y * box.sinAngle,
            -direction.x * box.sinAngle + direction.y * box.cosAngle};
}

// Clamping gives the box's nearest point: for half sizes (2, 1) and the point (5, 3) that is (2,
// 1), and the result is 9 + 4 = 13. Inside the box the result is 0.
float SquaredDistanceToBox(Vec2 localPoint, Vec2 halfSize) {
    const float dx = localPoint.x - std::clamp(localPoint.x, -halfSize.x, halfSize.x);
    const float dy = localPoint.y - std::clamp(localPoint.y, -halfSize.y, halfSize.y);
    return dx * dx + dy * dy;
}

Vec2 AxisU(const PlacedShape& box) {
    return {box.cosAngle, box.sinAngle};
}
Vec2 AxisV(const PlacedShape& box) {
    return {-box.sinAngle, box.cosAngle};
}

// Half the length of the box's shadow on a unit axis.
float Reach(const PlacedShape& box, Vec2 axis) {
    // The absolute values pick the corner furthest along the axis. A box with half sizes (2, 1)
    // turned by 90 degrees reaches 0 + 1 = 1 along x.
    return box.halfSize.x * std::abs(Dot(AxisU(box), axis)) +
           box.halfSize.y * std::abs(Dot(AxisV(box), axis));
}

// Separating axes: two boxes overlap when their shadows overlap by more than zero on each of
// their four edge directions.
bool BoxesOverlap(const PlacedShape& a, const PlacedShape& b) {
    const Vec2 d = b.center - a.center;
    for (const Vec2 axis : {AxisU(a), AxisV(a), AxisU(b), AxisV(b)}) {
        // One axis with a gap settles it. Equality counts as a gap: boxes 2 wide with centres 2
        // apart give 2 >= 1 + 1, so they only touch.
        if (std::abs(Dot(d, axis)) >= Reach(a, axis) + Reach(b, axis)) return false;
    }
    return true;
}

std::optional<float> RayDistanceToCircle(const PlacedShape& circle, Vec2 origin, Vec2 direction,
                                         float maxDistance) {
    // Solves t * t + 2 * b * t + c = 0 for the distance t, which holds only for a unit direction.
    // Starting 5 left of a circle of radius 2 and heading right, c = 21, b = -5, the discriminant
    // is 4 and t = 5 - 2 = 3.
    const Vec2 m = origin - circle.center;
    const float c = Dot(m, m) - circle.radius * circle.radius;
    if (c <= 0.0f) return 0.0f;
    const float b = Dot(m, direction);
    // The start is outside by now, so a ray heading away or square to the centre cannot hit.
    if (b >= 0.0f) return std::nullopt;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    // The smaller root is where the ray enters; it is positive here because c is.
    const float t = -b - std::sqrt(discriminant);
    if (t > maxDistance) return std::nullopt;
    return t;
}

// Slab test in the box's own frame.
std::optional<float> RayDistanceToBox(const PlacedShape& box, Vec2 origin, Vec2 direction,
                                      float maxDistance) {
    const Vec2 o = ToBoxFrame(box, origin);
    const Vec2 d = DirectionToBoxFrame(box, direction);
    // Starting at 0 makes a ray that begins inside the box return 0, and starting `far` at the
    // limit rejects boxes beyond it.
    float near = 0.0f;
    float far = maxDistance;
    const float origins[2] = {o.x, o.y};
    const float directions[2] = {d.x, d.y};
    const float halves[2] = {box.halfSize.x, box.halfSize.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this pair of edges would divide by nearly zero. It misses if it starts
        // outside them; otherwise this axis sets no limit.
        if (std::abs(directions[axis]) < 1e-12f) {
            if (std::abs(origins[axis]) > halves[axis]) return std::nullopt;
            continue;
        }
        float t1 = (-halves[axis] - origins[axis]) / directions[axis];
        float t2 = (halves[axis] - origins[axis]) / directions[axis];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is inside the box only where it is inside both slabs. With half sizes (1, 1), a
        // start at (-5, 0) and direction (1, 0), x gives 4 to 6 and y sets no limit, so the hit is
        // at 4.
        near = std::max(near, t1);
        far = std::min(far, t2);
        if (near > far) return std::nullopt;
    }
    return near;
}

}  // namespace

PlacedShape AlignedBox(Vec2 min, Vec2 max) {
    PlacedShape box;
    box.isCircle = false;
    box.center = (min + max) * 0.5f;
    box.halfSize = (max - min) * 0.5f;
    return box;
}

void Bounds(const PlacedShape& shape, Vec2& min, Vec2& max) {
    // A turned box needs wider bounds than its half sizes: a square with halves of 1 at 45 degrees
    // reaches about 1.414 each way.
    const Vec2 reach = shape.isCircle
                           ? Vec2{shape.radius, shape.radius}
                           : Vec2{Reach(shape, {1.0f, 0.0f}), Reach(shape, {0.0f, 1.0f})};
    min = shape.center - reach;
    max = shape.center + reach;
}

bool ContainsPoint(const PlacedShape& shape, Vec2 point) {
    if (shape.isCircle) {
        const Vec2 d = point - shape.center;
        return Dot(d, d) <= shape.radius * shape.radius;
    }
    const Vec2 local = ToBoxFrame(shape, point);
    return std::abs(local.x) <= shape.halfSize.x && std::abs(local.y) <= shape.halfSize.y;
}

bool OverlapsCircle(const PlacedShape& shape, Vec2 center, float radius) {
    if (shape.isCircle) {
        const Vec2 d = center - shape.center;
        const float reach = shape.radius + radius;
        return Dot(d, d) < reach * reach;
    }
    return SquaredDistanceToBox(ToBoxFrame(shape, center), shape.halfSize) < radius * radius;
}

bool Overlaps(const PlacedShape& a, const PlacedShape& b) {
    // OverlapsCircle takes either kind of shape, so this covers circle against circle as well as
    // circle against box.
    if (a.isCircle) return OverlapsCircle(b, a.center, a.radius);
    if (b.isCircle) return OverlapsCircle(a, b.center, b.radius);
    return BoxesOverlap(a, b);
}

// The direction must have unit length, or the result would not be a distance in world units.
std::optional<float> RayDistance(const PlacedShape& shape, Vec2 origin, Vec2 unitDirection,
                                 float maxDistance) {
    if (shape.isCircle) return RayDistanceToCircle(shape, origin, unitDirection, maxDistance);
    return RayDistanceToBox(shape, origin, unitDirection, maxDistance);
}

}  // namespace platform::physics_detail
