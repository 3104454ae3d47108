/*
 * Checks when the physics world reports that a collider has entered or left a trigger, and what
 * each report names. Parameterised tests let one shape cross another for several pairs of body
 * types, and end a standing overlap by disabling, removing or destroying one side. The remaining
 * tests cover turned boxes, static pairs, long rest, changed radii, sleeping bodies and handlers
 * that change the world. In these tests an Enter appears after a step, while a Leave caused by
 * disabling or removing something is pending at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics_test_support.h"

namespace physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::uint64_t STANDING = 100;
constexpr std::uint64_t MOVING = 200;

struct PassCase {
    std::string name;
    BodyType standingType;
    bool standingIsTrigger;
    BodyType movingType;
    bool movingIsTrigger;
    // False for the pair without a trigger: two solid colliders may overlap without a report.
    bool reports;
};

void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class PassThroughTest : public ::testing::TestWithParam<PassCase> {};

// A body of radius 0.25 crosses a standing circle of radius 1 at 5 units per second, so the
// shapes overlap while |x| < 1.25. Each report must come on the first step that shows the
// change, with both colliders and both owners.
TEST_P(PassThroughTest, ReportsEnterAndLeaveOnTheStepsThatCrossTheEdge) {
    const PassCase& c = GetParam();
    PhysicsWorld world({0.0f, 0.0f});
    const Placed standing =
        PlaceCircle(world, c.standingType, {0.0f, 0.0f}, 1.0f, c.standingIsTrigger, STANDING);
    // Built by hand because PlaceCircle has no parameter for the gravity scale.
    BodyDesc desc;
    desc.type = c.movingType;
    desc.position = {-3.0f, 0.0f};
    desc.gravityScale = 0.0f;
    desc.owner = MOVING;
    const BodyHandle movingBody = world.CreateBody(desc);
    ColliderDesc collider;
    collider.isTrigger = c.movingIsTrigger;
    collider.owner = MOVING;
    const Placed moving{movingBody, world.AddCircle(movingBody, 0.25f, collider), MOVING};
    world.SetLinearVelocity(movingBody, {5.0f, 0.0f});

    // Keeps the moving body's x after the step that gave the report, so the timing can be checked
    // as a position.
    std::vector<std::pair<TriggerEvent, float>> seen;
    // At 0.1 per step, 60 steps carry the body from x -3 to 3, well past both edges of the
    // overlap.
    for (int i = 0; i < 60; ++i) {
        for (const TriggerEvent& e : StepAndDrain(world)) {
            seen.emplace_back(e, world.GetPosition(movingBody).x);
        }
    }

    if (!c.reports) {
        EXPECT_TRUE(seen.empty());
        return;
    }
    ASSERT_EQ(seen.size(), 2u);
    // When both are triggers, the standing one is taken as the trigger and the loop below turns
    // the reports to match.
    const Placed& trigger = c.standingIsTrigger ? standing : moving;
    const Placed& other = c.standingIsTrigger ? moving : standing;
    // Taken by reference so the swap changes the stored reports. Handles and owners must be
    // swapped together, or a report would pair one collider with the other's owner.
    for (auto& [event, x] : seen) {
        // With two triggers either may be named the trigger.
        if (event.trigger == other.collider) {
            std::swap(event.trigger, event.other);
            std::swap(event.triggerOwner, event.otherOwner);
        }
    }
    // The body moves from about -1.3 to -1.2 on step 18, the first position past the edge at
    // -1.25, and from 1.2 to 1.3 on step 43. Each window is one step wide, so a report that came a
    // step late would fall outside it.
    EXPECT_EQ(seen[0].first, Enter(trigger, other));
    EXPECT_GT(seen[0].second, -1.25f);
    EXPECT_LT(seen[0].second, -1.15f);
    EXPECT_EQ(seen[1].first, Leave(trigger, other));
    EXPECT_GE(seen[1].second, 1.25f);
    EXPECT_LT(seen[1].second, 1.35f);
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PassThroughTest,
    ::testing::Values(PassCase{"StaticTriggerKinematicCollider", BodyType::Static, true,
                               BodyType::Kinematic, false, true},
                      PassCase{"StaticColliderKinematicTrigger", BodyType::Static, false,
                               BodyType::Kinematic, true, true},
                      PassCase{"StaticTriggerKinematicTrigger", BodyType::Static, true,
                               BodyType::Kinematic, true, true},
                      PassCase{"KinematicTriggerKinematicCollider", BodyType::Kinematic, true,
                               BodyType::Kinematic, false, true},
                      PassCase{"StaticTriggerDynamicCollider", BodyType::Static, true,
                               BodyType::Dynamic, false, true},
                      PassCase{"DynamicTriggerKinematicCollider", BodyType::Dynamic, true,
                               BodyType::Kinematic, false, true},
                      PassCase{"NoTriggerNoReport", BodyType::Static, false, BodyType::Kinematic,
                               false, false}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

// A standing trigger with one collider resting inside it, for the cases that end the overlap
// by hand.
struct Overlap {
    // The mover spans x 0.25..0.75, fully inside the trigger, so the overlap ends only through
    // what the test does to it.
    explicit Overlap(PhysicsWorld& w)
        : world(w),
          trigger(PlaceCircle(w, BodyType::Static, {0.0f, 0.0f}, 1.0f, true, STANDING)),
          mover(PlaceCircle(w, BodyType::Kinematic, {0.5f, 0.0f}, 0.25f, false, MOVING)) {}

    // Only a reference: the world must outlive this struct.
    PhysicsWorld& world;
    Placed trigger;
    Placed mover;
};

// One way to end the overlap, and the way to undo it if there is one. The callbacks get the
// Overlap, so they can reach the world and both sides.
struct EndCase {
    std::string name;
    std::function<void(Overlap&)> end;
    std::function<void(Overlap&)> restore;  // empty when the end cannot be undone
    // Returns true when the handles are as they should be after the end: both colliders still
    // valid after disabling, the removed ones invalid after removal or destruction.
    std::function<bool(const Overlap&)> handlesStayValid;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlapEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(OverlapEndTest, ReportsOneLeaveAtOnceAndEnterAgainWhenRestored) {
    const EndCase& c = GetParam();
    PhysicsWorld world;
    Overlap o(world);
    // An assertion, since nothing below means anything unless the overlap has been reported first.
    ASSERT_THAT(StepAndDrain(world), ElementsAre(Enter(o.trigger, o.mover)));

    c.end(o);
    // The Leave is pending at once, before any step.
    EXPECT_THAT(Drain(world), ElementsAre(Leave(o.trigger, o.mover)));
    // The steps that follow must not find the lost overlap a second time and repeat the Leave.
    EXPECT_THAT(StepMany(world, 5), IsEmpty());
    EXPECT_TRUE(c.handlesStayValid(o));

    // An empty std::function tests as false, which is how the removal cases stop here.
    if (!c.restore) return;
    c.restore(o);
    // Enabling reports nothing by itself; the Enter comes with the next step, unlike the Leave
    // above.
    EXPECT_THAT(Drain(world), IsEmpty());
    EXPECT_THAT(StepAndDrain(world), ElementsAre(Enter(o.trigger, o.mover)));
    EXPECT_THAT(StepMany(world, 5), IsEmpty());
}

// Used by the disabling cases: a disabled collider, or one on a disabled body, keeps its handle,
// which is what lets the restore callback use it again.
bool AllValid(const Overlap& o) {
    return o.world.IsValid(o.trigger.collider) && o.world.IsValid(o.mover.collider);
}

// The first four cases disable something and can be undone. The last four remove or destroy it and
// pass nullptr for restore.
INSTANTIATE_TEST_SUITE_P(
    Ends, OverlapEndTest,
    ::testing::Values(
        EndCase{"DisableTrigger",
                [](Overlap& o) { o.world.SetColliderEnabled(o.trigger.collider, false); },
                [](Overlap& o) { o.world.SetColliderEnabled(o.trigger.collider, true); }, AllValid},
        EndCase{"DisableMoverCollider",
                [](Overlap& o) { o.world.SetColliderEnabled(o.mover.collider, false); },
                [](Overlap& o) { o.world.SetColliderEnabled(o.mover.collider, true); }, AllValid},
        EndCase{"DisableMoverBody", [](Overlap& o) { o.world.SetEnabled(o.mover.body, false); },
                [](Overlap& o) { o.world.SetEnabled(o.mover.body, true); }, AllValid},
        EndCase{"DisableTriggerBody", [](Overlap& o) { o.world.SetEnabled(o.trigger.body, false); },
                [](Overlap& o) { o.world.SetEnabled(o.trigger.body, true); }, AllValid},
        EndCase{"RemoveTrigger", [](Overlap& o) { o.world.RemoveCollider(o.trigger.collider); },
                nullptr, [](const Overlap& o) { return !o.world.IsValid(o.trigger.collider); }},
        EndCase{"RemoveMoverCollider", [](Overlap& o) { o.world.RemoveCollider(o.mover.collider); },
                nullptr, [](const Overlap& o) { return !o.world.IsValid(o.mover.collider); }},
        EndCase{"DestroyMoverBody", [](Overlap& o) { o.world.DestroyBody(o.mover.body); }, nullptr,
                [](const Overlap& o) {
                    // Destroying a body takes its collider along, so both handles must go invalid.
                    return !o.world.IsValid(o.mover.collider) && !o.world.IsValid(o.mover.body);
                }},
        EndCase{"DestroyTriggerBody", [](Overlap& o) { o.world.DestroyBody(o.trigger.body); },
                nullptr, [](const Overlap& o) { return !o.world.IsValid(o.trigger.collider); }}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

// Two triggers make one pair and one report; removing either side ends it.
TEST(TriggerEventsTest, TwoTriggersShareOneReportAndEitherSideEndsIt) {
    // Runs once for each side, because the world may name either collider as the trigger and the
    // Leave must not depend on which of them is removed.
    for (bool removeFirst : {true, false}) {
        PhysicsWorld world;
        const Placed first = PlaceCircle(world, BodyType::Static, {0.0f, 0.0f}, 1.0f, true, 1);
        const Placed second = PlaceCircle(world, BodyType::Kinematic, {0.5f, 0.0f}, 1.0f, true, 2);
        const auto entered = StepAndDrain(world);
        ASSERT_EQ(entered.size(), 1u);
        const TriggerEvent& e = entered[0];
        EXPECT_EQ(e.kind, TriggerEventKind::Enter);
        EXPECT_TRUE((e.trigger == first.collider && e.other == second.collider) ||
                    (e.trigger == second.collider && e.other == first.collider));

        world.RemoveCollider(removeFirst ? first.collider : second.collider);
        // Copied from the Enter with only the kind changed, so the Leave must keep the same
        // collider in the trigger role even if that is the one just removed.
        TriggerEvent left = e;
        left.kind = TriggerEventKind::Leave;
        EXPECT_THAT(Drain(world), ElementsAre(left)) << removeFirst;
        EXPECT_THAT(StepMany(world, 3), IsEmpty());
    }
}

// Turned boxes are tested by their true shape, not by their bounds: the corner of a box turned
// 45 degrees reaches 0.707 from its centre, and a small turned box beside its edge stays out.
TEST(TriggerEventsTest, TurnedBoxesReportByTheirTrueShape) {
    PhysicsWorld world;
    const Placed area =
        PlaceBox(world, BodyType::Static, {0.0f, 0.0f}, {1.0f, 1.0f}, true, 1, 0, 45.0f);
    // Both boxes are turned by 45 degrees, so their sides are parallel. Along the diagonal they
    // meet when the centres are 0.5 + 0.1 = 0.6 apart. At (0.45, 0.45) the distance is 0.636, so
    // they stay apart although their bounds overlap.
    const Placed mover =
        PlaceBox(world, BodyType::Kinematic, {0.45f, 0.45f}, {0.2f, 0.2f}, false, 2, 0, 45.0f);
    EXPECT_THAT(StepAndDrain(world), IsEmpty());
    // The centres are now 0.566 apart, less than 0.6, so the sides overlap.
    world.SetTransform(mover.body, {0.4f, 0.4f}, 45.0f);
    EXPECT_THAT(StepAndDrain(world), ElementsAre(Enter(area, mover)));
    // Along the x axis the corners meet at 0.707 + 0.141 = 0.848. At 0.84 the boxes still overlap
    // and nothing new is reported; at 0.86 they are apart.
    world.SetTransform(mover.body, {0.84f, 0.0f}, 45.0f);
    EXPECT_THAT(StepAndDrain(world), IsEmpty());
    world.SetTransform(mover.body, {0.86f, 0.0f}, 45.0f);
    EXPECT_THAT(StepAndDrain(world), ElementsAre(Leave(area, mover)));
}

TEST(TriggerEventsTest, StaticCollidersNeverReportEvenWhenMovedOntoEachOther) {
    PhysicsWorld world;
    const Placed a = PlaceCircle(world, BodyType::Static, {0.0f, 0.0f}, 1.0f, true, 1);
    const Placed b = PlaceCircle(world, BodyType::Static, {0.5f, 0.0f}, 1.0f, true, 2);
    // A solid static box on top of the two triggers, so a trigger with a collider is covered as
    // well as a trigger with a trigger.
    PlaceBox(world, BodyType::Static, {0.0f, 0.5f}, {1.0f, 1.0f}, false, 3);
    EXPECT_THAT(StepMany(world, 3), IsEmpty());
    // The circles overlap before and after these moves, so this also shows that moving a static
    // body does not make its pairs count.
    world.SetTransform(b.body, {0.0f, 0.0f}, 0.0f);
    world.SetTransform(a.body, {0.1f, 0.0f}, 0.0f);
    EXPECT_THAT(StepMany(world, 3), IsEmpty());
}

// Box2D lets a body that rests for half a second fall asleep and stop updating its contacts;
// ours must still hear a trigger that is moved onto it, and leave when it goes.
TEST(TriggerEventsTest, ABodyRestingForLongStillReportsATriggerMovedOntoIt) {
    PhysicsWorld world;
    const Placed resting = PlaceCircle(world, BodyType::Kinematic, {5.0f, 0.0f}, 0.25f, false, 1);
    const Placed tower = PlaceCircle(world, BodyType::Static, {0.0f, 0.0f}, 1.0f, true, 2);
    // 150 steps are 3 seconds, far longer than the half second after which a resting body may fall
    // asleep.
    EXPECT_THAT(StepMany(world, 150), IsEmpty());

    // The trigger now covers x 4.5..6.5, with the resting body at 5 inside it. Only the static
    // body has moved; the resting one is not touched.
    world.SetTransform(tower.body, {5.5f, 0.0f}, 0.0f);
    EXPECT_THAT(StepAndDrain(world), ElementsAre(Enter(tower, resting)));
    // A second long rest, this time during the overlap: the pair must neither be dropped nor
    // reported again, and the Leave must still come afterwards.
    EXPECT_THAT(StepMany(world, 150), IsEmpty());
    world.SetTransform(tower.body, {0.0f, 0.0f}, 0.0f);
    EXPECT_THAT(StepAndDrain(world), ElementsAre(Leave(tower, resting)));
}

TEST(TriggerEventsTest, GrowingATriggerReportsOnlyTheNewlyCoveredAndShrinkingOnlyTheLost) {
    PhysicsWorld world;
    // The other bodies lie at distances 0.5, 1.5 and 3 from the centre. Radius 1 covers the first,
    // radius 2 the first two, and the last stays outside throughout, so a report that names it
    // would be wrong.
    const Placed tower = PlaceCircle(world, BodyType::Static, {0.0f, 0.0f}, 1.0f, true, 1);
    const Placed inside = PlaceCircle(world, BodyType::Kinematic, {0.5f, 0.0f}, 0.05f, false, 2);
    const Placed near = PlaceCircle(world, BodyType::Kinematic, {0.0f, 1.5f}, 0.05f, false, 3);
    PlaceCircle(world, BodyType::Kinematic, {-3.0f, 0.0f}, 0.05f, false, 4);
    ASSERT_THAT(StepAndDrain(world), ElementsAre(Enter(tower, inside)));

    world.SetCircleRadius(tower.collider, 2.0f);
    EXPECT_FLOAT_EQ(world.GetCircleRadius(tower.collider), 2.0f);
    EXPECT_THAT(StepAndDrain(world), ElementsAre(Enter(tower, near)));
    EXPECT_THAT(StepMany(world, 3), IsEmpty());

    // Setting the radius it already has must not end and restart the overlaps, which would show up
    // as extra reports.
    world.SetCircleRadius(tower.collider, 2.0f);
    EXPECT_THAT(StepMany(world, 3), IsEmpty());

    world.SetCircleRadius(tower.collider, 1.0f);
    EXPECT_THAT(StepAndDrain(world), ElementsAre(Leave(tower, near)));

    // A radius set while disabled takes effect when the trigger is enabled again.
    world.SetColliderEnabled(tower.collider, false);
    // Only the inner body leaves here, because the other one already left when the radius shrank.
    EXPECT_THAT(Drain(world), ElementsAre(Leave(tower, inside)));
    world.SetCircleRadius(tower.collider, 2.0f);
    world.SetColliderEnabled(tower.collider, true);
    const auto events = StepAndDrain(world);
    // Both bodies enter on the same step, and the test does not fix their order.
    EXPECT_THAT(events, ::testing::UnorderedElementsAre(Enter(tower, inside), Enter(tower, near)));
}

TEST(TriggerEventsTest, ASleepingShellKeepsItsPlaceAndKeepsReporting) {
    // Strong gravity, so a shell that was still simulated would soon fall away from its place.
    PhysicsWorld world({0.0f, -39.3f});
    const Placed shell = PlaceCircle(world, BodyType::Dynamic, {0.0f, 0.0f}, 1.0f, true, 1);
    world.SetLinearVelocity(shell.body, {2.0f, 9.0f});
    // Put to sleep after the velocity is set, because Box2D wakes a body that is given a velocity.
    // Neither that velocity nor gravity may move the shell from here on.
    world.Sleep(shell.body);
    const Placed enemy = PlaceCircle(world, BodyType::Kinematic, {-3.0f, 0.0f}, 0.25f, false, 2);
    // The enemy crosses from x -3 to 3 in the 60 steps below and should give one Enter and one
    // Leave, as long as the shell stays at the origin.
    world.SetLinearVelocity(enemy.body, {5.0f, 0.0f});

    const auto events = StepMany(world, 60);
    EXPECT_THAT(events, ElementsAre(Enter(shell, enemy), Leave(shell, enemy)));
    // Compared exactly, with no tolerance: the shell may not drift at all.
    EXPECT_EQ(world.GetPosition(shell.body), (Vec2{0.0f, 0.0f}));
}

// Reports reach the caller only through DrainEvents, after Step has returned, so handlers may
// change the world; what they cause comes in the next drain, after what was already pending.
TEST(TriggerEventsTest, HandlersMayChangeTheWorldWhileWalkingTheReports) {
    PhysicsWorld world;
    const Placed tower = PlaceCircle(world, BodyType::Static, {0.0f, 0.0f}, 1.0f, true, 1);
    // Centres at x 0, 0.2 and 0.4, so all three bodies start inside the trigger.
    for (int i = 0; i < 3; ++i) {
        PlaceCircle(world, BodyType::Kinematic, {0.2f * static_cast<float>(i), 0.0f}, 0.25f, false,
                    10 + static_cast<std::uint64_t>(i));
    }
    std::vector<TriggerEvent> entered;
    world.Step(STEP);
    world.DrainEvents(entered);
    ASSERT_EQ(entered.size(), 3u);
    // The loop walks a vector that the test owns, so the Leaves caused by destroying bodies queue
    // up in the world and do not disturb it. The bodies added at (5, 5) are about 7 units from the
    // trigger and solid, so they add no reports.
    for (const TriggerEvent& e : entered) {
        world.DestroyBody(world.GetBody(e.other));
        PlaceCircle(world, BodyType::Kinematic, {5.0f, 5.0f}, 0.25f, false, 99);
    }

    const Placed late = PlaceCircle(world, BodyType::Kinematic, {-0.5f, 0.0f}, 0.25f, false, 20);
    std::vector<TriggerEvent> events;
    world.Step(STEP);
    world.DrainEvents(events);
    // Three Leaves from the destroyed bodies and one Enter for the late one.
    ASSERT_EQ(events.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].kind, TriggerEventKind::Leave);
        EXPECT_EQ(events[i].trigger, tower.collider);
        // The Leaves come in the order in which the bodies were destroyed, which is the order of
        // the Enter reports.
        EXPECT_EQ(events[i].other, entered[i].other);
        EXPECT_EQ(events[i].otherOwner, entered[i].otherOwner);
        // The collider is already gone when its Leave is read, so a handler has to tell who left
        // by the owner carried in the event.
        EXPECT_FALSE(world.IsValid(events[i].other));
    }
    // Found by the step, so it comes after the Leaves that were pending before it.
    EXPECT_EQ(events[3], Enter(tower, late));
}

}  // namespace
}  // namespace physics_test
