#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/entity/component_cast.h"

namespace platform::enginetest {
namespace {

using ComponentCasts = EngineTest;

// Each question is asked twice: the first answer comes from dynamic_cast, the second from memory.
TEST_F(ComponentCasts, AnswersAsDynamicCastDoesForBasesCrossCastsAndMisses) {
    Entity& e = Make("A");
    Component* recorder = e.AddComponent<Recorder>();
    Component* keeper = e.AddComponent<Keeper>();
    Component* painter = e.AddComponent<Painter>();
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(ComponentCast<Recorder>(recorder), dynamic_cast<Recorder*>(recorder));
        EXPECT_EQ(ComponentCast<Recorder>(keeper), dynamic_cast<Recorder*>(keeper));
        EXPECT_EQ(ComponentCast<Keeper>(recorder), nullptr);
        EXPECT_EQ(ComponentCast<Drawable>(painter), dynamic_cast<Drawable*>(painter));
        EXPECT_NE(static_cast<void*>(ComponentCast<Drawable>(painter)),
                  static_cast<void*>(painter));
        EXPECT_EQ(ComponentCast<Drawable>(recorder), nullptr);
        EXPECT_EQ(ComponentCast<Painter>(static_cast<const Component*>(painter)), painter);
    }
    EXPECT_EQ(e.GetComponent<Keeper>(), keeper);
    EXPECT_EQ(recorder->TypeNumber(), Make("B").AddComponent<Recorder>()->TypeNumber());
    EXPECT_NE(recorder->TypeNumber(), keeper->TypeNumber());
}

// The kind's components in creation order, active or not, none of another kind or destroyed, also
// once the answers are remembered, and a visit answering false ends the walk.
TEST_F(ComponentCasts, EachOfVisitsOneKindInCreationOrderUntilAVisitSaysStop) {
    Entity& a = Make("A");
    a.AddComponent<Painter>();
    a.AddComponent<Recorder>()->label = "r1";
    Entity& hidden = Make("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Keeper>()->label = "k2";
    Make("B").AddComponent<Recorder>()->label = "r3";
    Entity& gone = Make("Gone");
    gone.AddComponent<Recorder>()->label = "gone";
    // Its place in the component list stays empty until the frame's end.
    engine->GetWorld().DestroyImmediate(gone);
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::string> seen;
        engine->GetWorld().EachOf<Recorder>([&seen](Recorder& r) { seen.push_back(r.label); });
        EXPECT_EQ(seen, (std::vector<std::string>{"r1", "k2", "r3"}));
    }
    std::vector<std::string> first;
    engine->GetWorld().EachOf<Recorder>([&first](Recorder& r) {
        first.push_back(r.label);
        return r.label != "k2";
    });
    EXPECT_EQ(first, (std::vector<std::string>{"r1", "k2"}));
    int painters = 0;
    engine->GetWorld().EachOf<Painter>([&painters](Painter&) { ++painters; });
    EXPECT_EQ(painters, 1);
}

TEST_F(ComponentCasts, ComponentOnNoEntityIsCastDirectly) {
    Keeper loose;
    EXPECT_EQ(loose.TypeNumber(), 0u);
    EXPECT_EQ(ComponentCast<Recorder>(&loose), &loose);
    EXPECT_EQ(ComponentCast<Painter>(&loose), nullptr);
    EXPECT_EQ(ComponentCast<Painter>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace platform::enginetest
