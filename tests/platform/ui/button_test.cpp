#include <gtest/gtest.h>

#include "platform/ui/ui_probe.h"
#include "platform/ui/ui_test_engine.h"

namespace {

using platform::Vec2;
using uitest::UiProbe;

// A 200x100 button in the middle of the canvas (860..1060 x 490..590), bound to the probe.
std::string ButtonScene(const std::string& bindings, bool interactable = true) {
    // The bindings text is pasted in unquoted, so it must be a whole JSON array; "[]" gives a
    // button that calls nothing. The default paths of the tests rely on Target and Play being
    // siblings under Hud.
    return R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Target", "components": [{"type": "UiProbe"}]},
        {"name": "Play", "components": [
            {"type": "UIRect", "sizeDelta": [200, 100]},
            {"type": "Image", "sprite": "ui/button_green"},
            {"type": "Button", "interactable": )" +
           std::string(interactable ? "true" : "false") + R"(, "onClick": )" + bindings + R"(}],
         "children": [{"name": "Icon", "components": [{"type": "UIRect", "sizeDelta": [40, 40]}, {"type": "Image"}]},
                      {"name": "Label", "components": [{"type": "Text", "text": "Play"}]}]}]})";
}

// Gives each test a fresh engine and a click counter. The engine member is built before SetUp
// runs, and its destructor clears the click hook again.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiProbe::Register();
        // The hook is static and captures this fixture, so it must not stay set after the test
        // ends; TestEngine's destructor resets it.
        platform::Button::clickSound = [this] { ++clicks; };
    }
    UiProbe& Probe(platform::Entity& hud) {
        // Neither step is checked for null, so the tree passed in needs a direct child Target that
        // carries a UiProbe, as ButtonScene provides.
        return *hud.FindChild("Target")->GetComponent<UiProbe>();
    }

    uitest::TestEngine t;
    int clicks = 0;
};

