/*
 * Builds small scenes from JSON text, steps an Animator through them frame by frame and checks
 * state names, sprites, transforms and tints. The fixture tests drive the walker controller with
 * Play, SetTrigger and Frame, then read the outcome from the entities or the draw items. Expected
 * numbers depend on that controller's timings and on the rest pose in WALKER, so a change to
 * either must be matched here. The remaining tests build their own scenes or load controller files
 * directly.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "platform/time/game_time.h"
#include "platform/ui/ui_test_engine.h"

namespace {

// Takes the folder from __FILE__, so the data is found beside this source and not beside the built
// test program.
std::string DataDir() {
    return (std::filesystem::path(__FILE__).parent_path() / "data").string();
}

// An enemy-like entity: the animator on the root, the picture on a child, a shadow beside it.
const char* WALKER =
    R"({"name": "Runner", "components": [{"type": "Animator", "controller": "walker"}],
    "children": [
        {"name": "Body", "position": [0, 0.1], "scale": 0.8, "components": [
            {"type": "SpriteRenderer", "sprite": "enemies/runner", "color": "#80FFFF"}]},
        {"name": "Shadow", "components": [{"type": "SpriteRenderer", "sprite": "enemies/shadow"}]}]})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner = t.Build(WALKER);
        // A fatal failure here ends SetUp and keeps the test body from running, so the pointers
        // below are not used when the scene fails to build.
        ASSERT_NE(runner, nullptr);
        anim = runner->GetComponent<platform::Animator>();
        body = runner->FindChild("Body");
        sprite = body->GetComponent<platform::SpriteRenderer>();
    }
    std::string SpriteName() const { return sprite->sprite.name; }

    uitest::TestEngine t{DataDir()};
    platform::Entity* runner = nullptr;
    platform::Entity* body = nullptr;
    platform::Animator* anim = nullptr;
    platform::SpriteRenderer* sprite = nullptr;
};

TEST_F(AnimatorTest, FramesSwapThePictureAfterEachFrameTime) {
    EXPECT_EQ(anim->CurrentState(), "Run");
    // The times add up, so the checks fall at 0.06, 0.12, 0.18 and 0.24 s. A frame time of 0.1 s
    // puts these in frames 0, 1, 1 and 2, clear of the boundaries, where rounding could pick the
    // neighbouring frame.
    const std::pair<float, const char*> steps[] = {
        {0.06f, "enemies/runner"},
        {0.06f, "enemies/runner_step"},
        {0.06f, "enemies/runner_step"},
        {0.06f, "enemies/runner"}};  // a looping walk: frame 2 is frame 0 again
    for (const auto& [seconds, expected] : steps) {
        t.Frame(seconds);
        EXPECT_EQ(SpriteName(), expected) << "at " << anim->StateTime();
    }
    // The draw item shows the swapped picture.
    t.Frame(0.1f);
    EXPECT_EQ(t.Renderer().NameOf(t.WorldItems()[0].sprite), "enemies/runner_step");
}

TEST_F(AnimatorTest, TweensReachTheirEndValueAndHoldIt) {
    anim->Play("Grow");
    // Grow takes 0.5 s to double the scale: 0.8 * 1.5 = 1.2 after 0.25 s and 1.6 after 0.5 s. The
    // third step goes past the end.
    t.Frame(0.25f);
    EXPECT_NEAR(body->Local().scale.x, 0.8f * 1.5f,
                1e-5);  // halfway from the rest scale to twice it
    t.Frame(0.25f);
    EXPECT_FLOAT_EQ(body->Local().scale.x, 1.6f);
    EXPECT_FLOAT_EQ(body->Local().scale.z, 0.8f);  // a single number scales x and y
    t.Frame(0.25f);
    EXPECT_FLOAT_EQ(body->Local().scale.y, 1.6f);

    // Position tweens are offsets from the rest position; a ping-pong comes back.
    anim->Play("Bob");
    EXPECT_FLOAT_EQ(body->Local().scale.x, 0.8f);  // entering a state restores the rest pose first
    // The offset peaks at 0.2 after 0.5 s, so y goes 0.1 + 0.1 on the way up, 0.1 + 0.2 at the top
    // and 0.1 + 0.1 on the way down.
    t.Frame(0.25f);
    EXPECT_NEAR(body->Local().position.y, 0.1f + 0.1f, 1e-5);
    t.Frame(0.25f);
    EXPECT_NEAR(body->Local().position.y, 0.3f, 1e-5);
    t.Frame(0.25f);
    EXPECT_NEAR(body->Local().position.y, 0.2f, 1e-5);
}

TEST_F(AnimatorTest, TriggerPlaysItsStateAndNextReturnsToTheDefault) {
    t.Frame(0.12f);  // into the second walk frame
    anim->SetTrigger("Hit");
    EXPECT_EQ(anim->CurrentState(), "Hit");
    EXPECT_EQ(SpriteName(), "enemies/runner");  // what the controller animates goes back to rest
    t.Frame(0.1f);
    // The flash tint multiplies the sprite's own colour.
    EXPECT_NEAR(sprite->AnimationTint().g, 0.5f, 1e-5);
    // Red is the sprite's own 0x80 and is left alone by the flash; green is the sprite's full 1.0
    // times the flash's 0.5.
    EXPECT_NEAR(t.WorldItems()[0].tint.r, 128.0f / 255.0f, 1e-5);
    EXPECT_NEAR(t.WorldItems()[0].tint.g, 0.5f, 1e-5);
    // Hit lasts 0.2 s. The two steps add up to 0.25 s, and Run starts with the 0.05 s left over.
    t.Frame(0.15f);
    EXPECT_EQ(anim->CurrentState(), "Run");
    EXPECT_NEAR(anim->StateTime(), 0.05f, 1e-5);  // the time past the end carries over
    EXPECT_EQ(sprite->AnimationTint(), platform::Color{});
}

TEST_F(AnimatorTest, StatesShowAndHideChildrenAndMayIgnoreTriggers) {
    anim->SetTrigger("Die");
    EXPECT_EQ(anim->CurrentState(), "Dead");
    EXPECT_FALSE(runner->FindChild("Shadow")->ActiveSelf());
    anim->SetTrigger("Hit");  // the dead ignore hits
    EXPECT_EQ(anim->CurrentState(), "Dead");
    // The fade gets 0.35 s in two steps, because a single step of that length would be cut to a
    // quarter second.
    t.Frame(0.2f);  // frames longer than a quarter second are cut short by the clock
    t.Frame(0.15f);
    EXPECT_NEAR(sprite->AnimationTint().a, 0.0f, 1e-6);

    anim->Play("Revive");
    EXPECT_TRUE(runner->FindChild("Shadow")->ActiveSelf());
    EXPECT_EQ(SpriteName(), "enemies/runner_revived");
    t.Frame(0.12f);
    EXPECT_EQ(anim->CurrentState(), "Run");
}

TEST_F(AnimatorTest, UnknownStateOrTriggerWarnsOnceAndKeepsTheState) {
    // Starting halfway through a tween makes a rejected call visible if it restarts the state:
    // StateTime would drop and the final scale would not reach 1.6.
    anim->Play("Grow");
    t.Frame(0.25f);
    ::testing::internal::CaptureStderr();
    anim->Play("Fly");
    anim->Play("Fly");
    anim->SetTrigger("Dance");
    anim->SetTrigger("Dance");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(anim->CurrentState(), "Grow");
    EXPECT_NEAR(anim->StateTime(), 0.25f, 1e-6);
    const auto first = log.find("has no state \"Fly\"");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("has no state \"Fly\"", first + 1), std::string::npos) << log;
    EXPECT_NE(log.find("walker.json"), std::string::npos) << log;
    const auto trigger = log.find("has no trigger \"Dance\"");
    ASSERT_NE(trigger, std::string::npos) << log;
    EXPECT_EQ(log.find("has no trigger \"Dance\"", trigger + 1), std::string::npos) << log;
    t.Frame(0.25f);
    EXPECT_FLOAT_EQ(body->Local().scale.x, 1.6f);
}

TEST_F(AnimatorTest, StandsStillAtTimeScaleZeroExceptUnscaledStates) {
    anim->Play("Grow");
    platform::Time().timeScale = 0.0f;
    t.Frame(0.25f);
    EXPECT_FLOAT_EQ(body->Local().scale.x, 0.8f);
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.0f);

    // Spin runs on real time and turns the root itself, not Body, by 90 degrees in 0.25 s.
    anim->Play("Spin");
    t.Frame(0.25f);
    EXPECT_NEAR(runner->Local().rotation, 90.0f, 1e-4);
    platform::Time().timeScale = 2.0f;
    anim->Play("Grow");
    t.Frame(0.125f);
    EXPECT_NEAR(body->Local().scale.x, 1.2f, 1e-5);  // fast forward plays it twice as fast
    // The time scale is reached through a free function and not through the fixture, so it is put
    // back by hand for the tests that follow.
    platform::Time().timeScale = 1.0f;
}

TEST_F(AnimatorTest, ActivationStartsTheDefaultOrThePendingState) {
    anim->Play("Grow");
    t.Frame(0.25f);
    runner->SetActive(false);
    runner->SetActive(true);  // a pooled enemy comes back: its walk, at rest
    EXPECT_EQ(anim->CurrentState(), "Run");
    EXPECT_FLOAT_EQ(body->Local().scale.x, 0.8f);

    runner->SetActive(false);
    anim->Play("Bob");  // played while inactive: waits for the activation
    EXPECT_EQ(anim->CurrentState(), "Bob");
    // The entity is still inactive, so this frame must not count towards Bob, which starts at zero
    // on activation.
    t.Frame(0.25f);
    runner->SetActive(true);
    EXPECT_EQ(anim->CurrentState(), "Bob");
    EXPECT_FLOAT_EQ(anim->StateTime(), 0.0f);
}

TEST_F(AnimatorTest, OperationsAreCallableByName) {
    const platform::TypeInfo* type = platform::Registry::Get().Find("Animator");
    ASSERT_NE(type, nullptr);
    // Operations with a parameter are looked up by name and argument kind; CurrentState has none
    // and is called with an empty argument.
    const platform::OpInfo* play = type->FindOp("Play", platform::ArgKind::String);
    const platform::OpInfo* trigger = type->FindOp("SetTrigger", platform::ArgKind::String);
    const platform::OpInfo* current = type->FindOp("CurrentState");
    ASSERT_TRUE(play && trigger && current);
    play->call(*anim, std::string("Grow"));
    EXPECT_EQ(current->call(*anim, {}).value(), "Grow");
    trigger->call(*anim, std::string("Die"));
    EXPECT_EQ(current->call(*anim, {}).value(), "Dead");
}

// The same controller swaps the picture of an Image when the target is a user-interface control.
TEST(AnimatorOnCanvas, FramesSwapAnImage) {
    uitest::TestEngine t{DataDir()};
    // Shadow has to exist because walker hides it in its Dead state. It has no graphic here, which
    // leaves Body as the single canvas item.
    platform::Entity* hud =
        t.Build(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Badge", "components": [{"type": "Animator", "controller": "walker"}], "children": [
            {"name": "Body", "components": [{"type": "Image", "sprite": "enemies/runner"}]},
            {"name": "Shadow"}]}]})");
    ASSERT_NE(hud, nullptr);
    t.Frame(0.12f);
    const auto items = t.CanvasInOrder();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(t.Renderer().NameOf(items[0].sprite), "enemies/runner_step");
}

// One case: the controller's file stem and a piece of the error that loading it must produce.
struct BadController {
    const char* name;
    const char* message;
};

TEST(AnimatorLoading, BadControllersAreLoadErrorsNamingTheFile) {
    uitest::TestEngine t{DataDir()};
    const BadController cases[] = {
        {"bad_next", "state \"Shoot\".next: no state named \"Nowhere\""},
        {"bad_trigger", "triggers.Shoot: no state named \"Fire\""},
        {"bad_default", "default: no state named \"Missing\""},
        {"bad_sprite", "no sprite named \"missing/picture\""},
        {"bad_endless", "loop forever: give it a \"duration\""},
        {"bad_property", "tweens[0].property"},
        {"bad_key", "unknown field \"speed\""},
        {"bad_ease", "unknown easing \"Wobbly\""},
        {"no_such_controller", "cannot open the file"},
    };
    // Each error has to carry three things: the scene path given to Build, the controller's path
    // and the specific problem.
    for (const BadController& c : cases) {
        std::string error;
        const std::string scene =
            std::string(
                R"({"name": "Thing", "components": [{"type": "Animator", "controller": ")") +
            c.name + R"("}]})";
        EXPECT_EQ(t.Build(scene, error, "templates/thing.json"), nullptr) << c.name;
        EXPECT_NE(error.find("templates/thing.json"), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("animations/") + c.name + ".json"), std::string::npos)
            << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // A controller that animates a child the entity does not have.
    std::string error;
    EXPECT_EQ(
        t.Build(
            R"({"name": "Thing", "components": [{"type": "Animator", "controller": "walker"}]})",
            error),
        nullptr);
    EXPECT_NE(error.find("names \"Body\", which is not below Thing"), std::string::npos) << error;
}

// The controllers shipped with the game load and run.
TEST(AnimatorLoading, ShippedControllersLoad) {
    uitest::TestEngine t{SOULSPIRE_BUILD_ASSETS};
    int count = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(SOULSPIRE_BUILD_ASSETS) + "/animations")) {
        if (file.path().extension() != ".json") continue;
        std::string error;
        // This animator sits on no entity, so the loop checks that each file loads, not that its
        // targets exist in a scene.
        platform::Animator animator;
        EXPECT_TRUE(animator.SetController(file.path().stem().string(), error)) << error;
        ++count;
    }
    EXPECT_GT(count, 0);  // the folder was found
}

}  // namespace
