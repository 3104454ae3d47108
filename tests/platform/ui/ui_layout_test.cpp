/*
 * Checks the arithmetic that turns anchors, pivot, offset, size and scale into a rectangle on the
 * 1920x1080 canvas. The first test feeds a table of cases straight to LayoutChild, with the canvas
 * itself as the parent and no engine. The second builds a nested scene and reads the placed
 * pictures from a frame, which shows that a parent's rectangle and scale reach its children.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_test_engine.h"

namespace {

using platform::Vec2;

// One row of the table: the values given to LayoutChild, then the centre and size expected back.
// Rows are filled by position, so a field moved here must move in each row too.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    float scale;
    Vec2 localPosition;
    Vec2 center, size;
};

// Anchors and pivots are measured from the top left of the parent; y grows downwards.
// clang-format off
const LayoutCase CASES[] = {
    // what                                     anchorMin    anchorMax    pivot        anchored   sizeDelta   scale local     centre        size
    {"centred box",                             {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},    {200, 100}, 1, {0, 0},   {960, 540},   {200, 100}},
    {"offset right and down",                   {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 40},  {10, 10},   1, {0, 0},   {990, 580},   {10, 10}},
    {"top-left corner, pivot top-left",         {0, 0},       {0, 0},       {0, 0},       {10, 20},  {100, 50},  1, {0, 0},   {60, 45},     {100, 50}},
    {"bottom-right corner, pivot bottom-right", {1, 1},       {1, 1},       {1, 1},       {-10, -10},{100, 100}, 1, {0, 0},   {1860, 1020}, {100, 100}},
    {"stretched with a margin",                 {0, 0},       {1, 1},       {0.5f, 0.5f}, {0, 0},    {-40, -40}, 1, {0, 0},   {960, 540},   {1880, 1040}},
    {"bar along the top",                       {0, 0},       {1, 0},       {0.5f, 0},    {0, 0},    {0, 120},   1, {0, 0},   {960, 60},    {1920, 120}},
    {"right half",                              {0.5f, 0},    {1, 1},       {0.5f, 0.5f}, {0, 0},    {0, 0},     1, {0, 0},   {1440, 540},  {960, 1080}},
    {"scaled about its pivot",                  {0, 0},       {0, 0},       {0, 0},       {100, 100},{100, 50},  2, {0, 0},   {200, 150},   {200, 100}},
    {"slid by its own position",                {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0},   {50, 50},   1, {0, -20}, {970, 520},   {50, 50}},
};
// clang-format on

TEST(UiLayout, AnchorsPivotsAndScaleOnTheCanvas) {
    // Two rows worked through. "Stretched with a margin" spans the whole canvas and sizeDelta is
    // added to that span: 1920 - 40 = 1880 wide. "Bottom-right corner" puts the pivot at 1920 - 10
    // = 1910, and the box reaches 100 px left of it, so its centre is at x 1860.
    for (const LayoutCase& c : CASES) {
        platform::UIRect rect;
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchoredPosition;
        rect.sizeDelta = c.sizeDelta;
        platform::Transform local;
        // With scale 2 the 100x50 box grows to 200x100 while its pivot stays at (100, 100), which
        // moves the centre to (200, 150).
        local.scale = {c.scale, c.scale, 1};
        // The transform's own position comes on top of the anchored place: a y of -20 lifts the
        // centre from 540 to 520.
        local.position = {c.localPosition.x, c.localPosition.y, 0};
        const platform::LayoutFrame f =
            platform::LayoutChild(platform::CanvasRootFrame(), &rect, local);
        EXPECT_FLOAT_EQ(f.Center().x, c.center.x) << c.what;
        EXPECT_FLOAT_EQ(f.Center().y, c.center.y) << c.what;
        EXPECT_FLOAT_EQ(f.Size().x, c.size.x) << c.what;
        EXPECT_FLOAT_EQ(f.Size().y, c.size.y) << c.what;
    }
}

// A child is laid out in its parent's rectangle, and the parent's scale carries to it.
TEST(UiLayout, NestedRectanglesFollowTheirParent) {
    uitest::TestEngine t;
    t.Build(R"({"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Box", "scale": [0.5, 0.5], "components": [
            {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [100, 100], "sizeDelta": [400, 200]}],
         "children": [
            {"name": "Corner", "components": [
                {"type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 100]},
                {"type": "Image"}]},
            {"name": "Fill", "components": [{"type": "Image"}]}]}]})");
    t.Frame();
    const auto items = t.CanvasInOrder();
    // Box has only a UIRect and draws nothing itself, so the two items are Corner and then Fill,
    // in sibling order.
    ASSERT_EQ(items.size(), 2u);
    // Box covers (100,100)-(300,200) on the canvas; its corner child is 50 px at its bottom right.
    EXPECT_FLOAT_EQ(items[0].center.x, 275.0f);
    // Corner's 100 px shrink to 50 under Box's scale of 0.5. Its bottom edge is Box's, at 200, so
    // its middle is 200 - 25 = 175.
    EXPECT_FLOAT_EQ(items[0].center.y, 175.0f);
    EXPECT_FLOAT_EQ(items[0].size.x, 50.0f);
    // Without a UIRect a child fills its parent.
    EXPECT_FLOAT_EQ(items[1].center.x, 200.0f);
    EXPECT_FLOAT_EQ(items[1].center.y, 150.0f);
    EXPECT_FLOAT_EQ(items[1].size.x, 200.0f);
    EXPECT_FLOAT_EQ(items[1].size.y, 100.0f);
}

}  // namespace