TEST_F(ButtonTest, ReleaseInsideCallsEveryBindingInOrder) {
    // Three spellings of the path lead to the same Target, and the operations take an int, a
    // string and nothing, so one click covers each form of binding.
    platform::Entity* hud = t.Build(ButtonScene(R"([
        {"target": "../Target", "component": "UiProbe", "op": "Hit", "arg": 7},
        {"target": "/Hud/Target", "component": "UiProbe", "op": "Say", "arg": "go"},
        {"target": "~/Target", "component": "UiProbe", "op": "Ping"}])"));
    ASSERT_NE(hud, nullptr);
    t.Frame();
    t.Tap({960, 540});
    EXPECT_EQ(Probe(*hud).hits, std::vector<int>{7});
    EXPECT_EQ(Probe(*hud).said, "go");
    EXPECT_EQ(Probe(*hud).pings, 1);
    EXPECT_EQ(clicks, 1);

    // Pressing on a child picture or label of the button clicks the button too.
    t.Tap({960, 540 + 40});
    // The Icon is 40 px high and covers y 520 to 560, so this tap lands on it. The tap at 580
    // falls below the Icon but still within the button's 490 to 590.
    t.Tap({960, 540});
    EXPECT_EQ(Probe(*hud).hits, (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, ReleaseOutsideOrPressOutsideDoesNothing) {
    platform::Entity* hud =
        t.Build(ButtonScene(R"([{"target": "../Target", "component": "UiProbe", "op": "Ping"}])"));
    ASSERT_NE(hud, nullptr);
    t.Frame();
    t.Tap({960, 540}, {1200, 540});  // slid off before letting go
    t.Tap({100, 100}, {960, 540});   // pressed elsewhere, released on it
    EXPECT_EQ(Probe(*hud).pings, 0);
    EXPECT_EQ(clicks, 0);
    // Sliding off and back on before letting go still clicks.
    t.PointerAt({960, 540}, true);
    // x 1300 is beyond the button's right edge at 1060. Each call is a frame of its own, so the
    // button does see the pointer leave and return before the release.
    t.PointerAt({1300, 540}, true);
    t.PointerAt({1000, 520}, false);
    EXPECT_EQ(Probe(*hud).pings, 1);
}

TEST_F(ButtonTest, DisabledButtonDoesNothingAndLooksGrey) {
    platform::Entity* hud = t.Build(
        ButtonScene(R"([{"target": "../Target", "component": "UiProbe", "op": "Ping"}])", false));
    ASSERT_NE(hud, nullptr);
    t.Tap({960, 540});
    EXPECT_EQ(Probe(*hud).pings, 0);
    EXPECT_EQ(clicks, 0);
    const auto items = t.CanvasInOrder();
    // The button's picture, its Icon and its Label. Target has no picture or text and adds no
    // item, so the loop shows that the grey look reaches the children too.
    ASSERT_EQ(items.size(), 3u);
    for (const auto& item : items) {
        EXPECT_FLOAT_EQ(item.tint.a, 0.6f);
        EXPECT_FLOAT_EQ(item.tint.r, platform::Button::DISABLED_TINT.r);
    }
    // Made interactable again by the game, it works.
    hud->FindChild("Play")->GetComponent<platform::Button>()->interactable = true;
    t.Tap({960, 540});
    EXPECT_EQ(Probe(*hud).pings, 1);
}

// While held over the button, it and everything on it draw darker and 4 px lower.
TEST_F(ButtonTest, PressedLookMovesTheWholeButton) {
    platform::Entity* hud = t.Build(ButtonScene("[]"));
    ASSERT_NE(hud, nullptr);
    t.Frame();
    // CanvasInOrder returns copies, so these items keep their values when the next frame draws the
    // pressed look.
    const auto before = t.CanvasInOrder();
    t.PointerAt({960, 540}, true);
    const auto held = t.CanvasInOrder();
    // The loop pairs items by index, so a differing count has to stop the test here, before
    // held[i] or before[i] could run past an end.
    ASSERT_EQ(held.size(), before.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_FLOAT_EQ(held[i].center.y, before[i].center.y + platform::Button::PRESSED_OFFSET);
        EXPECT_FLOAT_EQ(held[i].tint.r, before[i].tint.r * platform::Button::PRESSED_TINT.r);
    }
    t.PointerAt({1500, 540}, true);  // held but off the button: normal look
    EXPECT_FLOAT_EQ(t.CanvasInOrder()[0].center.y, before[0].center.y);
    t.PointerAt({1500, 540}, false);
}

// One faulty onClick array and a piece of the message it must produce.
struct BadBinding {
    const char* bindings;
    const char* message;
};

TEST_F(ButtonTest, BadBindingsAreLoadErrorsNamingFileAndField) {
    // The cases cover an unknown component, an unknown operation, an argument of the wrong kind or
    // left out, a path that leads nowhere, and an unknown field. The last two name no target: one
    // then fails for want of a UiProbe, the other on its extra field.
    const BadBinding cases[] = {
        {R"([{"target": "../Target", "component": "NoSuchThing", "op": "Ping"}])",
         "unknown component \"NoSuchThing\""},
        {R"([{"target": "../Target", "component": "UiProbe", "op": "Fly"}])",
         "UiProbe has no operation \"Fly\""},
        {R"([{"target": "../Target", "component": "UiProbe", "op": "Hit"}])",
         "taking no argument (it takes an int)"},
        {R"([{"target": "../Target", "component": "UiProbe", "op": "Ping", "arg": 1.5}])",
         "arg: expected an int or a string"},
        {R"([{"target": "../Nobody", "component": "UiProbe", "op": "Ping"}])",
         "no entity at \"../Nobody\""},
        {R"([{"component": "UiProbe", "op": "Ping"}])", "has no UiProbe"},
        {R"([{"component": "UiProbe", "op": "Ping", "when": 1}])", "unknown field \"when\""},
    };
    for (const BadBinding& c : cases) {
        std::string error;
        // The name scenes/menu.json goes in only as a label for messages, as the JSON itself comes
        // from the string. Build puts it in front of a message that does not already start with
        // it.
        EXPECT_EQ(t.Build(ButtonScene(c.bindings), error, "scenes/menu.json"), nullptr)
            << c.bindings;
        EXPECT_NE(error.find("scenes/menu.json"), std::string::npos) << error;
        EXPECT_NE(error.find("Button.onClick"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// The press on a user-interface control never reaches the battlefield below it.
platform::EntityRef worldHit;
// A plain function cannot capture the test's entity, so it hands back the one kept in worldHit. It
// ignores the point, which makes the field lie under the whole screen.
platform::Entity* PickWorld(Vec2) {
    return worldHit.Get();
}

TEST_F(ButtonTest, RaycastTargetsKeepThePointerFromTheWorld) {
    platform::Entity* field = t.Build(R"({"name": "Field", "components": [{"type": "UiProbe"}]})");
    ASSERT_NE(field, nullptr);
    worldHit = field->Ref();
    t.Get().Pointer().SetColliderPicker(PickWorld);
    t.Build(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Blocker", "components": [{"type": "UIRect", "anchoredPosition": [-500, 0]}, {"type": "Image"}]},
        {"name": "Decor", "components": [{"type": "UIRect", "anchoredPosition": [500, 0]},
                                         {"type": "Image", "raycastTarget": false}]},
        {"name": "Label", "components": [{"type": "Text", "text": "over everything"}]}]})");
    t.Frame();
    UiProbe& probe = *field->GetComponent<UiProbe>();
    // The Blocker is centred 500 px left of the middle, at 960 - 500 = 460. Its picture takes the
    // press, so the field's count stays at 0.
    t.Tap({460, 540});
    EXPECT_EQ(probe.downs, 0);
    t.Tap({1460, 540});  // a picture that is not a raycast target
    EXPECT_EQ(probe.downs, 1);
    // Only the Label lies here: having no UIRect it fills the canvas, yet the press goes through
    // it to the field.
    t.Tap({100, 100});  // labels never take the pointer
    EXPECT_EQ(probe.downs, 2);
    t.Get().Pointer().SetColliderPicker(nullptr);
}

// A control's own components hear the press, the drag while held and the release, like a
// collider's (skill buttons drag their skill onto the field this way).
TEST_F(ButtonTest, ControlComponentsHearPressDragAndRelease) {
    platform::Entity* hud =
        t.Build(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Skill", "components": [{"type": "UIRect", "sizeDelta": [120, 120]}, {"type": "Image"},
                                         {"type": "UiProbe"}]}]})");
    ASSERT_NE(hud, nullptr);
    t.Frame();
    UiProbe& probe = *hud->FindChild("Skill")->GetComponent<UiProbe>();
    // The frame of the press counts as a down and not as a drag. The two held moves that follow
    // give one drag each, and the release adds an up but no third drag.
    t.PointerAt({960, 540}, true);
    EXPECT_EQ(probe.downs, 1);
    EXPECT_EQ(probe.drags, 0);
    t.PointerAt({1200, 700}, true);
    t.PointerAt({1400, 800}, true);
    EXPECT_EQ(probe.drags, 2);
    t.PointerAt({1400, 800}, false);  // released far from the control
    EXPECT_EQ(probe.ups, 1);
    // One more frame with the pointer up shows that dragging has ended.
    t.Frame();
    EXPECT_EQ(probe.drags, 2);
}

