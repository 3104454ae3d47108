#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/render/renderer.h"
#include "render_test_data.h"
#include "support/screenshot_shot.h"

namespace platform {
namespace {

const Color CLEAR{0.0f, 1.0f, 0.0f, 1.0f};  // pure green, unlike every test picture

// Checks a colour to within a few steps (scaling blends the edges of pictures).
testing::AssertionResult Near(Rgb actual, Rgb expected) {
    if (actual.Near(expected, 8)) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

const Rgb RED{255, 0, 0};
const Rgb BLUE{0, 0, 255};
const Rgb GREEN{0, 255, 0};
const Rgb BLACK{0, 0, 0};

// Gives each test a fresh windowless renderer and an empty draw list. A fatal failure in SetUp
// keeps the test body from running, so the tests can use the renderer without checking it.
class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        WindowOptions options;
        options.headless = true;
        std::string error;
        renderer_ = MakeSdlRenderer(options, RenderTestData(), error);
        ASSERT_TRUE(renderer_) << error;
        list_.clearColor = CLEAR;
    }

    // Sets just the sprite, place and size; the tests change the other fields afterwards. An
    // unknown name is reported, but the item is still returned.
    DrawItem Sprite(const std::string& name, Vec2 center, Vec2 size) {
        DrawItem item;
        item.sprite = renderer_->SpriteIdOf(name);
        EXPECT_NE(item.sprite, NO_SPRITE) << name;
        item.center = center;
        item.size = size;
        return item;
    }

    // 480x270 is the reference shape: 27 pixels a world unit, a quarter pixel a canvas pixel.
    std::unique_ptr<Shot> Take(int width = 480, int height = 270) {
        // The file is named after the running test, so a second Take in the same test overwrites
        // the first picture. Compare the returned shots, not the files.
        const std::string path = testing::TempDir() + "render_" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name() +
                                 ".png";
        std::string error;
        EXPECT_TRUE(renderer_->SaveScreenshot(list_, path, width, height, error)) << error;
        auto shot = std::make_unique<Shot>(path);
        EXPECT_TRUE(shot->IsLoaded()) << IMG_GetError();
        return shot;
    }

