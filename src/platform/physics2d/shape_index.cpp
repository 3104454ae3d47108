#include "platform/physics2d/shape_index.h"

namespace platform::physics_detail {

namespace {

// A reinserted shape's bounds reach this many of its last moves ahead (beyond the tree's own
// margin, b2_aabbExtension), so a walker keeping its course is reinserted only every so often.
constexpr float LOOK_AHEAD_MOVES = 12.0f;
// A longer move is a jump, not a course to foresee.
constexpr float LONGEST_FORESEEN_MOVE = 0.5f;

b2AABB TightBounds(const PlacedShape& shape) {
    Vec2 min;
    Vec2 max;
    Bounds(shape, min, max);
    b2AABB box;
    box.lowerBound.Set(min.x, min.y);
    box.upperBound.Set(max.x, max.y);
    return box;
}

void* AsUserData(std::uint32_t colliderIndex) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(colliderIndex));
}

}  // namespace

std::int32_t ShapeIndex::Insert(std::uint32_t colliderIndex, const PlacedShape& shape,
                                unsigned tree) {
    return Tree(tree).CreateProxy(TightBounds(shape), AsUserData(colliderIndex));
}

bool ShapeIndex::Update(std::int32_t proxy, const PlacedShape& shape, unsigned tree, Vec2 moved) {
    b2DynamicTree& t = Tree(tree);
    const b2AABB tight = TightBounds(shape);
    if (t.GetFatAABB(proxy).Contains(tight)) return false;
    const bool jumped = moved.Length() > LONGEST_FORESEEN_MOVE;
    const Vec2 ahead = jumped ? Vec2{} : moved * (LOOK_AHEAD_MOVES / b2_aabbMultiplier);
    // The stored bounds do not hold the new ones, so the tree reinserts the proxy, under the
    // same id, with bounds stretched by its multiplier times `ahead`.
    t.MoveProxy(proxy, tight, b2Vec2(ahead.x, ahead.y));
    return true;
}

void ShapeIndex::Remove(std::int32_t proxy, unsigned tree) {
    Tree(tree).DestroyProxy(proxy);
}

}  // namespace platform::physics_detail
