#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <bit>
#include <cstdint>

#include "platform/physics2d/placed_shape.h"

namespace platform::physics_detail {

// The bounds of the enabled colliders, in four of the physics library's trees: triggers apart
// from the rest, and shapes on static bodies (which change only when moved by hand) apart from
// those on moving bodies, so that each search looks only where its answers can be. The trees keep
// fattened bounds: a shape that moves a little is not reinserted, and whoever asks gets every
// shape that may meet the box and tests it exactly.
class ShapeIndex {
public:
    static constexpr std::int32_t NONE = b2_nullNode;

    // Sets of trees, as bits.
    enum Trees : unsigned {
        STATIC_SOLIDS = 1u,
        STATIC_TRIGGERS = 2u,
        MOVING_SOLIDS = 4u,
        MOVING_TRIGGERS = 8u,
        SOLIDS = STATIC_SOLIDS | MOVING_SOLIDS,
        TRIGGERS = STATIC_TRIGGERS | MOVING_TRIGGERS,
        STATICS = STATIC_SOLIDS | STATIC_TRIGGERS,
        MOVINGS = MOVING_SOLIDS | MOVING_TRIGGERS,
        ALL = SOLIDS | TRIGGERS,
    };
    // The one tree for a collider.
    static unsigned TreeFor(bool moving, bool trigger) {
        return (moving ? MOVINGS : STATICS) & (trigger ? TRIGGERS : SOLIDS);
    }

    std::int32_t Insert(std::uint32_t colliderIndex, const PlacedShape& shape, unsigned tree);
    // Reinserts the shape when it has left its fattened bounds, stretching the new ones along
    // its last move; returns whether it did.
    bool Update(std::int32_t proxy, const PlacedShape& shape, unsigned tree, Vec2 moved);
    void Remove(std::int32_t proxy, unsigned tree);
    bool FatBoundsMeet(std::int32_t a, unsigned treeA, std::int32_t b, unsigned treeB) const {
        return b2TestOverlap(Tree(treeA).GetFatAABB(a), Tree(treeB).GetFatAABB(b));
    }

    // Calls visit(colliderIndex) for each shape in `trees` that may meet the box.
    template <class Visit>
    void Query(Vec2 min, Vec2 max, unsigned trees, Visit&& visit) const {
        b2AABB box;
        box.lowerBound.Set(min.x, min.y);
        box.upperBound.Set(max.x, max.y);
        QueryTrees(box, trees, visit);
    }

    // The same for the shapes whose fattened bounds meet those of the given shape, itself
    // included.
    template <class Visit>
    void QueryAround(std::int32_t proxy, unsigned tree, unsigned trees, Visit&& visit) const {
        QueryTrees(Tree(tree).GetFatAABB(proxy), trees, visit);
    }

    // Walks the shapes in `trees` that the ray from `from` to `to` may meet. visit(input,
    // colliderIndex) returns the fraction of the ray still worth searching, as for
    // b2DynamicTree::RayCast.
    template <class Visit>
    void RayCast(Vec2 from, Vec2 to, unsigned trees, Visit&& visit) const {
        b2RayCastInput input;
        input.p1.Set(from.x, from.y);
        input.p2.Set(to.x, to.y);
        input.maxFraction = 1.0f;
        for (unsigned i = 0; i < TREE_COUNT; ++i) {
            if ((trees & (1u << i)) != 0) RayCastTree(forest[i], input, visit);
        }
    }

private:
    static constexpr unsigned TREE_COUNT = 4;

    static std::uint32_t ColliderAt(const b2DynamicTree& tree, std::int32_t proxy) {
        return static_cast<std::uint32_t>(
            reinterpret_cast<std::uintptr_t>(tree.GetUserData(proxy)));
    }

    template <class Visit>
    void QueryTrees(const b2AABB& box, unsigned trees, Visit& visit) const {
        for (unsigned i = 0; i < TREE_COUNT; ++i) {
            if ((trees & (1u << i)) == 0) continue;
            struct Callback {
                const b2DynamicTree& tree;
                Visit& visit;
                bool QueryCallback(std::int32_t proxy) {
                    visit(ColliderAt(tree, proxy));
                    return true;
                }
            } callback{forest[i], visit};
            forest[i].Query(&callback, box);
        }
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

    // `tree` is one bit of Trees.
    b2DynamicTree& Tree(unsigned tree) { return forest[std::countr_zero(tree)]; }
    const b2DynamicTree& Tree(unsigned tree) const { return forest[std::countr_zero(tree)]; }

    std::array<b2DynamicTree, TREE_COUNT> forest;
};

}  // namespace platform::physics_detail
