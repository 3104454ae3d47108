#include "platform/render/view_mapping.h"

#include <gtest/gtest.h>

#include "platform/render/sprite_sizing.h"

namespace platform {
namespace {

struct LetterboxCase {
    float width;
    float height;
    Letterbox expected;
};

TEST(Letterbox, FitsTheReferenceShapeWithBarsOnTheLongSide) {
    const LetterboxCase cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}},          // the reference itself
        {1280, 720, {0, 0, 1280, 720}},            // same shape, smaller
        {800, 600, {0, 75, 800, 450}},             // 4:3: bars above and below
        {2560, 1080, {320, 0, 1920, 1080}},        // ultra-wide: bars left and right
        {1080, 1920, {0, 656.25f, 1080, 607.5f}},  // a phone held upright
    };
    for (const LetterboxCase& c : cases) {
        const Letterbox box = FitLetterbox(c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_FLOAT_EQ(box.x, c.expected.x);
        EXPECT_FLOAT_EQ(box.y, c.expected.y);
        EXPECT_FLOAT_EQ(box.width, c.expected.width);
        EXPECT_FLOAT_EQ(box.height, c.expected.height);
    }
}

TEST(Letterbox, PixelToCanvasUndoesCanvasToPixel) {
    const Letterbox boxes[] = {FitLetterbox(800, 600), FitLetterbox(2560, 1080),
                               FitLetterbox(1366, 768)};
    const Vec2 points[] = {{0, 0}, {1920, 1080}, {960, 540}, {123.5f, 987.25f}};
    for (const Letterbox& box : boxes) {
        for (const Vec2 point : points) {
            const Vec2 back = PixelToCanvas(box, CanvasToPixel(box, point));
            EXPECT_NEAR(back.x, point.x, 1e-3f);
            EXPECT_NEAR(back.y, point.y, 1e-3f);
        }
    }
}

TEST(Letterbox, PointerOnA4By3WindowReachesTheCanvasCorners) {
    const Letterbox box = FitLetterbox(800, 600);
    EXPECT_EQ(PixelToCanvas(box, {0, 75}), (Vec2{0, 0}));
    EXPECT_EQ(PixelToCanvas(box, {800, 525}), (Vec2{1920, 1080}));
    EXPECT_EQ(PixelToCanvas(box, {400, 300}), (Vec2{960, 540}));
    // On the top bar: above the canvas.
    EXPECT_LT(PixelToCanvas(box, {400, 10}).y, 0.0f);
}

TEST(Letterbox, HighDpiWindowPointsScaleToDrawablePixels) {
    // A window of 960x540 points drawn at 1920x1080 pixels (a 2x screen).
    const Vec2 pixel = WindowPointToPixel({480, 270}, {960, 540}, {1920, 1080});
    EXPECT_EQ(pixel, (Vec2{960, 540}));
    EXPECT_EQ(PixelToCanvas(FitLetterbox(1920, 1080), pixel), (Vec2{960, 540}));
}

TEST(Camera, ShowsTenUnitsOfHeightAroundItsCentre) {
    const Vec2 center{5, -2};
    EXPECT_EQ(WorldToCanvas(center, 10, center), (Vec2{960, 540}));
    // Five units up is the top edge; y grows downward on the canvas.
    EXPECT_FLOAT_EQ(WorldToCanvas(center, 10, {5, 3}).y, 0.0f);
    // The 16:9 view is 17.78 units wide.
    EXPECT_NEAR(WorldToCanvas(center, 10, {5 + 8.8889f, -2}).x, 1920.0f, 0.01f);
    const Vec2 world = CanvasToWorld(center, 10, WorldToCanvas(center, 10, {1.25f, 0.5f}));
    EXPECT_NEAR(world.x, 1.25f, 1e-4f);
    EXPECT_NEAR(world.y, 0.5f, 1e-4f);
}

TEST(SpriteSizing, RasterStepsHoldTheDrawnWidthAndGrowByAQuarter) {
    for (float width = 1.0f; width < 5000.0f; width *= 1.07f) {
        const int raster = RasterWidthOfStep(RasterStep(width));
        SCOPED_TRACE(width);
        if (width <= MAX_RASTER_WIDTH) {
            EXPECT_GE(raster, width);
        }
        // At most a quarter larger, plus the pixel that rounding up adds.
        EXPECT_LE(raster, std::max(width, static_cast<float>(MIN_RASTER_WIDTH)) * 1.25f + 1.0f);
        EXPECT_LE(raster, MAX_RASTER_WIDTH);
    }
    // A small change of size keeps the same texture.
    EXPECT_EQ(RasterStep(100.0f), RasterStep(101.0f));
}

TEST(SpriteSizing, FitInsideKeepsTheAspectRatio) {
    EXPECT_EQ(FitInside({2, 2}, 0.5f), (Vec2{2, 1}));   // wide picture in a square box
    EXPECT_EQ(FitInside({2, 2}, 2.0f), (Vec2{1, 2}));   // tall picture in a square box
    EXPECT_EQ(FitInside({4, 1}, 1.0f), (Vec2{1, 1}));   // square picture in a wide box
    EXPECT_EQ(FitInside({4, 1}, 0.25f), (Vec2{4, 1}));  // exact fit
    EXPECT_EQ(FitInside({0, 1}, 1.0f), (Vec2{0, 0}));
}

}  // namespace
}  // namespace platform