    std::unique_ptr<Renderer> renderer_;
    DrawList list_;
};

TEST_F(ScreenshotTest, WorldPointsLandWhereTheCameraPutsThem) {
    list_.world.push_back(Sprite("blue_square", {2, 1}, {2, 2}));
    list_.world.push_back(Sprite("red_circle", {-3, -2}, {2, 2}));
    auto shot = Take();
    ASSERT_TRUE(shot->IsLoaded());
    EXPECT_EQ(shot->Width(), 480);
    EXPECT_EQ(shot->Height(), 270);
    // (2, 1) is 54 pixels right of and 27 above the centre (240, 135); the square is 54 wide.
    EXPECT_TRUE(Near(shot->At(294, 108), BLUE));
    // The square reaches 27 pixels from its centre, so an offset of 25 is inside and 30 is
    // outside. The circle at (-3, -2) lands on (240 - 81, 135 + 54) = (159, 189), and the offset
    // (25, 25) is about 35 pixels out, beyond its radius of 27.
    EXPECT_TRUE(Near(shot->At(294 - 25, 108 - 25), BLUE));
    EXPECT_TRUE(Near(shot->At(294 + 30, 108), GREEN));
    EXPECT_TRUE(Near(shot->At(159, 189), RED));
    // The circle's bounding corner stays clear: the picture is round.
    EXPECT_TRUE(Near(shot->At(159 - 25, 189 - 25), GREEN));
    EXPECT_TRUE(Near(shot->At(5, 5), GREEN));
}

TEST_F(ScreenshotTest, OtherShapesGetBarsAndTheViewStays16By9) {
    list_.world.push_back(Sprite("blue_square", {0, 0}, {2, 2}));
    // 400x300: the view is 400x225 starting 37.5 pixels down, 22.5 pixels a unit.
    auto shot = Take(400, 300);
    ASSERT_TRUE(shot->IsLoaded());
    // The view ends at 37.5 + 225 = 262.5, so y 20 and y 290 fall in the bars, which are black and
    // not the clear colour. The square is 45 pixels wide, so 20 from its centre is inside and 25
    // is outside.
    EXPECT_TRUE(Near(shot->At(200, 20), BLACK));
    EXPECT_TRUE(Near(shot->At(200, 290), BLACK));
    EXPECT_TRUE(Near(shot->At(10, 150), GREEN));
    EXPECT_TRUE(Near(shot->At(200, 150), BLUE));
    EXPECT_TRUE(Near(shot->At(200 + 20, 150), BLUE));
    EXPECT_TRUE(Near(shot->At(200 + 25, 150), GREEN));
}

TEST_F(ScreenshotTest, CanvasMapsOntoTheLetterboxedView) {
    DrawItem panel;
    panel.kind = DrawKind::Panel;
    panel.space = DrawSpace::Canvas;
    // At 400 pixels across, a canvas pixel is about 0.208 shot pixels. The panel covers x 0 to 100
    // and y 37.5 to 93.75, so the probe at x 150 misses it.
    panel.center = {240, 135};  // the canvas's top-left eighth
    panel.size = {480, 270};
    panel.tint = {0, 0, 1, 1};
    list_.canvas.push_back(panel);
    auto shot = Take(400, 300);
    ASSERT_TRUE(shot->IsLoaded());
    // Canvas (240, 135) is at (50, 37.5 + 28.125) on the 400x300 shot.
    EXPECT_TRUE(Near(shot->At(50, 65), BLUE));
    EXPECT_TRUE(Near(shot->At(50, 20), BLACK));
    EXPECT_TRUE(Near(shot->At(150, 65), GREEN));
}

// One scene with a red circle and a blue square on the same spot. Red is always submitted first,
// so a full tie must go to blue.
struct OrderCase {
    const char* what;
    int redOrder;
    float redZ;
    int blueOrder;
    float blueZ;
    Rgb onTop;
};

TEST_F(ScreenshotTest, SortingOrderThenNearerZThenLaterSubmissionDrawsOnTop) {
    // In the second case red is nearer but has the lower sorting order, and blue still wins: z
    // matters just between equal sorting orders.
    const OrderCase cases[] = {
        {"higher sorting order", 1, 0.0f, 0, 0.0f, RED},
        {"lower sorting order", -1, -5.0f, 0, 5.0f, BLUE},
        {"nearer z", 0, -1.0f, 0, 0.0f, RED},
        {"farther z", 0, 1.0f, 0, 0.0f, BLUE},
        {"tie: later submission", 0, 0.0f, 0, 0.0f, BLUE},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The list outlives each case, and items left from the last one would be drawn again.
        list_.world.clear();
        DrawItem red = Sprite("red_circle", {0, 0}, {2, 2});
        red.sortingOrder = c.redOrder;
        red.z = c.redZ;
        DrawItem blue = Sprite("blue_square", {0, 0}, {2, 2});
        blue.sortingOrder = c.blueOrder;
        blue.z = c.blueZ;
        list_.world.push_back(red);
        list_.world.push_back(blue);
        auto shot = Take();
        ASSERT_TRUE(shot->IsLoaded());
        EXPECT_TRUE(Near(shot->At(240, 135), c.onTop));
    }
}

TEST_F(ScreenshotTest, CanvasDrawsOverTheWorldAndTheOverlayOverEverything) {
    DrawItem world = Sprite("red_circle", {0, 0}, {4, 4});
    // The sorting orders are set against the expected result: the canvas item at -100 must still
    // cover the world item at 100, because the two spaces are not sorted together.
    world.sortingOrder = 100;
    list_.world.push_back(world);
    // The square is 13.5 pixels wide on the shot, so the probe 20 pixels to the right misses it
    // and sees the circle, whose radius is 54.
    DrawItem hud = Sprite("blue_square", {960, 540}, {54, 54});
    hud.space = DrawSpace::Canvas;
    hud.sortingOrder = -100;
    list_.canvas.push_back(hud);
    auto shot = Take();
    ASSERT_TRUE(shot->IsLoaded());
    EXPECT_TRUE(Near(shot->At(240, 135), BLUE));
    EXPECT_TRUE(Near(shot->At(240 + 20, 135), RED));

    list_.overlayAlpha = 1.0f;
    auto faded = Take(400, 300);
    ASSERT_TRUE(faded->IsLoaded());
    // The first point lies in the view and the other two in the bars above and below it.
    for (const auto& [x, y] : {std::pair{200, 150}, std::pair{5, 5}, std::pair{200, 295}}) {
        EXPECT_TRUE(Near(faded->At(x, y), BLACK)) << x << ", " << y;
    }

    list_.overlayAlpha = 0.5f;
    list_.overlayColor = {1, 1, 1, 1};
    auto half = Take();
    // Half white over green (0, 255, 0) gives about (128, 255, 128). This shot has no bars, so the
    // corner shows the background.
    EXPECT_TRUE(Near(half->At(5, 5), Rgb{128, 255, 128}));
}

TEST_F(ScreenshotTest, HorizontalFillCoversItsFractionFromTheLeft) {
    DrawItem bar = Sprite("shapes/wide_bar", {0, 0}, {8, 2});  // 216x54 pixels, green picture
    bar.kind = DrawKind::Fill;
    bar.fill = 0.5f;
    // Black tells the filled part apart from the green background, which an untinted green picture
    // would not.
    bar.tint = {1, 0, 0, 1};  // tinted red: green times red is black
    list_.world.push_back(bar);
    // With no sprite set, the fill is drawn as a plain rectangle in its tint.
    DrawItem flat;
    flat.kind = DrawKind::Fill;
    flat.center = {0, -3};
    flat.size = {8, 1};
    flat.fill = 0.25f;
    flat.tint = {0, 0, 1, 1};
    list_.world.push_back(flat);
    auto shot = Take();
    ASSERT_TRUE(shot->IsLoaded());
    // The bar spans x 132..348; half of it is 132..240.
    EXPECT_TRUE(Near(shot->At(136, 135), BLACK));
    // The probes at 236 and 244 stand four pixels either side of the cut at 240.
    EXPECT_TRUE(Near(shot->At(236, 135), BLACK));
    EXPECT_TRUE(Near(shot->At(244, 135), GREEN));
    EXPECT_TRUE(Near(shot->At(344, 135), GREEN));
    // The flat bar (no sprite) at y = -3 spans x 132..348; a quarter is 132..186.
    EXPECT_TRUE(Near(shot->At(136, 216), BLUE));
    EXPECT_TRUE(Near(shot->At(182, 216), BLUE));
    EXPECT_TRUE(Near(shot->At(190, 216), GREEN));
}

TEST_F(ScreenshotTest, RadialFillSweepsClockwiseFromTheTop) {
    DrawItem dial = Sprite("blue_square", {0, 0}, {4, 4});  // 108 pixels wide around (240, 135)
    dial.kind = DrawKind::Fill;
    dial.fillMethod = FillMethod::Radial;
    // 0.375 of a turn is 135 degrees. Measured clockwise from the top, the probes below lie at
    // about 45, 104, 166 and 315 degrees, so the first two are covered and the last two are not.
    dial.fill = 0.375f;  // top-right quarter and the upper half of the bottom-right one
    list_.world.push_back(dial);
    auto shot = Take();
    ASSERT_TRUE(shot->IsLoaded());
    EXPECT_TRUE(Near(shot->At(240 + 30, 135 - 30), BLUE));   // top right
    EXPECT_TRUE(Near(shot->At(240 + 40, 135 + 10), BLUE));   // right, just below the middle
    EXPECT_TRUE(Near(shot->At(240 + 10, 135 + 40), GREEN));  // bottom right, past the sweep
    EXPECT_TRUE(Near(shot->At(240 - 30, 135 - 30), GREEN));  // top left
}

TEST_F(ScreenshotTest, FlipAndRotationTurnThePictureAboutItsCentre) {
    // halves.svg: red left half, blue right half; 81 pixels wide around (240, 135).
    DrawItem plain = Sprite("shapes/halves", {0, 0}, {3, 3});
    list_.world.push_back(plain);
    auto shot = Take();
    EXPECT_TRUE(Near(shot->At(240 - 20, 135), RED));
    EXPECT_TRUE(Near(shot->At(240 + 20, 135), BLUE));

    // The list holds its own copy of the item, so changes must be made there; changing plain would
    // have no effect on the picture.
    list_.world[0].flipX = true;
    auto flipped = Take();
    EXPECT_TRUE(Near(flipped->At(240 - 20, 135), BLUE));
    EXPECT_TRUE(Near(flipped->At(240 + 20, 135), RED));

    // A quarter turn counter-clockwise takes the left half to the bottom.
    list_.world[0].flipX = false;
    // The flip is undone first. Left on, it would swap the halves, and the same turn would put
    // blue at the bottom.
    list_.world[0].rotation = 90.0f;
    auto turned = Take();
    EXPECT_TRUE(Near(turned->At(240, 135 + 20), RED));
    EXPECT_TRUE(Near(turned->At(240, 135 - 20), BLUE));
}

// The software renderer draws tinted and flipped pictures from copies made for the purpose;
// every mix of tint, flip, turn and fade must still look as the one picture would.
TEST_F(ScreenshotTest, TintFlipTurnAndFadeCombineOnOnePicture) {
    struct Case {
        const char* what;
        bool flipX;
        float rotation;
        Color tint;
        Rgb left;
        Rgb right;
    };
    const Rgb HALF_BLUE{0, 128, 128};  // blue at half alpha over the green ground
    const Case cases[] = {
        {"tinted magenta", false, 0.0f, {1, 0, 1, 1}, RED, BLUE},
        {"tinted red and flipped", true, 0.0f, {1, 0, 0, 1}, BLACK, RED},
        {"tinted blue, flipped and turned a half turn", true, 180.0f, {0, 0, 1, 1}, BLACK, BLUE},
        {"faded to half", false, 0.0f, {1, 1, 1, 0.5f}, Rgb{128, 128, 0}, HALF_BLUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list_.world.clear();
        DrawItem picture = Sprite("shapes/halves", {0, 0}, {3, 3});
        picture.flipX = c.flipX;
        picture.rotation = c.rotation;
        picture.tint = c.tint;
        list_.world.push_back(picture);
        auto shot = Take();
        EXPECT_TRUE(Near(shot->At(240 - 20, 135), c.left));
        EXPECT_TRUE(Near(shot->At(240 + 20, 135), c.right));
    }
}

TEST_F(ScreenshotTest, PanelsAndCirclesFillInsideTheirOutline) {
    DrawItem panel;
    panel.kind = DrawKind::Panel;
    panel.center = {-4, 0};
    panel.size = {4, 2};  // 108x54 pixels around (132, 135)
    // The corner radius is 13.5 pixels. The corner probe at (80, 110) is about 16 pixels from the
    // centre of the corner's arc at (91.5, 121.5), so it falls outside the panel.
    panel.cornerRadius = 0.5f;
    panel.tint = {0, 0, 1, 1};
    panel.outline = {1, 0, 0, 1};
    panel.outlineWidth = 0.25f;  // about 7 pixels
    list_.world.push_back(panel);
    DrawItem ring;
    ring.kind = DrawKind::Circle;
    ring.center = {4, 0};
    ring.size = {4, 4};  // 54 pixels radius around (348, 135)
    ring.tint = {0, 0, 0, 0};
    ring.outline = {1, 0, 0, 1};
    // The outline lies inside the shape, from about 47 to 54 pixels out. A probe 51 pixels out
    // hits it, while the offset (45, -45) is about 64 pixels out and misses the ring.
    ring.outlineWidth = 0.25f;
    list_.world.push_back(ring);
    DrawItem glass;  // a half-transparent range circle lets the ground show through
    glass.kind = DrawKind::Circle;
    glass.center = {0, 3};
    glass.size = {2, 2};
    // Half red over the green background gives about (128, 128, 0).
    glass.tint = {1, 0, 0, 0.5f};
    list_.world.push_back(glass);
    auto shot = Take();
    ASSERT_TRUE(shot->IsLoaded());
    EXPECT_TRUE(Near(shot->At(132, 135), BLUE));
    EXPECT_TRUE(Near(shot->At(132 - 51, 135), RED));         // the outline inside the left edge
    EXPECT_TRUE(Near(shot->At(132 - 52, 135 - 25), GREEN));  // the rounded corner is cut away
    EXPECT_TRUE(Near(shot->At(348, 135), GREEN));            // an unfilled ring
    EXPECT_TRUE(Near(shot->At(348 + 51, 135), RED));
    EXPECT_TRUE(Near(shot->At(348, 135 - 51), RED));
    EXPECT_TRUE(Near(shot->At(348 + 45, 135 - 45), GREEN));
    EXPECT_TRUE(Near(shot->At(240, 135 - 81), Rgb{128, 128, 0}));
}

TEST_F(ScreenshotTest, TextDrawsItsLabelWithADarkOutlineAtItsAlignment) {
    const std::string label = "WAVE 1";
    DrawItem text;
    text.kind = DrawKind::Text;
    text.space = DrawSpace::Canvas;
    // The item holds a pointer to the string, so the label must stay alive until the shot has been
    // taken.
    text.text = &label;
    text.center = {960, 540};
    text.size = {0, 160};  // 40 pixels on the 480x270 shot
    text.align = TextAlign::Left;
    list_.canvas.push_back(text);
    auto shot = Take();
    ASSERT_TRUE(shot->IsLoaded());
    int white = 0;
    int dark = 0;
    int leftOfAnchor = 0;
    for (int y = 100; y < 170; ++y) {
        for (int x = 0; x < 480; ++x) {
            const Rgb c = shot->At(x, y);
            // The background has no red or blue but full green, so it counts as neither white nor
            // dark.
            const bool isWhite = c.r > 230 && c.g > 230 && c.b > 230;
            const bool isDark = c.r < 40 && c.g < 40 && c.b < 40;
            white += isWhite;
            dark += isDark;
            // The anchor is at 960 / 4 = 240; two columns are allowed for smoothing.
            if ((isWhite || isDark) && x < 238) ++leftOfAnchor;
        }
    }
    EXPECT_GT(white, 100);
    EXPECT_GT(dark, 100);
    EXPECT_EQ(leftOfAnchor, 0);  // left aligned: the label starts at its anchor
}

// The rightmost column a left-aligned label at the shot's centre reaches, by its width setting.
TEST_F(ScreenshotTest, ALabelThatShrinksToFitStaysInsideItsWidth) {
    const std::string label = "888888";
    auto rightmost = [&](bool shrink) {
        DrawItem text;
        text.kind = DrawKind::Text;
        text.space = DrawSpace::Canvas;
        text.text = &label;
        text.center = {960, 540};
        text.size = {200, 160};  // 50 by 40 pixels on the shot
        text.align = TextAlign::Left;
        text.shrinkToFit = shrink;
        // Replaces the whole list, so the second call does not also draw the first call's label.
        list_.canvas = {text};
        auto shot = Take();
        // Stays 0 if no white pixel is found, which would fail both lower limits below. The dark
        // outline is not measured.
        int right = 0;
        for (int y = 0; y < 270; ++y) {
            for (int x = 0; x < 480; ++x) {
                const Rgb c = shot->At(x, y);
                if (c.r > 230 && c.g > 230 && c.b > 230) right = std::max(right, x);
            }
        }
        return right;
    };
    // The box ends at 240 + 50 = 290. Unshrunk, the label must run well past it, or the fitted
    // case would prove nothing.
    EXPECT_GT(rightmost(false), 240 + 60);
    const int fitted = rightmost(true);
    EXPECT_LE(fitted, 240 + 51);
    // The shrunk label must still use most of its width, so shrinking far too much fails as well.
    EXPECT_GT(fitted, 240 + 40);
}

TEST_F(ScreenshotTest, BadSizesAndUnwritablePathsAreReported) {
    std::string error;
    // A zero width is refused, and the message must give the size as "0x100".
    EXPECT_FALSE(renderer_->SaveScreenshot(list_, testing::TempDir() + "x.png", 0, 100, error));
    EXPECT_NE(error.find("0x100"), std::string::npos) << error;
    // The missing folder is not created for the caller; saving fails and the message names the
    // full path.
    const std::string path = testing::TempDir() + "no_such_folder/shot.png";
    EXPECT_FALSE(renderer_->SaveScreenshot(list_, path, 64, 36, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
