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

TEST(Letterbox, FillsEveryShapeFrom4By3To21By9WithBarsOnlyBeyond) {
    const LetterboxCase cases[] = {
        {1920, 1080, {0, 0, 1920, 1080}},    // the reference itself
        {1280, 720, {0, 0, 1280, 720}},      // same shape, smaller
        {800, 600, {0, 0, 800, 600}},        // 4:3 tablet: filled
        {1440, 1080, {0, 0, 1440, 1080}},    // 4:3
        {2560, 1080, {0, 0, 2560, 1080}},    // "21:9" as wide screens sell it
        {2400, 1080, {0, 0, 2400, 1080}},    // 20:9 phone
        {2340, 1080, {0, 0, 2340, 1080}},    // 19.5:9 phone
        {2520, 1080, {0, 0, 2520, 1080}},    // 21:9
        {3240, 1080, {340, 0, 2560, 1080}},  // 27:9: bars beyond 64:27
        {1080, 1920, {0, 555, 1080, 810}},   // a phone held upright: bars beyond 4:3
    };
    for (const LetterboxCase& c : cases) {
        const Letterbox box = FitLetterbox(c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_NEAR(box.x, c.expected.x, 0.51f);
        EXPECT_NEAR(box.y, c.expected.y, 0.51f);
        EXPECT_NEAR(box.width, c.expected.width, 1.0f);
        EXPECT_NEAR(box.height, c.expected.height, 1.0f);
    }
}

TEST(Letterbox, TheCanvasIs1080HighAndAsWideAsTheShape) {
    EXPECT_EQ(CanvasSizeFor({1920, 1080}), (Vec2{1920, 1080}));
    EXPECT_EQ(CanvasSizeFor({1440, 1080}), (Vec2{1440, 1080}));
    EXPECT_EQ(CanvasSizeFor({1200, 540}), (Vec2{2400, 1080}));
    EXPECT_NEAR(CanvasSizeFor({5000, 1000}).x, 2560.0f, 0.01f);  // no wider than 2560x1080
    EXPECT_NEAR(CanvasSizeFor({1000, 1000}).x, 1440.0f, 0.01f);  // no narrower than 4:3
    EXPECT_EQ(CanvasSizeFor({0, 0}), (Vec2{1920, 1080}));
}

TEST(Letterbox, ACanvasLaidOutForAnotherShapeGetsBars) {
    const Letterbox box = FitLetterbox(2400, 1080, {1920, 1080});
    EXPECT_FLOAT_EQ(box.x, 240.0f);
    EXPECT_FLOAT_EQ(box.width, 1920.0f);
    EXPECT_EQ(PixelToCanvas(box, {240, 0}), (Vec2{0, 0}));
    EXPECT_LT(PixelToCanvas(box, {100, 500}).x, 0.0f);
}

TEST(Letterbox, PixelToCanvasUndoesCanvasToPixel) {
    const Letterbox boxes[] = {FitLetterbox(800, 600), FitLetterbox(2560, 1080),
                               FitLetterbox(1366, 768), FitLetterbox(1080, 1920)};
    const Vec2 points[] = {{0, 0}, {1920, 1080}, {960, 540}, {123.5f, 987.25f}};
    for (const Letterbox& box : boxes) {
        for (const Vec2 point : points) {
            const Vec2 back = PixelToCanvas(box, CanvasToPixel(box, point));
            EXPECT_NEAR(back.x, point.x, 1e-3f);
            EXPECT_NEAR(back.y, point.y, 1e-3f);
        }
    }
}

TEST(Letterbox, HighDpiWindowPointsScaleToDrawablePixels) {
    // A window of 960x540 points drawn at 1920x1080 pixels (a 2x screen).
    const Vec2 pixel = WindowPointToPixel({480, 270}, {960, 540}, {1920, 1080});
    EXPECT_EQ(pixel, (Vec2{960, 540}));
    EXPECT_EQ(PixelToCanvas(FitLetterbox(1920, 1080), pixel), (Vec2{960, 540}));
}

TEST(Camera, ShowsTenUnitsOfHeightAroundItsCentre) {
    const CameraView view{{5, -2}, 10, {1920, 1080}};
    EXPECT_EQ(WorldToCanvas(view, view.center), (Vec2{960, 540}));
    // Five units up is the top edge; y grows downward on the canvas.
    EXPECT_FLOAT_EQ(WorldToCanvas(view, {5, 3}).y, 0.0f);
    // The 16:9 view is 17.78 units wide.
    EXPECT_NEAR(WorldToCanvas(view, {5 + 8.8889f, -2}).x, 1920.0f, 0.01f);
    const Vec2 world = CanvasToWorld(view, WorldToCanvas(view, {1.25f, 0.5f}));
    EXPECT_NEAR(world.x, 1.25f, 1e-4f);
    EXPECT_NEAR(world.y, 0.5f, 1e-4f);
}

// A tap on the screen, in the window's pixels, reaches the world point drawn under it at
// every shape: the screen's pixel -> canvas -> world, against the painter's world -> canvas ->
// pixel.
TEST(Camera, APointerOnTheScreenHitsTheWorldPointDrawnThereAtEveryShape) {
    const Vec2 screens[] = {{1920, 1080}, {1440, 1080}, {2560, 1080}, {2400, 1080},
                            {2340, 1080}, {1280, 720},  {3200, 1080}, {1080, 1920}};
    const Vec2 worlds[] = {{0, 0}, {-8, 2.2f}, {8, 0.8f}, {3.3f, -4.4f}, {-11, 4.9f}};
    for (const Vec2 screen : screens) {
        const Vec2 canvas = CanvasSizeFor(screen);
        const Letterbox box = FitLetterbox(screen.x, screen.y, canvas);
        const CameraView view{{0.5f, -0.25f}, 10.0f * canvas.y / 1080.0f, canvas};
        for (const Vec2 world : worlds) {
            SCOPED_TRACE(testing::Message()
                         << screen.x << "x" << screen.y << " at " << world.x << ", " << world.y);
            const Vec2 pixel = CanvasToPixel(box, WorldToCanvas(view, world));
            const Vec2 back = CanvasToWorld(view, PixelToCanvas(box, pixel));
            EXPECT_NEAR(back.x, world.x, 1e-4f);
            EXPECT_NEAR(back.y, world.y, 1e-4f);
        }
        // The screen's edges are the canvas's: no bars between 4:3 and 21:9.
        const float aspect = screen.x / screen.y;
        if (aspect >= MIN_ASPECT - 1e-3f && aspect <= MAX_ASPECT + 1e-3f) {
            EXPECT_NEAR(PixelToCanvas(box, {0, 0}).x, 0.0f, 1e-3f);
            EXPECT_NEAR(PixelToCanvas(box, screen).x, canvas.x, 0.6f);
        }
    }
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
