/*
 * Tests how bodies move and keep their state in PhysicsWorld: falling, being moved by hand,
 * sleeping, being disabled, and handles going stale after destruction. The motion tests set up a
 * body, step the world and compare position and velocity with values worked out by hand. Where
 * they step by STEP, the distances rest on it being 0.02 s: 5 units per second over 50 steps is 5
 * units. Worlds with zero gravity let Dynamic and Kinematic bodies share the same expectations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "physics_test_support.h"

namespace physics_test {
namespace {

constexpr float SHELL_GRAVITY = 39.3f;

// The expected acceleration is written out rather than computed from gravityScale, since a
// Kinematic body with scale 1 still must not fall.
struct FallCase {
    std::string name;
    BodyType type;
    float gravityScale;
    float expectedAcceleration;  // downward, in units per second squared
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FallCase; without it a failing parameter would be printed as raw bytes.
void PrintTo(const FallCase& c, std::ostream* os) {
    *os << c.name;
}

class FallTest : public ::testing::TestWithParam<FallCase> {};

// Stepping integrates velocity before position, so after n steps of dt the drop is
// a (n dt)^2 / 2 plus a dt t / 2; at a small step that extra is within the tolerance.
TEST_P(FallTest, FallsAsUniformAccelerationPredicts) {
    const FallCase& c = GetParam();
    PhysicsWorld world({0.0f, -SHELL_GRAVITY});
    BodyDesc desc;
    desc.type = c.type;
    desc.gravityScale = c.gravityScale;
    const BodyHandle body = world.CreateBody(desc);
    world.SetLinearVelocity(body, {3.0f, 0.0f});

    constexpr float dt = 0.002f;
    constexpr int steps = 250;
    for (int i = 0; i < steps; ++i) world.Step(dt);

    const float t = dt * steps;
    // With t = 0.5 s at full gravity, the ideal drop is 0.5 * 39.3 * 0.25 = 4.9125 and the extra
    // is 0.5 * 39.3 * 0.5 * 0.002 = 0.01965. The added 1e-3 leaves room for rounding, and is the
    // whole tolerance when the expected acceleration is zero.
    const float tolerance = 0.5f * c.expectedAcceleration * t * dt + 1e-3f;
    EXPECT_NEAR(world.GetPosition(body).y, -0.5f * c.expectedAcceleration * t * t, tolerance);
    EXPECT_NEAR(world.GetPosition(body).x, 3.0f * t, 1e-3f);
    EXPECT_NEAR(world.GetLinearVelocity(body).y, -c.expectedAcceleration * t, 1e-2f);
}

// Case names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FallTest,
    ::testing::Values(FallCase{"Dynamic", BodyType::Dynamic, 1.0f, SHELL_GRAVITY},
                      FallCase{"DynamicHalfGravity", BodyType::Dynamic, 0.5f, SHELL_GRAVITY / 2},
                      FallCase{"DynamicNoGravity", BodyType::Dynamic, 0.0f, 0.0f},
                      FallCase{"KinematicIgnoresGravity", BodyType::Kinematic, 1.0f, 0.0f}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

TEST(BodiesTest, SetTransformMovesAtOnceAndKeepsTheVelocity) {
    for (BodyType type : {BodyType::Kinematic, BodyType::Dynamic}) {
        PhysicsWorld world({0.0f, 0.0f});
        BodyDesc desc;
        desc.type = type;
        const BodyHandle body = world.CreateBody(desc);
        world.SetLinearVelocity(body, {1.0f, 0.0f});
        // The angle must not turn the velocity: after the step the body has moved 1 * 0.1 along x
        // from 5, and not at all along y.
        world.SetTransform(body, {5.0f, 5.0f}, 30.0f);
        EXPECT_EQ(world.GetPosition(body), (Vec2{5.0f, 5.0f}));
        EXPECT_EQ(world.GetLinearVelocity(body), (Vec2{1.0f, 0.0f}));
        world.Step(0.1f);
        EXPECT_NEAR(world.GetPosition(body).x, 5.1f, 1e-5f);
        EXPECT_NEAR(world.GetPosition(body).y, 5.0f, 1e-5f);
    }
}

TEST(BodiesTest, StaticBodiesIgnoreVelocityAndGravity) {
    PhysicsWorld world({0.0f, -SHELL_GRAVITY});
    // The type is left at BodyDesc's default, which this test takes to be Static. The velocity set
    // below is not merely unused but dropped: it reads back as zero.
    BodyDesc desc;
    desc.position = {1.0f, 2.0f};
    const BodyHandle body = world.CreateBody(desc);
    world.SetLinearVelocity(body, {4.0f, 4.0f});
    world.Step(STEP);
    EXPECT_EQ(world.GetPosition(body), (Vec2{1.0f, 2.0f}));
    EXPECT_EQ(world.GetLinearVelocity(body), (Vec2{}));
}

// Obstacles are found by queries and never push: walkers and shells keep their course.
TEST(BodiesTest, NothingPushesAnythingAside) {
    PhysicsWorld world({0.0f, 0.0f});
    PlaceBox(world, BodyType::Static, {0.0f, 0.0f}, {1.0f, 1.0f}, false, 1);
    PlaceCircle(world, BodyType::Static, {1.0f, 0.0f}, 0.5f, false, 2);
    // Walker and crossing run at each other along y = 0 and through both static shapes; each still
    // covers 5 units, and the walker's unchanged y rules out a sideways push.
    const Placed walker = PlaceCircle(world, BodyType::Kinematic, {-2.0f, 0.0f}, 0.3f, false, 3);
    const Placed shell = PlaceCircle(world, BodyType::Dynamic, {-2.0f, 0.1f}, 0.3f, true, 4);
    const Placed crossing = PlaceCircle(world, BodyType::Kinematic, {2.0f, 0.0f}, 0.3f, false, 5);
    world.SetLinearVelocity(walker.body, {5.0f, 0.0f});
    world.SetLinearVelocity(shell.body, {5.0f, 0.0f});
    world.SetLinearVelocity(crossing.body, {-5.0f, 0.0f});
    for (int i = 0; i < 50; ++i) world.Step(STEP);
    EXPECT_NEAR(world.GetPosition(walker.body).x, 3.0f, 1e-4f);
    EXPECT_NEAR(world.GetPosition(shell.body).x, 3.0f, 1e-4f);
    EXPECT_NEAR(world.GetPosition(crossing.body).x, -3.0f, 1e-4f);
    EXPECT_EQ(world.GetLinearVelocity(walker.body), (Vec2{5.0f, 0.0f}));
    EXPECT_NEAR(world.GetPosition(walker.body).y, 0.0f, 1e-6f);
}

TEST(BodiesTest, SleepHoldsTheBodyAndWakeUpGivesBackItsVelocity) {
    PhysicsWorld world({0.0f, -SHELL_GRAVITY});
    BodyDesc desc;
    desc.type = BodyType::Dynamic;
    const BodyHandle body = world.CreateBody(desc);
    world.SetLinearVelocity(body, {3.0f, 9.0f});
    world.Step(STEP);
    const Vec2 heldAt = world.GetPosition(body);
    const Vec2 flying = world.GetLinearVelocity(body);

    world.Sleep(body);
    EXPECT_FALSE(world.IsAwake(body));
    for (int i = 0; i < 10; ++i) world.Step(STEP);
    EXPECT_EQ(world.GetPosition(body), heldAt);
    EXPECT_EQ(world.GetLinearVelocity(body), (Vec2{}));

    world.WakeUp(body);
    EXPECT_TRUE(world.IsAwake(body));
    EXPECT_EQ(world.GetLinearVelocity(body), flying);
    world.Step(STEP);
    EXPECT_LT(world.GetLinearVelocity(body).y, flying.y);  // gravity acts again

    world.Sleep(body);
    // A velocity set during sleep is stored for later: it reads as zero until WakeUp, then
    // replaces the one held before.
    world.SetLinearVelocity(body, {-1.0f, 0.0f});
    EXPECT_EQ(world.GetLinearVelocity(body), (Vec2{}));
    world.WakeUp(body);
    EXPECT_EQ(world.GetLinearVelocity(body), (Vec2{-1.0f, 0.0f}));
}

TEST(BodiesTest, ADisabledBodyStandsStillAndResumesWithItsVelocity) {
    PhysicsWorld world({0.0f, 0.0f});
    BodyDesc desc;
    desc.type = BodyType::Kinematic;
    const BodyHandle body = world.CreateBody(desc);
    world.SetLinearVelocity(body, {2.0f, 0.0f});
    world.SetEnabled(body, false);
    EXPECT_FALSE(world.IsEnabled(body));
    for (int i = 0; i < 10; ++i) world.Step(STEP);
    EXPECT_EQ(world.GetPosition(body), (Vec2{}));
    world.SetEnabled(body, true);
    for (int i = 0; i < 10; ++i) world.Step(STEP);
    // Only the ten enabled steps count: 2 * 10 * 0.02 = 0.4. Had time run on while the body was
    // disabled, it would be at 0.8.
    EXPECT_NEAR(world.GetPosition(body).x, 0.4f, 1e-5f);
}

TEST(BodiesTest, StaleHandlesReadAsInvalidAndDoNothing) {
    PhysicsWorld world({0.0f, 0.0f});
    EXPECT_FALSE(world.IsValid(BodyHandle{}));
    EXPECT_FALSE(world.IsValid(ColliderHandle{}));
    EXPECT_FALSE(world.IsValid(BodyHandle{7, 1}));

    const Placed first = PlaceCircle(world, BodyType::Kinematic, {1.0f, 1.0f}, 0.5f, true, 1);
    EXPECT_EQ(world.GetBody(first.collider), first.body);
    EXPECT_EQ(world.GetOwner(first.collider), 1u);
    EXPECT_EQ(world.GetOwner(first.body), 1u);
    world.DestroyBody(first.body);
    EXPECT_FALSE(world.IsValid(first.body));
    EXPECT_FALSE(world.IsValid(first.collider));

    // The slots are reused under new generations; the old handles still name nothing.
    const Placed second = PlaceCircle(world, BodyType::Kinematic, {2.0f, 2.0f}, 0.5f, true, 2);
    // The calls below prove something only if the new body sits in the old slot, where a check of
    // the index alone would let the stale handle reach it.
    EXPECT_EQ(second.body.index, first.body.index);
    EXPECT_NE(second.body, first.body);
    EXPECT_FALSE(world.IsValid(first.body));
    EXPECT_FALSE(world.IsValid(first.collider));

    // The values differ from what the second body holds, so a write through an old handle would
    // show in the checks; reads through one give zero or a default handle.
    world.SetTransform(first.body, {9.0f, 9.0f}, 0.0f);
    world.SetLinearVelocity(first.body, {9.0f, 9.0f});
    world.SetColliderEnabled(first.collider, false);
    world.SetCircleRadius(first.collider, 4.0f);
    world.RemoveCollider(first.collider);
    world.DestroyBody(first.body);
    EXPECT_EQ(world.GetPosition(second.body), (Vec2{2.0f, 2.0f}));
    EXPECT_EQ(world.GetLinearVelocity(second.body), (Vec2{}));
    EXPECT_TRUE(world.IsColliderEnabled(second.collider));
    EXPECT_FLOAT_EQ(world.GetCircleRadius(second.collider), 0.5f);
    EXPECT_EQ(world.GetPosition(first.body), (Vec2{}));
    EXPECT_EQ(world.GetOwner(first.collider), 0u);
    EXPECT_EQ(world.GetBody(first.collider), BodyHandle{});
}

TEST(BodiesTest, BadColliderDescriptionsGiveAnInvalidHandle) {
    PhysicsWorld world;
    const BodyHandle body = world.CreateBody({});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Ordered comparisons with NaN are false, so a test such as radius <= 0 would not catch it,
    // and infinity is positive; both need their own refusal.
    for (float radius : {0.0f, -1.0f, nan, inf}) {
        EXPECT_FALSE(world.IsValid(world.AddCircle(body, radius, {}))) << radius;
    }
    for (Vec2 size : {Vec2{0.0f, 1.0f}, Vec2{1.0f, -1.0f}, Vec2{nan, 1.0f}}) {
        EXPECT_FALSE(world.IsValid(world.AddBox(body, size, {}))) << size.x << "," << size.y;
    }
    // Valid layers run from 0 to LAYER_COUNT - 1; these are the first values outside at each end.
    for (int layer : {-1, LAYER_COUNT}) {
        ColliderDesc desc;
        desc.layer = layer;
        EXPECT_FALSE(world.IsValid(world.AddCircle(body, 1.0f, desc))) << layer;
    }
    EXPECT_FALSE(world.IsValid(world.AddCircle(BodyHandle{}, 1.0f, {})));
    const ColliderHandle box = world.AddBox(body, {1.0f, 1.0f}, {});
    world.SetCircleRadius(box, 3.0f);  // not a circle: ignored
    EXPECT_FLOAT_EQ(world.GetCircleRadius(box), 0.0f);
    const ColliderHandle circle = world.AddCircle(body, 1.0f, {});
    // A bad radius for an existing circle leaves the old one in place.
    world.SetCircleRadius(circle, -2.0f);
    EXPECT_FLOAT_EQ(world.GetCircleRadius(circle), 1.0f);
}

}  // namespace
}  // namespace physics_test
