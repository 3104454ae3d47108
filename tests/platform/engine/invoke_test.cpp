/*
 * Checks calls that a component schedules by operation name, once with Invoke or repeatedly with
 * InvokeRepeating. The calls follow scaled game time and run as frames are stepped, so the tests
 * count frames and compare them with the delays. Pending calls survive deactivation, but end when
 * they are cancelled or their component is destroyed.
 */
#include <gmock/gmock.h>

#include "engine_fixture.h"

namespace platform::enginetest {
namespace {

using ::testing::HasSubstr;

using DelayedCalls = EngineTest;

struct DelayCase {
    float timeScale;
    int firstCallFrame;  // 0: never within the run
};

class InvokeOnGameTime : public EngineTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(InvokeOnGameTime, CallsTheOperationOnceAfterTheScaledDelay) {
    Time().timeScale = GetParam().timeScale;
    auto* caller = Make("C").AddComponent<Caller>();
    caller->Invoke("Ping", 0.5f);
    EXPECT_TRUE(caller->IsInvoking("Ping"));
    int calledAt = 0;
    for (int frame = 1; frame <= 200; ++frame) {
        Frames(1);
        // The zero test keeps the first frame with a call; further calls would show in pings.
        if (caller->pings > 0 && calledAt == 0) calledAt = frame;
    }
    EXPECT_EQ(calledAt, GetParam().firstCallFrame);
    EXPECT_EQ(caller->pings, GetParam().firstCallFrame == 0 ? 0 : 1);
    EXPECT_EQ(caller->IsInvoking("Ping"), GetParam().firstCallFrame == 0);
}

// Half a second at 1/60 s a frame is 30 frames. At scale 2 a frame counts as 1/30 s, so 15 are
// enough; at scale 0 game time stands still and the call stays pending.
INSTANTIATE_TEST_SUITE_P(Scales, InvokeOnGameTime,
                         ::testing::Values(DelayCase{1.0f, 30}, DelayCase{2.0f, 15},
                                           DelayCase{0.0f, 0}));

TEST_F(DelayedCalls, RepeatingCallsGoOnWhileTheEntityIsInactiveUntilCancelled) {
    Entity& root = Make("Root");
    auto* caller = Make("C", &root).AddComponent<Caller>();
    caller->InvokeRepeating("Ping", 0.1f, 0.2f);
    caller->InvokeRepeating("Pong", 0.0f, 0.5f);
    Frames(6);  // 0.1 s
    EXPECT_EQ(caller->pings, 1);
    root.SetActive(false);
    Frames(54);  // to 1.0 s: pings at 0.3, 0.5, 0.7, 0.9; pongs at 0, 0.5, 1.0
    EXPECT_EQ(caller->pings, 5);
    EXPECT_EQ(caller->pongs, 3);
    for (std::size_t i = 0; i < caller->pingTimes.size(); ++i) {
        // Calls run when a frame does, so a time may be off by up to one frame.
        EXPECT_NEAR(caller->pingTimes[i], 0.1 + 0.2 * static_cast<double>(i), 1.0 / 60.0) << i;
    }

    caller->CancelInvoke("Ping");
    EXPECT_FALSE(caller->IsInvoking("Ping"));
    EXPECT_TRUE(caller->IsInvoking("Pong"));
    Frames(60);
    EXPECT_EQ(caller->pings, 5);
    // Sixty more frames reach 2.0 s, which adds the pongs due at 1.5 and 2.0.
    EXPECT_EQ(caller->pongs, 5);

    caller->InvokeRepeating("Ping", 0.0f, 0.1f);
    // Cancelled before a frame runs, so even a zero delay must not call Ping from inside
    // InvokeRepeating.
    caller->CancelInvoke();
    Frames(60);
    EXPECT_EQ(caller->pings, 5);
    EXPECT_EQ(caller->pongs, 5);
    EXPECT_FALSE(caller->IsInvoking("Pong"));
}

TEST_F(DelayedCalls, DestroyingTheComponentStopsItsCalls) {
    Entity& e = Make("C");
    auto* caller = e.AddComponent<Caller>();
    caller->InvokeRepeating("Ping", 0.0f, 0.05f);
    caller->Invoke("Pong", 0.5f);
    Frames(3);
    EXPECT_GT(caller->pings, 0);
    e.Destroy();
    Frames(1);  // the destroy happens at the end of this frame
    // The freed component's calls must not run (the sanitizers see it if they do).
    Make("Other").AddComponent<Caller>();
    Frames(60);
    // Pong was not yet due when its component went, so the count also covers a pending single
    // call.
    EXPECT_EQ(TheWorld().Invokes().Count(), 0u);
}

TEST_F(DelayedCalls, AnUnknownOperationWarnsAndDoesNothing) {
    auto* caller = Make("C").AddComponent<Caller>();
    ::testing::internal::CaptureStderr();
    caller->Invoke("Pnig", 0.1f);
    caller->InvokeRepeating("Pnig", 0.1f, 0.1f);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("Caller"));
    EXPECT_THAT(err, HasSubstr("Pnig"));
    EXPECT_FALSE(caller->IsInvoking("Pnig"));
    Frames(30);
    EXPECT_EQ(TheWorld().Invokes().Count(), 0u);
    EXPECT_EQ(caller->pings, 0);
}

}  // namespace
}  // namespace platform::enginetest
