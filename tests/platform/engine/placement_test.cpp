/*
 * Checks that a world placement read before a move is not handed out again after it. A
 * three-entity chain is built and read, then an entity in it is moved or given another parent, and
 * the leaf's world position and scale are compared with values worked out by hand. A second test
 * does the same for a child that joins the chain between two moves of the root.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace platform::enginetest {
namespace {

// World placements are kept once computed; every way of moving an entity or one of its ancestors
// must show in the placements read afterwards, down the whole chain.
class Placement : public EngineTest {
protected:
    struct Chain {
        Entity* root;
        Entity* middle;
        Entity* leaf;
    };
    // root (1,0) > middle (0,2) > leaf (0,0,1), each read once so every placement is kept.
    Chain MakeChain() {
        Chain c{&Make("Root"), nullptr, nullptr};
        c.middle = &Make("Middle", c.root);
        c.leaf = &Make("Leaf", c.middle);
        c.root->Local().position = {1.0f, 0.0f, 0.0f};
        c.middle->Local().position = {0.0f, 2.0f, 0.0f};
        c.leaf->Local().position = {0.0f, 0.0f, 1.0f};
        // Without this reading, the one after the move would be a first computation and right in
        // any case, so a move that failed to reach the descendants would go unnoticed.
        for (Entity* e : {c.root, c.middle, c.leaf}) (void)e->WorldTransform();
        return c;
    }
};

struct Move {
    std::string what;
    std::function<void(Entity& root, Entity& middle, Entity& leaf, Entity& other)> move;
    Vec3 leafPosition;
    Vec3 leafScale;
};

TEST_F(Placement, EveryKindOfMoveShowsInTheDescendantsAlreadyRead) {
    const std::vector<Move> moves = {
        {"the root's local position",
         [](Entity& r, Entity&, Entity&, Entity&) {
             r.Local().position = {5.0f, 0.0f, 0.0f};
         },
         {5.0f, 2.0f, 1.0f},
         {1.0f, 1.0f, 1.0f}},
        {"the middle's world position",
         [](Entity&, Entity& m, Entity&, Entity&) {
             // Given in world space: under a root at x = 1 the middle's local x becomes -2, and
             // the leaf adds its own z of 1.
             m.SetPosition({-1.0f, -1.0f, 0.0f});
         },
         {-1.0f, -1.0f, 1.0f},
         {1.0f, 1.0f, 1.0f}},
        {"the root's scale",
         [](Entity& r, Entity&, Entity&, Entity&) {
             // Scale stretches the offsets below the root, not its own position: the leaf's y is 2
             // * 3 = 6 while x stays 1.
             r.SetLocalScale({2.0f, 3.0f, 1.0f});
         },
         {1.0f, 6.0f, 1.0f},
         {2.0f, 3.0f, 1.0f}},
        {"the root's half turn",
         [](Entity& r, Entity&, Entity&, Entity&) { r.Local().rotation = 180.0f; },
         {1.0f, -2.0f, 1.0f},
         {1.0f, 1.0f, 1.0f}},
        {"the middle moved under another parent",
         [](Entity&, Entity& m, Entity&, Entity& o) { m.SetParent(&o, false); },
         {10.0f, 12.0f, 1.0f},
         {1.0f, 1.0f, 1.0f}},
        {"the middle made a root keeping its place, then the old root moved",
         [](Entity& r, Entity& m, Entity&, Entity&) {
             // Detached at its world place (1,2,0), the middle must no longer follow the old root
             // to x = 50.
             m.SetParent(nullptr, true);
             r.Local().position = {50.0f, 0.0f, 0.0f};
         },
         {1.0f, 2.0f, 1.0f},
         {1.0f, 1.0f, 1.0f}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        const Chain c = MakeChain();
        Entity& other = Make("Other");
        // Moved under this entity, the middle keeps its local (0,2,0), so the leaf's y is 10 + 2 =
        // 12.
        other.Local().position = {10.0f, 10.0f, 0.0f};
        m.move(*c.root, *c.middle, *c.leaf, other);
        const Transform at = c.leaf->WorldTransform();
        EXPECT_NEAR(at.position.x, m.leafPosition.x, 1e-4f);
        EXPECT_NEAR(at.position.y, m.leafPosition.y, 1e-4f);
        EXPECT_NEAR(at.position.z, m.leafPosition.z, 1e-4f);
        EXPECT_NEAR(at.scale.x, m.leafScale.x, 1e-4f);
        EXPECT_NEAR(at.scale.y, m.leafScale.y, 1e-4f);
    }
}

TEST_F(Placement, AChildAddedUnderAMovedParentTakesTheParentsNewPlace) {
    const Chain c = MakeChain();
    c.root->Local().position = {3.0f, 0.0f, 0.0f};
    // Made while the middle was last read before the root moved; with no offset of its own it must
    // show x = 3, not 1.
    Entity& late = Make("Late", c.middle);
    EXPECT_FLOAT_EQ(late.Position().x, 3.0f);
    EXPECT_FLOAT_EQ(late.Position().y, 2.0f);
    c.root->Local().position = {4.0f, 0.0f, 0.0f};
    EXPECT_FLOAT_EQ(late.Position().x, 4.0f);
    EXPECT_FLOAT_EQ(c.leaf->Position().x, 4.0f);
}

}  // namespace
}  // namespace platform::enginetest
