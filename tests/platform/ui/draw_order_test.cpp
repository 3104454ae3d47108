/*
 * Checks the order and the contents of the canvas items that a tree of controls turns into. Scenes
 * are put together from JSON, one frame is run, and CanvasInOrder returns the items sorted as they
 * would be drawn. Box gives each control its own shade of red and Reds turns the tints back into
 * digits, so an expected order reads as a short list of numbers. The last two tests look at the
 * fields of single items instead.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_test_engine.h"

namespace {

// Each control is told apart by its red channel.
std::string Box(const char* name, float red, const char* children = "") {
    // children takes JSON objects joined by commas, without the brackets, so the result of one Box
    // can be nested in another. No UIRect is given, so boxes fill their parent and overlap, and
    // only the order tells them apart.
    return std::string(R"({"name": ")") + name +
           R"(", "components": [{"type": "Image", "color": [)" + std::to_string(red) +
           R"(, 0, 0]}], "children": [)" + children + "]}";
}

std::vector<int> Reds(const std::vector<platform::DrawItem>& items) {
    std::vector<int> reds;
    // Adding 0.5 before the cast rounds to the nearest digit: 0.3 gives about 3.5 and then 3, even
    // if the float is a shade below 0.3. Shades in steps of 0.1 therefore stay distinct.
    for (const auto& item : items) reds.push_back(static_cast<int>(item.tint.r * 10.0f + 0.5f));
    return reds;
}

// Later siblings draw over earlier ones and children over their parent, whatever order the
// controls were enabled in.
TEST(UiDrawOrder, FollowsTheTreeNotTheEnableOrder) {
    uitest::TestEngine t;
    // The joined children are a temporary string whose c_str() is valid until the whole Build
    // statement ends, which is long enough because Box copies the text.
    platform::Entity* hud =
        t.Build(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [)" +
                Box("Back", 0.1f, (Box("BackIcon", 0.2f) + "," + Box("BackLabel", 0.3f)).c_str()) +
                "," + Box("Front", 0.4f) + "]}");
    ASSERT_NE(hud, nullptr);
    t.Frame();
    EXPECT_EQ(Reds(t.CanvasInOrder()), (std::vector<int>{1, 2, 3, 4}));

    // Re-enabling the first subtree puts its controls last in the enable order.
    hud->FindChild("Back")->SetActive(false);
    hud->FindChild("Back")->SetActive(true);
    t.Frame();
    EXPECT_EQ(Reds(t.CanvasInOrder()), (std::vector<int>{1, 2, 3, 4}));

    // Hiding one child leaves its parent (1) and its sibling (3) in place and takes out only the
    // 2.
    hud->FindDescendant("Back/BackIcon")->SetActive(false);
    t.Frame();
    EXPECT_EQ(Reds(t.CanvasInOrder()), (std::vector<int>{1, 3, 4}));
}

TEST(UiDrawOrder, CanvasesDrawBySortingOrder) {
    uitest::TestEngine t;
    // The canvases are built in the order 5, default, -1, so an order that followed creation would
    // give 5, 1, 2, 9 instead of the 9, 1, 2, 5 expected below.
    t.Build(
        R"({"name": "Dialog", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [)" +
        Box("Panel", 0.5f) + "]}");
    t.Build(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [)" +
            Box("A", 0.1f) + "," + Box("B", 0.2f) + "]}");
    t.Build(
        R"({"name": "Back", "components": [{"type": "Canvas", "sortingOrder": -1}], "children": [)" +
        Box("Sky", 0.9f) + "]}");
    t.Frame();
    const auto items = t.CanvasInOrder();
    EXPECT_EQ(Reds(items), (std::vector<int>{9, 1, 2, 5}));
    // The canvas's sortingOrder is copied onto its items, which is what lets items of several
    // canvases be sorted in one list.
    EXPECT_EQ(items.back().sortingOrder, 5);
}

// A canvas inside another draws on its own, by its own order, and the outer walk skips it.
TEST(UiDrawOrder, NestedCanvasDrawsOnItsOwn) {
    uitest::TestEngine t;
    t.Build(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Popup", "components": [{"type": "Canvas", "sortingOrder": 3}], "children": [)" +
            Box("Inner", 0.6f) + "]}," + Box("Outer", 0.1f) + "]}");
    t.Frame();
    // Inner must appear once, as the 6. Had the outer walk entered Popup as well, there would be a
    // second 6 in the list.
    EXPECT_EQ(Reds(t.CanvasInOrder()), (std::vector<int>{1, 6}));
}

TEST(UiDrawOrder, ImageFillAmountReachesTheDrawItem) {
    uitest::TestEngine t;
    platform::Entity* hud =
        t.Build(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "Image", "sprite": "ui/bar_fill", "imageType": "Filled",
                                       "fillAmount": 0.25}]},
        {"name": "Cooldown", "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Radial",
                                            "fillAmount": 1.5}]},
        {"name": "Plain", "components": [{"type": "Image", "fillAmount": 0.5}]}]})");
    ASSERT_NE(hud, nullptr);
    t.Frame();
    auto items = t.CanvasInOrder();
    ASSERT_EQ(items.size(), 3u);
    // The type Filled makes the item a Fill. Bar names no fillMethod, so Horizontal is the
    // default.
    EXPECT_EQ(items[0].kind, platform::DrawKind::Fill);
    EXPECT_FLOAT_EQ(items[0].fill, 0.25f);
    EXPECT_EQ(items[0].fillMethod, platform::FillMethod::Horizontal);
    EXPECT_EQ(t.Renderer().NameOf(items[0].sprite), "ui/bar_fill");
    EXPECT_EQ(items[1].fillMethod, platform::FillMethod::Radial);
    EXPECT_FLOAT_EQ(items[1].fill, 1.0f);  // clamped
    EXPECT_EQ(items[2].kind, platform::DrawKind::Sprite);
    // Plain sets fillAmount to 0.5 but is not Filled, so the fraction is ignored and the item goes
    // out whole.
    EXPECT_FLOAT_EQ(items[2].fill, 1.0f);

    // The game changes the fraction at run time; the next frame shows it.
    hud->FindChild("Bar")->GetComponent<platform::Image>()->fillAmount = 0.75f;
    t.Frame();
    EXPECT_FLOAT_EQ(t.CanvasInOrder()[0].fill, 0.75f);
}

TEST(UiDrawOrder, PanelAndTextItems) {
    uitest::TestEngine t;
    t.Build(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Frame", "components": [
            {"type": "UIRect", "sizeDelta": [400, 300]},
            {"type": "Panel", "color": "#5A3A24", "outlineColor": "#E0B04A", "outlineWidth": 6, "cornerRadius": 24}],
         "children": [
            {"name": "Label", "components": [
                {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 60]},
                {"type": "Text", "text": "Tower remains: 10.", "fontSize": 40, "alignment": "Left"}]}]}]})");
    t.Frame();
    const auto items = t.CanvasInOrder();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, platform::DrawKind::Panel);
    EXPECT_FLOAT_EQ(items[0].cornerRadius, 24.0f);
    EXPECT_FLOAT_EQ(items[0].outlineWidth, 6.0f);
    // The outline colour begins with the hex byte E0, which is 224, so red is 224 / 255, about
    // 0.878.
    EXPECT_NEAR(items[0].outline.r, 0xE0 / 255.0f, 1e-6);
    EXPECT_EQ(items[1].kind, platform::DrawKind::Text);
    // A fatal check, because the next line reads through the pointer.
    ASSERT_NE(items[1].text, nullptr);
    EXPECT_EQ(*items[1].text, "Tower remains: 10.");
    // For text, size.y carries the font size of 40 and not the 60 px height of the label's
    // rectangle.
    EXPECT_FLOAT_EQ(items[1].size.y, 40.0f);
    EXPECT_EQ(items[1].align, platform::TextAlign::Left);
    // Left aligned: the anchor is the middle of the label's left edge (the panel spans 760..1160).
    EXPECT_FLOAT_EQ(items[1].center.x, 760.0f);
    // The panel is 300 px high around 540, so its top is at 390. The label is a strip 60 px high
    // along that top, and its middle lies 30 px lower, at 420.
    EXPECT_FLOAT_EQ(items[1].center.y, 390.0f + 30.0f);
}

}  // namespace