// A button smaller than a finger takes presses over MIN_TOUCH_SIZE (110 px) around it, in a
// dialog too; where that area lies over another button's picture (a badge on a level marker),
// the picture under the finger wins.
TEST_F(ButtonTest, SmallButtonsTakePressesOverAFingerSizedSquare) {
    platform::Entity* hud =
        t.Build(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Target", "components": [{"type": "UiProbe"}]},
        {"name": "Dim", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                        "sizeDelta": [0, 0]}, {"type": "Panel"}]},
        {"name": "Marker", "components": [{"type": "UIRect", "sizeDelta": [116, 116]}, {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "/Hud/Target", "component": "UiProbe", "op": "Hit", "arg": 1}]}],
         "children": [{"name": "Badge", "components": [
            {"type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-6, 6],
             "sizeDelta": [58, 58]}, {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "/Hud/Target", "component": "UiProbe", "op": "Hit", "arg": 2}]}]}]},
        {"name": "Close", "components": [{"type": "UIRect", "anchoredPosition": [500, 0], "sizeDelta": [40, 40]},
            {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "/Hud/Target", "component": "UiProbe", "op": "Hit", "arg": 3}]}]}]})");
    ASSERT_NE(hud, nullptr);
    t.Frame();
    t.Tap({1460 + 54, 540 + 54});  // the close button's corner of 110 px, over the dim panel
    t.Tap({1460 + 60, 540});       // beyond it
    t.Tap({1012, 488});            // on the badge (at the marker's top-right corner)
    t.Tap({975, 500});             // on the marker, within the badge's touch area
    t.Tap({1050, 470});            // off the marker, within the badge's touch area
    EXPECT_EQ(Probe(*hud).hits, (std::vector<int>{3, 2, 1, 2}));
}

// A dialog opened over a button takes the presses in its area.
TEST_F(ButtonTest, LaterControlsAreOnTopForThePointer) {
    platform::Entity* hud =
        t.Build(ButtonScene(R"([{"target": "../Target", "component": "UiProbe", "op": "Ping"}])"));
    ASSERT_NE(hud, nullptr);
    platform::Entity* dialog =
        t.Build(R"({"name": "Dialog", "components": [{"type": "Canvas", "sortingOrder": 1}],
        "children": [{"name": "Panel", "components": [{"type": "UIRect", "sizeDelta": [600, 400]}, {"type": "Panel"}]}]})");
    ASSERT_NE(dialog, nullptr);
    t.Frame();
    // The Panel is 600x400 around the middle, 660 to 1260 by 340 to 740, so it covers the button
    // completely.
    t.Tap({960, 540});
    EXPECT_EQ(Probe(*hud).pings, 0);
    dialog->SetActive(false);
    // No extra frame runs after SetActive, so the hidden dialog must already be out of the way for
    // this very press.
    t.Tap({960, 540});
    EXPECT_EQ(Probe(*hud).pings, 1);
}

}  // namespace
