#include <gtest/gtest.h>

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

TEST_F(ComponentCasts, ComponentOnNoEntityIsCastDirectly) {
    Keeper loose;
    EXPECT_EQ(loose.TypeNumber(), 0u);
    EXPECT_EQ(ComponentCast<Recorder>(&loose), &loose);
    EXPECT_EQ(ComponentCast<Painter>(&loose), nullptr);
    EXPECT_EQ(ComponentCast<Painter>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace platform::enginetest
