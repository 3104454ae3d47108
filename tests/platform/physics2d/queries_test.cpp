/*
 * Checks the overlap and raycast queries of the physics world against one fixed scene of four
 * colliders, each with its own layer and owner. The fixture places the scene and keeps one result
 * buffer, and most tests run a table of cases through a query and compare the owners found. No
 * test here steps the world, so queries must see shapes as soon as they are placed, moved or
 * switched on and off.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "physics_test_support.h"

namespace physics_test {
namespace {

constexpr std::uint64_t RANGE = 1;    // trigger circle r 1 at (0, 0), layer 1
constexpr std::uint64_t SPOT = 2;     // box 2 x 1 centred at (3, 0): x 2..4, y -0.5..0.5, layer 2
constexpr std::uint64_t WALKER = 3;   // circle r 0.5 at (0, 3) on a moving body, layer 3
constexpr std::uint64_t DIAMOND = 4;  // box 1 x 1 at (6, 0) turned 45 degrees, layer 4

// The default filter has to let through every layer, triggers included: the tables expect it to
// find RANGE as well as the solid shapes.
constexpr QueryFilter ALL{};
// The second field says whether triggers count; with false, RANGE drops out of the results.
constexpr QueryFilter SOLID{ALL_LAYERS, false};

// Takes a layer number and not a mask. To select several layers, the cases combine LayerBit values
// themselves.
QueryFilter Layer(int layer) {
    return {LayerBit(layer), true};
}

class QueriesTest : public ::testing::Test {
protected:
    QueriesTest() {
        range = PlaceCircle(world, BodyType::Static, {0.0f, 0.0f}, 1.0f, true, RANGE, 1);
        spot = PlaceBox(world, BodyType::Static, {3.0f, 0.0f}, {2.0f, 1.0f}, false, SPOT, 2);
        walker = PlaceCircle(world, BodyType::Kinematic, {0.0f, 3.0f}, 0.5f, false, WALKER, 3);
        diamond =
            PlaceBox(world, BodyType::Static, {6.0f, 0.0f}, {1.0f, 1.0f}, false, DIAMOND, 4, 45.0f);
        // Room for more hits than the scene has colliders, so no query needs to grow the buffer.
        // QueriesReuseTheCallersBuffer depends on this.
        hits.reserve(8);
    }

    // Collects owners into a set, so the order of the hits does not matter and a collider listed
    // twice would not show. On the way it checks that the owner stored in a hit agrees with the
    // one the world gives for its collider.
    std::set<std::uint64_t> HitOwners() const {
        std::set<std::uint64_t> owners;
        for (const ColliderHit& hit : hits) {
            EXPECT_EQ(world.GetOwner(hit.collider), hit.owner);
            owners.insert(hit.owner);
        }
        return owners;
    }

    PhysicsWorld world{{0.0f, 0.0f}};
    Placed range, spot, walker, diamond;
    std::vector<ColliderHit> hits;
};

using Owners = std::set<std::uint64_t>;

TEST_F(QueriesTest, OverlapCircle) {
    struct Case {
        Vec2 center;
        float radius;
        QueryFilter filter;
        Owners expected;
    };
    // The third case reaches x 0.9..2.1 and so enters both the circle, which ends at 1, and the
    // box, which starts at 2. The fifth reaches only 1.95 and misses the box. In the last case the
    // circle ends exactly at x 2, and touching does not count as overlap.
    const Case cases[] = {
        {{0.0f, 0.0f}, 0.1f, ALL, {RANGE}},
        {{0.0f, 0.0f}, 0.1f, SOLID, {}},
        {{1.5f, 0.0f}, 0.6f, ALL, {RANGE, SPOT}},
        {{1.5f, 0.0f}, 0.6f, Layer(2), {SPOT}},
        {{1.4f, 0.0f}, 0.55f, ALL, {RANGE}},
        {{0.0f, 2.0f}, 1.1f, ALL, {RANGE, WALKER}},
        {{0.0f, 2.0f}, 1.1f, {LayerBit(1) | LayerBit(2), true}, {RANGE}},
        {{6.8f, 0.0f}, 0.1f, ALL, {DIAMOND}},  // the turned corner reaches x 6.707
        {{6.85f, 0.0f}, 0.1f, ALL, {}},
        {{1.0f, 0.0f}, 1.0f, ALL, {RANGE}},  // only touches the box's edge
    };
    for (const Case& c : cases) {
        world.OverlapCircle(c.center, c.radius, c.filter, hits);
        EXPECT_EQ(HitOwners(), c.expected) << c.center.x << "," << c.center.y << " r " << c.radius;
    }
}

TEST_F(QueriesTest, OverlapPoint) {
    struct Case {
        Vec2 point;
        QueryFilter filter;
        Owners expected;
    };
    // A point on an edge does count, unlike a circle that only touches one. The turned box covers
    // points whose x and y offsets from (6, 0) add up to at most 0.707: (6.6, 0) gives 0.6 and is
    // inside, (6.4, 0.4) gives 0.8 and is outside.
    const Case cases[] = {
        {{0.99f, 0.0f}, ALL, {RANGE}},
        {{0.99f, 0.0f}, SOLID, {}},
        {{1.01f, 0.0f}, ALL, {}},
        {{2.0f, 0.0f}, ALL, {SPOT}},  // on the edge
        {{3.0f, 0.6f}, ALL, {}},
        {{6.6f, 0.0f}, ALL, {DIAMOND}},  // only the turned box reaches here
        {{6.4f, 0.4f}, ALL, {}},         // only the unturned box would cover this
        {{0.0f, 3.2f}, Layer(3), {WALKER}},
        {{0.0f, 3.2f}, Layer(1), {}},
    };
    for (const Case& c : cases) {
        world.OverlapPoint(c.point, c.filter, hits);
        EXPECT_EQ(HitOwners(), c.expected) << c.point.x << "," << c.point.y;
    }
}

// The path grid asks which cells obstacles cover; a shape whose edge lies on a cell's edge
// does not cover the cell.
TEST_F(QueriesTest, OverlapBox) {
    struct Case {
        Vec2 min;
        Vec2 max;
        QueryFilter filter;
        Owners expected;
    };
    // The two small boxes beside the diamond differ only in their near corner. Offsets 0.36 + 0.36
    // = 0.72 stay outside its edge at 0.707, while 0.3 + 0.3 = 0.6 cross it. Both lie within the
    // diamond's bounds, so a test on bounds alone would fail the first.
    const Case cases[] = {
        {{1.0f, -0.5f}, {2.0f, 0.5f}, ALL, {}},  // touches the circle and the box only
        {{1.9f, 0.0f}, {2.1f, 0.2f}, ALL, {SPOT}},
        {{0.5f, 0.0f}, {1.5f, 1.0f}, ALL, {RANGE}},
        {{0.5f, 0.0f}, {1.5f, 1.0f}, SOLID, {}},
        {{6.5f, -0.25f}, {7.0f, 0.25f}, ALL, {DIAMOND}},
        {{6.36f, 0.36f}, {6.5f, 0.5f}, ALL, {}},  // beside the turned box's edge
        {{6.3f, 0.3f}, {6.5f, 0.5f}, ALL, {DIAMOND}},
        {{-10.0f, -10.0f}, {10.0f, 10.0f}, ALL, {RANGE, SPOT, WALKER, DIAMOND}},
        {{-10.0f, -10.0f}, {10.0f, 10.0f}, {LayerBit(2) | LayerBit(4), true}, {SPOT, DIAMOND}},
    };
    for (const Case& c : cases) {
        world.OverlapBox(c.min, c.max, c.filter, hits);
        EXPECT_EQ(HitOwners(), c.expected)
            << c.min.x << "," << c.min.y << " .. " << c.max.x << "," << c.max.y;
    }
}

TEST_F(QueriesTest, QueriesSkipDisabledCollidersAndBodiesAndFollowMovedOnes) {
    world.SetColliderEnabled(range.collider, false);
    world.OverlapPoint({0.0f, 0.0f}, ALL, hits);
    EXPECT_EQ(HitOwners(), Owners{});
    world.SetColliderEnabled(range.collider, true);
    world.OverlapPoint({0.0f, 0.0f}, ALL, hits);
    EXPECT_EQ(HitOwners(), Owners{RANGE});

    world.SetEnabled(walker.body, false);
    // The buffer still holds RANGE from the query before, so the empty result also shows that a
    // query replaces old hits instead of adding to them.
    world.OverlapPoint({0.0f, 3.0f}, ALL, hits);
    EXPECT_EQ(HitOwners(), Owners{});
    world.SetEnabled(walker.body, true);
    // The new position is queried without a step in between.
    world.SetTransform(walker.body, {-5.0f, -5.0f}, 0.0f);
    world.OverlapPoint({-5.0f, -5.0f}, ALL, hits);
    EXPECT_EQ(HitOwners(), Owners{WALKER});
}

TEST_F(QueriesTest, QueriesReuseTheCallersBuffer) {
    const ColliderHit* buffer = hits.data();
    // Finds all four colliders, the fullest result of the three queries. The last one finds a
    // single hit, so the final size shows that earlier results are gone, and the unchanged address
    // shows that the vector was neither reallocated nor exchanged.
    world.OverlapBox({-10.0f, -10.0f}, {10.0f, 10.0f}, ALL, hits);
    world.OverlapCircle({0.0f, 0.0f}, 5.0f, ALL, hits);
    world.OverlapPoint({0.0f, 0.0f}, ALL, hits);
    EXPECT_EQ(hits.data(), buffer);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(QueriesTest, RaycastTakesTheNearestHitOnTheMask) {
    struct Case {
        std::string name;
        Vec2 origin;
        Vec2 direction;
        float maxDistance;
        QueryFilter filter;
        // Zero is free to mean no hit because the owners in the scene start at 1.
        std::uint64_t expectedOwner;  // 0: no hit
        float expectedDistance;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The x of the diamond's left corner: half the diagonal of a unit square is sqrt(0.5), so
    // about 5.293.
    const float diamondReach = 6.0f - std::sqrt(0.5f);
    // Distances are in world units whatever the length of the direction: the walker's lower edge
    // is 2.5 away although the direction is (0, 10). A ray that starts inside a shape hits it at
    // distance 0, unless the filter leaves that shape out. A zero direction gives no hit.
    const Case cases[] = {
        {"nearest is the trigger", {-5.0f, 0.0f}, {1.0f, 0.0f}, inf, ALL, RANGE, 4.0f},
        {"triggers left out", {-5.0f, 0.0f}, {1.0f, 0.0f}, inf, SOLID, SPOT, 7.0f},
        {"one layer", {-5.0f, 0.0f}, {1.0f, 0.0f}, inf, Layer(4), DIAMOND, diamondReach + 5.0f},
        {"starts inside", {0.0f, 0.0f}, {1.0f, 0.0f}, inf, ALL, RANGE, 0.0f},
        {"starts inside, left out", {0.0f, 0.0f}, {1.0f, 0.0f}, inf, SOLID, SPOT, 2.0f},
        {"up to the walker", {0.0f, 0.0f}, {0.0f, 10.0f}, inf, Layer(3), WALKER, 2.5f},
        {"too short", {0.0f, 0.0f}, {0.0f, 1.0f}, 2.4f, Layer(3), 0, 0.0f},
        {"just long enough", {-5.0f, 0.0f}, {1.0f, 0.0f}, 7.1f, Layer(2), SPOT, 7.0f},
        {"passes by", {-5.0f, 5.0f}, {1.0f, 0.0f}, inf, ALL, 0, 0.0f},
        {"up into the turned corner",
         {6.0f, -5.0f},
         {0.0f, 1.0f},
         inf,
         ALL,
         DIAMOND,
         5.0f - std::sqrt(0.5f)},
        {"zero direction", {-5.0f, 0.0f}, {0.0f, 0.0f}, inf, ALL, 0, 0.0f},
    };
    for (const Case& c : cases) {
        const auto hit = world.Raycast(c.origin, c.direction, c.maxDistance, c.filter);
        // Leaving here also keeps the zero direction away from the division by its length below.
        if (c.expectedOwner == 0) {
            EXPECT_FALSE(hit.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << c.name;
        EXPECT_EQ(hit->owner, c.expectedOwner) << c.name;
        EXPECT_EQ(world.GetOwner(hit->collider), c.expectedOwner) << c.name;
        EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-4f) << c.name;
        const float length = c.direction.Length();
        // The direction need not be a unit vector, so it is scaled by distance over length: (0,
        // 10) with 2.5 / 10 gives the point (0, 2.5).
        const Vec2 expectedPoint = c.origin + c.direction * (c.expectedDistance / length);
        EXPECT_NEAR(hit->point.x, expectedPoint.x, 1e-4f) << c.name;
        EXPECT_NEAR(hit->point.y, expectedPoint.y, 1e-4f) << c.name;
    }
}

}  // namespace
}  // namespace physics_test
