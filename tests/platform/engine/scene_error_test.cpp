/*
 * Drives scene loads that must fail and checks that each failure is reported once and leaves the
 * running scene untouched. The fixture loads scene 0 and empties the shared hook log, then each
 * case names a broken scene and the text its error has to contain. One test loads through the
 * frame loop and the other in a single call, and both finish with the same check on the old world.
 * The entity count has to be taken before the load for that check to mean anything.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine_fixture.h"
#include "platform/scene/scene_manager.h"

namespace platform::enginetest {
namespace {

using ::testing::HasSubstr;

struct BadScene {
    std::string scene;
    std::vector<std::string> mentions;  // the file, the entity path, the field, the problem
};

// GoogleTest prints a failing parameter through this operator, so a report shows the scene's name
// instead of the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const BadScene& c) {
    return out << c.scene;
}

class BadSceneFile : public EngineTest, public ::testing::WithParamInterface<BadScene> {
protected:
    // Loading scene 0 and running a frame makes its components write their start-up hooks;
    // clearing the log afterwards means that any hook found later came from the failed load. The
    // checks are EXPECT because ASSERT returns from the function, which a constructor does not
    // allow.
    BadSceneFile() {
        std::string error;
        EXPECT_TRUE(engine->Scenes().LoadList(error)) << error;
        EXPECT_TRUE(engine->Scenes().LoadNow(0, error)) << error;
        Frames(1);
        Log().clear();
    }

    // The old scene is still there, awake, and none of its components heard anything.
    void ExpectOldSceneIntact(std::size_t entitiesBefore) {
        EXPECT_EQ(TheWorld().EntityCount(), entitiesBefore);
        Entity* child = TheWorld().FindPath("/Root/Child");
        // A fatal failure here leaves only this helper, which is enough to keep the lines below
        // from using a null child.
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(child->ActiveInHierarchy());
        EXPECT_TRUE(child->GetComponent<Recorder>()->IsActiveAndEnabled());
        EXPECT_EQ(engine->Scenes().CurrentScene(), 0);
        // The empty prefix matches every log line, and HooksOf drops the Update entries, which the
        // old scene rightly goes on writing while frames run.
        EXPECT_THAT(HooksOf(""), ::testing::IsEmpty());
    }
};

std::size_t CountLines(const std::string& text) {
    // Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_P(BadSceneFile, LoadingInTheBackgroundFailsWithOneMessageAndKeepsTheOldScene) {
    const std::size_t before = TheWorld().EntityCount();
    ::testing::internal::CaptureStderr();
    SceneLoad* load = engine->Scenes().LoadAsync(GetParam().scene);
    ASSERT_NE(load, nullptr);
    // The limit of 50 frames turns a load that never finishes into a failed IsDone check below
    // instead of a hang.
    for (int i = 0; i < 50 && !load->IsDone(); ++i) Frames(1);
    // Runs one frame past completion while stderr is still captured, so a repeated message or a
    // late scene change would show up in the checks.
    Frames(1);
    const std::string printed = ::testing::internal::GetCapturedStderr();

    ASSERT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Failed());
    for (const auto& m : GetParam().mentions) EXPECT_THAT(load->Error(), HasSubstr(m));
    EXPECT_EQ(CountLines(printed), 1u) << printed;
    EXPECT_THAT(printed, HasSubstr(load->Error()));
    EXPECT_EQ(engine->Scenes().LastError(), load->Error());
    ExpectOldSceneIntact(before);
}

TEST_P(BadSceneFile, LoadingAtOnceFailsTheSameWay) {
    const std::size_t before = TheWorld().EntityCount();
    // LoadNow takes a number, so the name is looked up first; the broken scenes must therefore be
    // in the scene list themselves.
    const SceneInfo* info = engine->Scenes().Find(GetParam().scene);
    ASSERT_NE(info, nullptr);
    std::string error;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(engine->Scenes().LoadNow(info->number, error));
    const std::string printed = ::testing::internal::GetCapturedStderr();
    for (const auto& m : GetParam().mentions) EXPECT_THAT(error, HasSubstr(m));
    EXPECT_EQ(CountLines(printed), 1u) << printed;
    ExpectOldSceneIntact(before);

    // A good scene still loads afterwards.
    EXPECT_TRUE(engine->Scenes().LoadNow(1, error)) << error;
    // Finding the new root and losing the old one together show that the scene was replaced, not
    // added to.
    EXPECT_NE(TheWorld().FindPath("/Other"), nullptr);
    EXPECT_EQ(TheWorld().FindPath("/Root"), nullptr);
}

// The last argument names each test after its scene, so scene names here must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneFile,
    ::testing::Values(
        BadScene{"bad_syntax", {"bad_syntax.json:4", "JSON"}},
        BadScene{"bad_shape", {"bad_shape.json", "entities"}},
        BadScene{"missing_file", {"no_such_scene.json"}},
        BadScene{"bad_component", {"bad_component.json", "Root/Child", "NoSuchThing"}},
        BadScene{"bad_child", {"bad_child.json", "Root/Holder"}},
        BadScene{"bad_field", {"bad_field.json", "Root/Holder", "FieldProbe", "cuont"}},
        BadScene{"bad_type", {"bad_type.json", "Root/Holder", "count", "integer"}},
        BadScene{"bad_struct_field", {"bad_struct_field.json", "Root/Holder", "stats", "armour"}},
        BadScene{"bad_list_entry", {"bad_list_entry.json", "Root/Holder", "numbers", "[1]"}},
        BadScene{"bad_reference",
                 {"bad_reference.json", "Root/Holder", "absolute", "/Root/Missing"}},
        // The old scene has /Late/Deep, but it is going away: the new scene must not bind to it.
        BadScene{"bad_old_reference",
                 {"bad_old_reference.json", "Root/Holder", "later", "/Late/Deep"}},
        BadScene{"bad_component_ref", {"bad_component_ref.json", "Root/Holder", "target", "Plain"}},
        BadScene{"bad_template", {"bad_template.json", "Root", "nosuch"}},
        BadScene{"bad_template_field",
                 {"bad_template_field.json", "Root/Holder", "spawn", "nosuch"}},
        BadScene{"bad_self_template",
                 {"bad_self_template.json", "Root", "self", "contains itself"}},
        BadScene{"bad_template_loop",
                 {"bad_template_loop.json", "Root", "loop_a", "contains itself"}},
        BadScene{"bad_inside_template", {"bad_inside_template.json", "broken.json", "valeu"}},
        // What a component type checks once its file is built: a child and the operations it
        // calls later by name.
        BadScene{"bad_needed_child",
                 {"bad_needed_child.json", "Root/Holder: Needy", "Root/Holder/Plain", "Target"}},
        BadScene{"bad_invoke_target",
                 {"bad_invoke_target.json", "Root/Holder: Forgetful", "Pnog"}}),
    [](const ::testing::TestParamInfo<BadScene>& p) { return p.param.scene; });

}  // namespace
}  // namespace platform::enginetest
