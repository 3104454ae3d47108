/*
 * Covers the sprite name catalogue and the renderer that draws nothing. The catalogue scans the
 * test data folder and gives out ids, and the null renderer answers name lookups from the same
 * folder, so game code can run without a window.
 */
#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "platform/render/sprite_catalog.h"
#include "render_test_data.h"

namespace platform {
namespace {

TEST(SpriteCatalog, NamesAreSpritePathsWithoutTheExtensionInNameOrder) {
    SpriteCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Scan(RenderTestData(), error)) << error;
    // Asserted before the lookups by id. Ids run from 1 to 4 in name order, and a name must match
    // the whole path below the sprites folder, without its extension.
    ASSERT_EQ(catalog.Count(), 4u);
    EXPECT_EQ(catalog.NameOf(1), "blue_square");
    EXPECT_EQ(catalog.NameOf(2), "red_circle");
    EXPECT_EQ(catalog.NameOf(3), "shapes/halves");
    EXPECT_EQ(catalog.NameOf(4), "shapes/wide_bar");
    EXPECT_EQ(catalog.IdOf("shapes/halves"), 3u);
    EXPECT_EQ(catalog.IdOf("shapes/halves.svg"), NO_SPRITE);
    EXPECT_EQ(catalog.IdOf("halves"), NO_SPRITE);
}

// A missing folder counts as success with nothing found, not as a failed scan.
TEST(SpriteCatalog, MissingSpritesFolderIsEmpty) {
    SpriteCatalog catalog;
    std::string error;
    EXPECT_TRUE(catalog.Scan(RenderTestData("/no_such_folder"), error));
    EXPECT_EQ(catalog.Count(), 0u);
}

TEST(NullRenderer, KnowsSpriteNamesButDrawsNothing) {
    std::unique_ptr<Renderer> renderer = MakeNullRenderer(RenderTestData());
    EXPECT_TRUE(renderer->HasSprite("red_circle"));
    EXPECT_NE(renderer->SpriteIdOf("red_circle"), NO_SPRITE);
    EXPECT_FALSE(renderer->HasSprite("enemies/nobody"));
    EXPECT_EQ(renderer->SpriteIdOf("enemies/nobody"), NO_SPRITE);
    EXPECT_EQ(renderer->ViewSize(), (Vec2{1920, 1080}));

    std::string error;
    EXPECT_FALSE(renderer->SaveScreenshot(DrawList{}, "unused.png", 64, 64, error));
    EXPECT_EQ(error, "screenshots need the SDL renderer");
}

TEST(NullRenderer, PollInputLeavesTheStateToWhoeverDrivesTheGame) {
    std::unique_ptr<Renderer> renderer = MakeNullRenderer();
    InputState input;
    // Stands in for input set by a test or script; polling must neither clear nor overwrite it.
    input.current = {true, {10, 20}};
    input.backPressed = true;
    renderer->PollInput(input);
    EXPECT_TRUE(input.current.down);
    EXPECT_EQ(input.current.canvas, (Vec2{10, 20}));
    EXPECT_TRUE(input.backPressed);
    // This renderer was made without an assets folder, so even a name the other test finds is
    // unknown here.
    EXPECT_FALSE(renderer->HasSprite("red_circle"));
}

}  // namespace
}  // namespace platform
