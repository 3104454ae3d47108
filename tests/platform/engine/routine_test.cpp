/*
 * Checks when coroutines started on a component resume, in which order, and what ends them. The
 * routines of one helper component leave traces in the shared log, in a list of frame numbers or
 * in a caller's counter, and the tests run a fixed number of frames and compare those traces
 * exactly. Frame numbers count from 0, the time before the first frame, so a start outside the
 * frame loop is told apart from a resume inside it. The later tests end routines by name, by
 * deactivation and by destruction, then run on long enough for a survivor to show itself.
 */
#include <gmock/gmock.h>

#include "engine_fixture.h"

namespace platform::enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The frame number in the entry lets one log comparison check both the order and the timing.
void Mark(const std::string& what) {
    Log().push_back(what + "@" + std::to_string(Time().frameCount));
}

// Routines as members, so their frames only hold `this` and copied arguments.
class Runner : public Component {
public:
    std::vector<long long> resumedAt;

    Routine AfterSeconds(double seconds) {
        co_await WaitForSeconds{seconds};
        resumedAt.push_back(Time().frameCount);
    }
    Routine EveryFrame(int* counter) {
        for (;;) {
            // Counts before waiting, so n frames after the start the counter stands at n + 1. It
            // is written through the pointer on each resume and must outlive the last one.
            ++*counter;
            co_await NextFrame{};
        }
    }
    Routine ThreeFrames() {
        for (int i = 0; i < 3; ++i) {
            // Recorded before the wait, so the first entry is the frame of the start itself; the
            // resume after the third wait only ends the routine.
            resumedAt.push_back(Time().frameCount);
            co_await NextFrame{};
        }
    }
    Routine AtEndOfFrame() {
        for (;;) {
            // Waiting first keeps the start itself out of the log.
            co_await EndOfFrame{};
            Log().push_back("eof");
        }
    }
    Routine Parent() {
        Mark("parent.begin");
        // The child runs at once up to its own first wait, and the parent goes on in the same
        // frame in which the child ends.
        co_await Child();
        Mark("parent.end");
    }
    Routine Child() {
        Mark("child.begin");
        co_await Grandchild();
        co_await NextFrame{};
        Mark("child.end");
    }
    Routine Grandchild() {
        co_await WaitForSeconds{0.1};
        Mark("grandchild.end");
    }
    // Stops being active from inside its own routine, before and after its first wait.
    Routine DeactivateSelf(bool atOnce) {
        if (!atOnce) co_await NextFrame{};
        // Deactivating does not cut the body short here: it runs on to its next wait, so ".off" is
        // logged, and is not resumed from there.
        GetEntity().SetActive(false);
        Mark(GetEntity().Name() + ".off");
        co_await NextFrame{};
        Mark(GetEntity().Name() + ".never");
    }
    Routine DeactivateInChild() {
        // Here the entity goes inactive while the child is running, so the parent waiting on it
        // must be dropped as well.
        co_await DeactivateSelf(false);
        Mark(GetEntity().Name() + ".never");
    }
    Routine DestroySelf() {
        co_await NextFrame{};
        // The entity lasts until the end of this frame, so the body still reaches the next wait,
        // which must not end.
        GetEntity().Destroy();
        co_await NextFrame{};
        Mark("destroyed.never");
    }
};

// Starts a routine in Start, which runs before the routine phase of the same frame.
class StartsInStart : public Runner {
public:
    void Start() override { StartRoutine("frames", ThreeFrames()); }
};

using Routines = EngineTest;

TEST_F(Routines, RunAtOnceUntilTheFirstWaitAndParentsResumeWhenTheirChildEnds) {
    auto* runner = Make("R").AddComponent<Runner>();
    runner->StartRoutine("parent", runner->Parent());
    EXPECT_THAT(Log(), ElementsAre("parent.begin@0", "child.begin@0"));
    Frames(10);
    // 0.1 s of game time is six 1/60 s frames; the child then waits one more frame.
    EXPECT_THAT(Log(), ElementsAre("parent.begin@0", "child.begin@0", "grandchild.end@6",
                                   "child.end@7", "parent.end@7"));
    // A routine that has run to its end no longer counts as running under its name.
    EXPECT_FALSE(runner->IsRoutineRunning("parent"));
}

struct ScaleCase {
    float timeScale;
    long long expectedFrame;  // 0: never within the run
};

class WaitForSecondsOnGameTime : public EngineTest,
                                 public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(WaitForSecondsOnGameTime, ResumesAfterScaledTime) {
    Time().timeScale = GetParam().timeScale;
    auto* runner = Make("R").AddComponent<Runner>();
    runner->StartRoutine("wait", runner->AfterSeconds(1.0));
    Frames(300);
    // At scale 0 game time stands still: the wait does not end, but the routine is still running
    // rather than stopped.
    if (GetParam().expectedFrame == 0) {
        EXPECT_THAT(runner->resumedAt, IsEmpty());
        EXPECT_TRUE(runner->IsRoutineRunning("wait"));
    } else {
        EXPECT_THAT(runner->resumedAt, ElementsAre(GetParam().expectedFrame));
    }
}

// A frame advances game time by scale/60 s, so one second takes 60/scale frames: 60, 30 and 120.
// The run of 300 frames leaves room beyond the slowest.
INSTANTIATE_TEST_SUITE_P(Scales, WaitForSecondsOnGameTime,
                         ::testing::Values(ScaleCase{1.0f, 60}, ScaleCase{2.0f, 30},
                                           ScaleCase{0.5f, 120}, ScaleCase{0.0f, 0}));

