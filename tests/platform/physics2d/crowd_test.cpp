/*
 * Runs a random crowd of bodies and checks that the world's trigger events agree with its own
 * overlap queries. Crowd creates the bodies and records their colliders as members; its Step may
 * change something by hand and then steps the world, and Expected works out the overlapping pairs
 * from queries. The test applies each step's events to a running set of pairs and compares the two
 * sets. One seeded generator makes every random choice, so a failing seed and step can be run
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "physics_test_support.h"

namespace physics_test {
namespace {

// A collider of the crowd, as the test placed it.
struct Member {
    BodyHandle body;
    ColliderHandle collider;
    BodyType type = BodyType::Static;
    bool isTrigger = false;
    bool isCircle = true;
    // For a circle, x is the radius it was made with and y is unused. The radius may change later,
    // so the world's value is the one to read.
    Vec2 size;  // box
};

using Key = std::pair<std::uint32_t, std::uint32_t>;  // index and generation
using Pair = std::pair<Key, Key>;                     // the lower key first

// The generation is part of the key so that a collider made in a freed slot does not count as the
// one before.
Key KeyOf(ColliderHandle h) {
    return {h.index, h.generation};
}

Pair PairOf(ColliderHandle a, ColliderHandle b) {
    // minmax returns references to the two temporary keys; the conversion to Pair copies them
    // before they die, which an auto variable would not. Ordering makes {7, 1} with {3, 2} the
    // same pair from either side.
    return std::minmax(KeyOf(a), KeyOf(b));
}

class Crowd {
public:
    explicit Crowd(std::uint32_t seed) : random(seed) {
        for (int i = 0; i < 8; ++i) {
            const Vec2 at{-6.0f + 4.0f * static_cast<float>(i % 4), i < 4 ? -2.0f : 2.0f};
            if (i % 3 == 2) {
                Add(BodyType::Static, at, true, false, {2.0f, 1.5f});
            } else {
                Add(BodyType::Static, at, true, true, {1.0f + 0.25f * static_cast<float>(i), 0});
            }
        }
        Add(BodyType::Static, {0.0f, 0.0f}, false, false, {1.0f, 3.0f});
        for (int i = 0; i < 40; ++i) {
            const BodyType type = i % 8 == 0 ? BodyType::Dynamic : BodyType::Kinematic;
            const BodyHandle body = Add(type, RandomSpot(), i % 5 == 0, true, {0.3f, 0}).body;
            // Six walkers carry a second collider, a wider trigger around the first. The two
            // overlap, yet must not be reported as a pair because they share a body.
            if (i % 7 == 0) AddTo(body, type, true, true, {1.2f, 0});
            walkers.push_back(body);
            world.SetLinearVelocity(body, RandomVelocity());
        }
    }

    // One step with a few changes by hand before it, as a game makes them.
    void Step() {
        std::uniform_int_distribution<int> pick(0, 9);
        for (BodyHandle body : walkers) {
            const Vec2 at = world.GetPosition(body);
            // Fresh spots lie within 7.5 by 4.5, inside these limits, so the crowd stays near the
            // triggers.
            if (std::abs(at.x) > 8.0f || std::abs(at.y) > 5.0f) {
                world.SetTransform(body, RandomSpot(), 0.0f);
                world.SetLinearVelocity(body, RandomVelocity());
            }
        }
        // 0 to 5 pick a change and 6 to 9 none, so about four steps in ten go without one.
        switch (pick(random)) {
            case 0:
                world.SetTransform(RandomWalker(), RandomSpot(), 0.0f);
                break;
            case 1: {
                const BodyHandle body = RandomWalker();
                world.SetEnabled(body, !world.IsEnabled(body));
                break;
            }
            case 2: {
                const Member& m = members[Index(members.size())];
                world.SetColliderEnabled(m.collider, !world.IsColliderEnabled(m.collider));
                break;
            }
            case 3: {
                const Member& m = members[Index(8)];  // a standing trigger
                if (m.isCircle) {
                    world.SetCircleRadius(
                        m.collider, std::uniform_real_distribution<float>(0.5f, 3.0f)(random));
                }
                break;
            }
            case 4:
                world.SetTransform(members[Index(8)].body, GridSpot(), 0.0f);
                break;
            case 5:
                ReplaceWalker();
                break;
            default:
                break;
        }
        world.Step(STEP);
    }

    // The pairs that should be reported as overlapping now, found by the world's queries.
    std::set<Pair> Expected() {
        std::set<Pair> pairs;
        std::vector<ColliderHit> hits;
        for (const Member& m : members) {
            if (!m.isTrigger || !Active(m)) continue;
            const Vec2 at = world.GetPosition(m.body);
            if (m.isCircle) {
                world.OverlapCircle(at, world.GetCircleRadius(m.collider), {}, hits);
            } else {
                // Half sizes 1 and 0.75 and positions on quarters are exact in binary, so no
                // rounding decides a touching edge.
                world.OverlapBox(at - m.size * 0.5f, at + m.size * 0.5f, {}, hits);
            }
            for (const ColliderHit& hit : hits) {
                const Member& other = MemberOf(hit.collider);
                // The query also finds the trigger itself and any other collider of its body.
                if (other.body == m.body) continue;
                if (m.type == BodyType::Static && other.type == BodyType::Static) continue;
                // Two overlapping triggers find each other, and the set keeps their pair once.
                pairs.insert(PairOf(m.collider, hit.collider));
            }
        }
        return pairs;
    }

    PhysicsWorld world{{0.0f, -2.0f}};

private:
    Member Add(BodyType type, Vec2 at, bool isTrigger, bool isCircle, Vec2 size) {
        BodyDesc desc;
        desc.type = type;
        desc.position = at;
        desc.gravityScale = 0.1f;
        const BodyHandle body = world.CreateBody(desc);
        return AddTo(body, type, isTrigger, isCircle, size);
    }

    Member AddTo(BodyHandle body, BodyType type, bool isTrigger, bool isCircle, Vec2 size) {
        ColliderDesc desc;
        desc.isTrigger = isTrigger;
        Member m{body, {}, type, isTrigger, isCircle, size};
        m.collider =
            isCircle ? world.AddCircle(body, size.x, desc) : world.AddBox(body, size, desc);
        members.push_back(m);
        return m;
    }

    // Destroys a walker and makes another, which may take the freed slots.
    void ReplaceWalker() {
        const std::size_t which = Index(walkers.size());
        const BodyHandle gone = walkers[which];
        world.DestroyBody(gone);
        // All entries of the body go, including a second trigger, so that Expected does not query
        // for a destroyed body.
        std::erase_if(members, [&](const Member& m) { return m.body == gone; });
        walkers[which] =
            Add(BodyType::Kinematic, RandomSpot(), which % 2 == 0, true, {0.4f, 0}).body;
        world.SetLinearVelocity(walkers[which], RandomVelocity());
    }

    bool Active(const Member& m) const {
        return world.IsEnabled(m.body) && world.IsColliderEnabled(m.collider);
    }

    const Member& MemberOf(ColliderHandle h) const {
        // The handle must belong to a recorded member, or there is nothing to dereference. That
        // holds because colliders are made in AddTo and forgotten only with their body.
        return *std::find_if(members.begin(), members.end(),
                             [&](const Member& m) { return m.collider == h; });
    }

    std::size_t Index(std::size_t count) {
        // The bounds are inclusive, and count must be at least 1, or count - 1 would wrap to the
        // largest value.
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    }
    BodyHandle RandomWalker() { return walkers[Index(walkers.size())]; }
    Vec2 RandomSpot() {
        return {std::uniform_real_distribution<float>(-7.5f, 7.5f)(random),
                std::uniform_real_distribution<float>(-4.5f, 4.5f)(random)};
    }
    // On quarters, so that a box trigger's query box has exactly the trigger's own bounds.
    Vec2 GridSpot() {
        const Vec2 at = RandomSpot();
        return {std::round(at.x * 4.0f) / 4.0f, std::round(at.y * 4.0f) / 4.0f};
    }
    Vec2 RandomVelocity() {
        std::uniform_real_distribution<float> speed(-4.0f, 4.0f);
        return {speed(random), speed(random)};
    }

    std::mt19937 random;
    // The first eight entries are the standing triggers, which Step picks with Index(8). New
    // members are appended and only those of walkers are erased, so that order holds.
    std::vector<Member> members;
    std::vector<BodyHandle> walkers;
};

// The reports, applied in order to the set of pairs they describe, must give after every step
// exactly the pairs that the queries find: nothing missed, nothing doubled, no Leave without its
// Enter, through moves by velocity and by hand, resizing, disabling and slots being reused.
TEST(CrowdTest, ReportsKeepTheOverlappingPairsExactlyAsTheQueriesSeeThem) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        Crowd crowd(seed);
        std::set<Pair> reported;
        for (int step = 0; step < 300; ++step) {
            crowd.Step();
            // The first step must report as Enter the overlaps present from the start, since the
            // running set begins empty.
            for (const TriggerEvent& e : Drain(crowd.world)) {
                const Pair pair = PairOf(e.trigger, e.other);
                if (e.kind == TriggerEventKind::Enter) {
                    ASSERT_TRUE(reported.insert(pair).second) << "Enter twice, step " << step;
                } else {
                    ASSERT_EQ(reported.erase(pair), 1u) << "Leave without Enter, step " << step;
                }
            }
            ASSERT_EQ(reported, crowd.Expected()) << "seed " << seed << ", step " << step;
        }
    }
}

}  // namespace
}  // namespace physics_test
