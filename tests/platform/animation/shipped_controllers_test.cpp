/*
 * Plays the game's own dialog_open and button_pulse controllers on a small dialog and checks the
 * poses at chosen times. Both tests build the same DIALOG scene, then call Play or SetTrigger and
 * step the engine. The limits follow the timings in the shipped files, so retuning an animation
 * can require new numbers here.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/time/game_time.h"
#include "platform/ui/ui_test_engine.h"

namespace {

// A settings-like dialog: the animator on the dialog, its panel below it.
const char* DIALOG = R"({"name": "Settings", "components": [{"type": "Canvas", "sortingOrder": 10},
    {"type": "Animator", "controller": "dialog_open"}], "children": [
        {"name": "Panel", "components": [{"type": "UIRect", "sizeDelta": [800, 600]}, {"type": "Panel"}],
         "children": [{"name": "Ok", "components": [{"type": "UIRect", "sizeDelta": [200, 80]},
                                                    {"type": "Image"}, {"type": "Button"},
                                                    {"type": "Animator", "controller": "button_pulse"}]}]}]})";

// Menus open while the game stands still, so the dialog plays on real time.
TEST(ShippedControllers, DialogOpensAndClosesWhileTheGameStandsStill) {
    uitest::TestEngine t{SOULSPIRE_BUILD_ASSETS};
    platform::Entity* dialog = t.Build(DIALOG);
    ASSERT_NE(dialog, nullptr);
    auto* anim = dialog->GetComponent<platform::Animator>();
    platform::Entity* panel = dialog->FindChild("Panel");
    EXPECT_FALSE(panel->ActiveSelf());
    platform::Time().timeScale = 0.0f;

    anim->Play("Open");
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->Local().scale.x, 0.6f);
    // The panel is caught mid-growth. Its scale may overshoot 1.0 on the way, so the width is held
    // below 800 * 1.2 = 960 and not below 800.
    t.Frame(0.1f);
    t.Frame();
    const float growing = panel->Local().scale.x;
    EXPECT_GT(growing, 0.6f);
    ASSERT_FALSE(t.CanvasInOrder().empty());
    EXPECT_LT(t.CanvasInOrder()[0].size.x, 800.0f * 1.2f);
    t.Frame(0.2f);
    EXPECT_FLOAT_EQ(panel->Local().scale.x, 1.0f);
    EXPECT_FLOAT_EQ(t.CanvasInOrder()[0].size.x, 800.0f);

    anim->Play("Close");
    t.Frame(0.1f);
    EXPECT_TRUE(panel->ActiveSelf());
    // Close lasts between 0.1 and 0.2 s and then moves on to Closed by itself, which hides the
    // panel.
    t.Frame(0.1f);
    EXPECT_EQ(anim->CurrentState(), "Closed");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->Local().scale.x, 1.0f);  // back at rest for the next opening
    platform::Time().timeScale = 1.0f;
}

TEST(ShippedControllers, ButtonPopsOnTapAndSettles) {
    uitest::TestEngine t{SOULSPIRE_BUILD_ASSETS};
    platform::Entity* dialog = t.Build(DIALOG);
    ASSERT_NE(dialog, nullptr);
    // The panel starts hidden, so it is opened first to make the button below it active.
    dialog->GetComponent<platform::Animator>()->Play("Open");
    platform::Entity* ok = dialog->FindDescendant("Panel/Ok");
    auto* anim = ok->GetComponent<platform::Animator>();
    anim->SetTrigger("Tap");
    // The pop peaks at 1.15 after 0.12 s and is over by 0.32 s.
    t.Frame(0.12f);
    EXPECT_NEAR(ok->Local().scale.x, 1.15f, 1e-4);
    t.Frame(0.2f);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(ok->Local().scale.x, 1.0f);
}

}  // namespace