TEST_F(Routines, NextFrameWaitsOneFrameEvenWhenStartedEarlierInTheSameFrame) {
    auto* runner = Make("R").AddComponent<StartsInStart>();
    Frames(5);
    // Start runs in frame 1 and records it; had the routine phase of that frame resumed the
    // routine, 1 would appear twice.
    EXPECT_THAT(runner->resumedAt, ElementsAre(1, 2, 3));
}

TEST_F(Routines, EndOfFrameRunsAfterTheFrameIsCollectedForDrawing) {
    // Without a window the frame would otherwise not be collected, and no "draw" would be there to
    // compare "eof" with.
    engine->SetDrawEveryFrame(true);
    Entity& e = Make("X");
    e.AddComponent<Recorder>();
    e.AddComponent<Painter>();
    auto* runner = e.AddComponent<Runner>();
    Frames(1);
    Log().clear();
    runner->StartRoutine("eof", runner->AtEndOfFrame());
    Frames(2);
    EXPECT_THAT(Log(), ElementsAre("X.Update", "draw", "eof", "X.Update", "draw", "eof"));
}

// Nobody sees a frame without a window, so its draw list is gathered only when asked for, once.
TEST_F(Routines, AFrameNobodySeesIsCollectedOnlyWhenItsDrawListIsAskedFor) {
    Entity& e = Make("X");
    e.AddComponent<Recorder>();
    e.AddComponent<Painter>();
    auto* runner = e.AddComponent<Runner>();
    Frames(1);
    Log().clear();
    runner->StartRoutine("eof", runner->AtEndOfFrame());
    Frames(2);
    EXPECT_THAT(Log(), ElementsAre("X.Update", "eof", "X.Update", "eof"));
    Log().clear();
    // The first call gathers the list and the second reuses it, so "draw" is logged once.
    engine->LastDrawList();
    engine->LastDrawList();
    EXPECT_THAT(Log(), ElementsAre("draw"));
}

TEST_F(Routines, StopRoutineStopsOnlyTheOneNamed) {
    auto* runner = Make("R").AddComponent<Runner>();
    int a = 0;
    int b = 0;
    runner->StartRoutine("a", runner->EveryFrame(&a));
    runner->StartRoutine("b", runner->EveryFrame(&b));
    Frames(3);
    runner->StopRoutine("a");
    Frames(3);
    // One count at the start and one per frame: 1 + 3 for the stopped routine, 1 + 6 for the
    // other.
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 7);
    EXPECT_FALSE(runner->IsRoutineRunning("a"));
    EXPECT_TRUE(runner->IsRoutineRunning("b"));

    // Stopping a routine that awaits a child ends the child too (the leak checker sees it if not).
    runner->StartRoutine("parent", runner->Parent());
    // Three frames are only half of the grandchild's 0.1 s, so the stop finds all three levels
    // waiting; the ten frames after it would let a survivor log its end.
    Frames(3);
    runner->StopRoutine("parent");
    Frames(10);
    EXPECT_THAT(Log(), ElementsAre("parent.begin@6", "child.begin@6"));
}

TEST_F(Routines, AllStopWhenAnAncestorIsDeactivatedAndStayStopped) {
    Entity& root = Make("Root");
    Entity& holder = Make("Holder", &root);
    auto* runner = holder.AddComponent<Runner>();
    int count = 0;
    runner->StartRoutine("count", runner->EveryFrame(&count));
    runner->StartRoutine("wait", runner->AfterSeconds(0.5));
    Frames(2);
    root.SetActive(false);
    EXPECT_FALSE(runner->IsRoutineRunning("count"));
    EXPECT_FALSE(runner->IsRoutineRunning("wait"));
    Frames(2);
    root.SetActive(true);
    // The 0.5 s wait needs 30 frames, so 60 would bring it to its end had reactivation revived it.
    Frames(60);
    EXPECT_EQ(count, 3);
    EXPECT_THAT(runner->resumedAt, IsEmpty());

    // An entity that is not active in the scene cannot start routines either.
    root.SetActive(false);
    runner->StartRoutine("late", runner->EveryFrame(&count));
    EXPECT_FALSE(runner->IsRoutineRunning("late"));
    // The count stays at 1 + 2 = 3: the refused routine did not even run up to its first wait.
    EXPECT_EQ(count, 3);
}

TEST_F(Routines, ARoutineThatDeactivatesOrDestroysItsOwnEntityJustStops) {
    Entity& atOnce = Make("AtOnce");
    Entity& later = Make("Later");
    Entity& inChild = Make("InChild");
    Entity& doomed = Make("Doomed");
    auto* r1 = atOnce.AddComponent<Runner>();
    auto* r2 = later.AddComponent<Runner>();
    auto* r3 = inChild.AddComponent<Runner>();
    auto* r4 = doomed.AddComponent<Runner>();
    r1->StartRoutine("off", r1->DeactivateSelf(true));
    r2->StartRoutine("off", r2->DeactivateSelf(false));
    r3->StartRoutine("off", r3->DeactivateInChild());
    r4->StartRoutine("die", r4->DestroySelf());
    // Taken beforehand because the entity is gone after the frames below and its reference must
    // not be used then; the handle just turns empty.
    const EntityRef doomedRef = doomed.Ref();
    Frames(5);
    EXPECT_THAT(Log(), ElementsAre("AtOnce.off@0", "Later.off@1", "InChild.off@1"));
    EXPECT_FALSE(atOnce.ActiveSelf());
    EXPECT_FALSE(later.ActiveSelf());
    EXPECT_FALSE(inChild.ActiveSelf());
    EXPECT_FALSE(doomedRef);
    // Nothing may stay behind in the world's routines, neither the parent nor the child it was
    // waiting on.
    EXPECT_EQ(TheWorld().Routines().Count(), 0u);
}

}  // namespace
}  // namespace platform::enginetest
