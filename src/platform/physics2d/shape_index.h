#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <cstdint>

#include "platform/physics2d/placed_shape.h"

namespace platform::physics_detail {

// The bounds of the enabled colliders, in two of the physics library's trees: one for colliders
// on static bodies, which change only when moved by hand, and one for those on moving bodies.
// The trees keep fattened bounds, so a shape that moves a little is not reinserted; whoever
// asks gets every shape that may meet the box and tests it exactly.
class ShapeIndex {
public:
    static constexpr std::int32_t NONE = b2_nullNode;

    std::int32_t Insert(std::uint32_t colliderIndex, const PlacedShape& shape, bool moving);
    // Reinserts the shape when it has left its fattened bounds.
    void Update(std::int32_t proxy, const PlacedShape& shape, bool moving);
    void Remove(std::int32_t proxy, bool moving);

    // Calls visit(colliderIndex) for each shape that may meet the box; shapes on static bodies
    // only when `withStatic`.
    template <class Visit>
    void Query(Vec2 min, Vec2 max, bool withStatic, Visit&& visit) const {
        b2AABB box;
        box.lowerBound.Set(min.x, min.y);
        box.upperBound.Set(max.x, max.y);
        if (withStatic) QueryTree(staticTree, box, visit);
        QueryTree(movingTree, box, visit);
    }

    // Walks the shapes that the ray from `from` to `to` may meet. visit(input, colliderIndex)
    // returns the fraction of the ray still worth searching, as for b2DynamicTree::RayCast.
    template <class Visit>
    void RayCast(Vec2 from, Vec2 to, Visit&& visit) const {
        b2RayCastInput input;
        input.p1.Set(from.x, from.y);
        input.p2.Set(to.x, to.y);
        input.maxFraction = 1.0f;
        RayCastTree(staticTree, input, visit);
        RayCastTree(movingTree, input, visit);
    }

private:
    static std::uint32_t ColliderAt(const b2DynamicTree& tree, std::int32_t proxy) {
        return static_cast<std::uint32_t>(
            reinterpret_cast<std::uintptr_t>(tree.GetUserData(proxy)));
    }

    template <class Visit>
    static void QueryTree(const b2DynamicTree& tree, const b2AABB& box, Visit& visit) {
        struct Callback {
            const b2DynamicTree& tree;
            Visit& visit;
            bool QueryCallback(std::int32_t proxy) {
                visit(ColliderAt(tree, proxy));
                return true;
            }
        } callback{tree, visit};
        tree.Query(&callback, box);
    }

    // Shortens `input` to the nearest fraction found, so the next tree searches less.
    template <class Visit>
    static void RayCastTree(const b2DynamicTree& tree, b2RayCastInput& input, Visit& visit) {
        struct Callback {
            const b2DynamicTree& tree;
            Visit& visit;
            float reach;
            float RayCastCallback(const b2RayCastInput& part, std::int32_t proxy) {
                const float fraction = visit(part, ColliderAt(tree, proxy));
                if (fraction < reach) reach = fraction;
                return fraction;
            }
        } callback{tree, visit, input.maxFraction};
        if (!(input.maxFraction > 0.0f)) return;
        tree.RayCast(&callback, input);
        input.maxFraction = callback.reach;
    }

    b2DynamicTree& TreeFor(bool moving) { return moving ? movingTree : staticTree; }

    b2DynamicTree staticTree;
    b2DynamicTree movingTree;
};

}  // namespace platform::physics_detail
