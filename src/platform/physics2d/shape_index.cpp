#include "platform/physics2d/shape_index.h"

namespace platform::physics_detail {

namespace {

// Added to a shape's bounds on insertion, beyond the tree's own margin (b2_aabbExtension), so a
// walker crossing the field at a few units per second is reinserted only every several steps.
constexpr float FAT_MARGIN = 0.15f;

b2AABB TightBounds(const PlacedShape& shape) {
    Vec2 min;
    Vec2 max;
    Bounds(shape, min, max);
    b2AABB box;
    box.lowerBound.Set(min.x, min.y);
    box.upperBound.Set(max.x, max.y);
    return box;
}

b2AABB Fattened(b2AABB box) {
    const b2Vec2 margin(FAT_MARGIN, FAT_MARGIN);
    box.lowerBound -= margin;
    box.upperBound += margin;
    return box;
}

void* AsUserData(std::uint32_t colliderIndex) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(colliderIndex));
}

}  // namespace

std::int32_t ShapeIndex::Insert(std::uint32_t colliderIndex, const PlacedShape& shape,
                                bool moving) {
    return TreeFor(moving).CreateProxy(Fattened(TightBounds(shape)), AsUserData(colliderIndex));
}

void ShapeIndex::Update(std::int32_t proxy, const PlacedShape& shape, bool moving) {
    b2DynamicTree& tree = TreeFor(moving);
    const b2AABB tight = TightBounds(shape);
    if (tree.GetFatAABB(proxy).Contains(tight)) return;
    // The stored bounds do not hold the tight ones, so they cannot hold the fattened ones
    // either, and the tree reinserts the proxy under the same id.
    tree.MoveProxy(proxy, Fattened(tight), b2Vec2_zero);
}

void ShapeIndex::Remove(std::int32_t proxy, bool moving) {
    TreeFor(moving).DestroyProxy(proxy);
}

}  // namespace platform::physics_detail
