/*
 * Checks the renderer made by MakeSdlRenderer: how it reports bad pictures, and how often it draws
 * sprites and labels anew instead of reusing cached textures. BusyList builds one fixed mix of
 * world and canvas items, which the cache tests send through Present or SaveScreenshot. They then
 * read the counters from Stats and compare them between calls. Each test makes its own renderer,
 * so the counts of one do not leak into the next.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/render/renderer.h"
#include "render_test_data.h"

namespace platform {
namespace {

TEST(SpriteLoading, ABrokenSvgStopsCreationWithAnErrorNamingTheFile) {
    struct Case {
        const char* assets;
        const char* file;
    };
    // Each case pairs a data folder with the file name that the error text must contain; creation
    // has to give back null as well.
    const Case cases[] = {{"/broken", "broken.svg"}, {"/blank", "cut_short.svg"}};
    for (const Case& c : cases) {
        WindowOptions options;
        options.headless = true;
        std::string error;
        EXPECT_EQ(MakeSdlRenderer(options, RenderTestData(c.assets), error), nullptr);
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
    }
}

// A busy little frame: sprites of several sizes, fills, panels, circles and labels.
DrawList BusyList(Renderer& renderer, const std::string& label) {
    DrawList list;
    const char* names[] = {"red_circle", "blue_square", "shapes/halves", "shapes/wide_bar"};
    for (int i = 0; i < 12; ++i) {
        DrawItem item;
        item.sprite = renderer.SpriteIdOf(names[i % 4]);
        item.center = {static_cast<float>(i) - 6.0f, static_cast<float>(i % 3) - 1.0f};
        // Width follows i % 4, the same cycle as the names, so a sprite keeps one width through
        // the list: red_circle is 0.5 wide and shapes/wide_bar 1.25.
        item.size = {0.5f + 0.25f * static_cast<float>(i % 4), 1.0f};
        // Items 0, 5 and 10 become fills. Items 0 and 10 are even and so Radial, while 5 is
        // Horizontal, which brings both methods into one frame.
        item.kind = i % 5 == 0 ? DrawKind::Fill : DrawKind::Sprite;
        item.fillMethod = i % 2 == 0 ? FillMethod::Radial : FillMethod::Horizontal;
        item.fill = 0.6f;
        item.rotation = 15.0f * static_cast<float>(i);
        list.world.push_back(item);
    }
    DrawItem panel;
    panel.kind = DrawKind::Panel;
    panel.space = DrawSpace::Canvas;
    panel.center = {960, 60};
    panel.size = {600, 100};
    panel.cornerRadius = 20;
    panel.outlineWidth = 4;
    panel.outline = {0.2f, 0.1f, 0.0f, 1.0f};
    list.canvas.push_back(panel);
    DrawItem text;
    text.kind = DrawKind::Text;
    text.space = DrawSpace::Canvas;
    text.center = {960, 60};
    text.size = {0, 40};
    // The item holds the address of the caller's string, so the label must outlive the list and
    // any drawing of it.
    text.text = &label;
    list.canvas.push_back(text);
    return list;
}

TEST(SpriteCache, ASecondFrameOfTheSameListRasterisesNothing) {
    WindowOptions options;
    options.width = 640;
    options.height = 360;
    options.vsync = false;
    std::string error;
    auto renderer = MakeSdlRenderer(options, RenderTestData(), error);
    ASSERT_TRUE(renderer) << error;
    EXPECT_EQ(renderer->ViewSize(), (Vec2{640, 360}));
    const std::string label = "Gold 120";
    const DrawList list = BusyList(*renderer, label);

    renderer->Present(list);
    const RenderStats first = renderer->Stats();
    // Without these two checks the equalities below would also hold for counters that stay at
    // zero.
    EXPECT_GT(first.spriteRasterisations, 0u);
    EXPECT_GT(first.textRenders, 0u);
    renderer->Present(list);
    const RenderStats second = renderer->Stats();
    EXPECT_EQ(second.spriteRasterisations, first.spriteRasterisations);
    EXPECT_EQ(second.textRenders, first.textRenders);
    EXPECT_EQ(second.cachedTextures, first.cachedTextures);
}

TEST(SpriteCache, ScreenshotsReuseTexturesAtOneSizeAndRasteriseAfreshAtAnother) {
    WindowOptions options;
    options.headless = true;
    std::string error;
    auto renderer = MakeSdlRenderer(options, RenderTestData(), error);
    ASSERT_TRUE(renderer) << error;
    const std::string label = "Lives 20";
    const DrawList list = BusyList(*renderer, label);
    const std::string path = testing::TempDir() + "render_cache.png";

    ASSERT_TRUE(renderer->SaveScreenshot(list, path, 320, 180, error)) << error;
    const RenderStats first = renderer->Stats();
    ASSERT_TRUE(renderer->SaveScreenshot(list, path, 320, 180, error)) << error;
    EXPECT_EQ(renderer->Stats().spriteRasterisations, first.spriteRasterisations);
    EXPECT_EQ(renderer->Stats().textRenders, first.textRenders);

    // Four times the earlier width and height, so the textures made for 320x180 no longer fit the
    // drawn size and the count has to rise.
    ASSERT_TRUE(renderer->SaveScreenshot(list, path, 1280, 720, error)) << error;
    EXPECT_GT(renderer->Stats().spriteRasterisations, first.spriteRasterisations);
}

TEST(SpriteCache, ChangingLabelsStayWithinTheTextCache) {
    WindowOptions options;
    options.headless = true;
    std::string error;
    auto renderer = MakeSdlRenderer(options, RenderTestData(), error);
    ASSERT_TRUE(renderer) << error;
    const std::string path = testing::TempDir() + "render_labels.png";
    std::string label;
    DrawList list;
    DrawItem text;
    text.kind = DrawKind::Text;
    text.space = DrawSpace::Canvas;
    text.center = {960, 540};
    text.size = {0, 30};
    // The list is built once. Since the item points at label, each new text written in the loop
    // reaches the renderer without touching the list.
    text.text = &label;
    list.canvas.push_back(text);
    for (int gold = 0; gold < 400; ++gold) {
        label = "Gold " + std::to_string(gold);
        ASSERT_TRUE(renderer->SaveScreenshot(list, path, 64, 36, error)) << error;
    }
    // "Gold 0" to "Gold 399" are 400 different texts, so each needs a render of its own. The limit
    // of 256 textures means that the cache cannot keep one for each of them.
    EXPECT_EQ(renderer->Stats().textRenders, 400u);
    EXPECT_LE(renderer->Stats().cachedTextures, 256u);
}

}  // namespace
}  // namespace platform
