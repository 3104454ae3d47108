/*
 * Runs the engine one frame at a time at several time scales and compares the FixedUpdate calls,
 * the busiest frame and both clocks with worked values. A separate case gives a bare GameTime one
 * very long frame.
 */
#include <gmock/gmock.h>

#include "engine_fixture.h"

namespace platform::enginetest {
namespace {

struct StepCase {
    float timeScale;
    int frames;
    int expectedSteps;
    int maxStepsInOneFrame;
};

class FixedSteps : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

// Physics steps of 0.02 s follow game time: 5 in every 6 frames of 1/60 s at scale 1.
TEST_P(FixedSteps, FollowScaledTimeWithOneFixedUpdatePerStep) {
    const StepCase& c = GetParam();
    Time().timeScale = c.timeScale;
    auto* r = Make("R").AddComponent<Recorder>();
    int most = 0;
    for (int i = 0; i < c.frames; ++i) {
        const int before = r->fixedUpdates;
        Frames(1);
        // The per-frame maximum shows bunching that the total hides: at scale 2 a frame holds 1.67
        // steps, so some frames must run two.
        most = std::max(most, r->fixedUpdates - before);
        EXPECT_FLOAT_EQ(Time().deltaTime, FRAME * c.timeScale);
    }
    EXPECT_EQ(r->fixedUpdates, c.expectedSteps);
    EXPECT_EQ(most, c.maxStepsInOneFrame);
    EXPECT_NEAR(Time().time, c.frames * FRAME * c.timeScale, 1e-4);
    EXPECT_NEAR(Time().realTime, c.frames * FRAME, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedSteps,
                         ::testing::Values(StepCase{1.0f, 6, 5, 1}, StepCase{1.0f, 600, 500, 1},
                                           StepCase{0.0f, 600, 0, 0}, StepCase{2.0f, 6, 10, 2},
                                           StepCase{2.0f, 600, 1000, 2},
                                           StepCase{0.5f, 600, 250, 1}));

TEST(GameTimeClock, ALongStallDoesNotReplaySecondsOfPhysics) {
    GameTime clock;
    // At most 0.25 s of the 3 s may count, and 0.25 / 0.02 = 12.5, hence the bound of 13.
    const int steps = clock.BeginFrame(3.0f);
    EXPECT_LE(steps, 13);
    EXPECT_LE(clock.deltaTime, 0.25f);
}

}  // namespace
}  // namespace platform::enginetest
