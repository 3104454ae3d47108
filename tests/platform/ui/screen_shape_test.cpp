#include <gtest/gtest.h>

#include "platform/ui/ui_test_engine.h"

namespace {

using platform::Vec2;

// The shapes the game fills: a 4:3 tablet, the 16:9 reference, phones of 19.5:9 and 20:9, and
// "21:9" as wide screens sell it.
const Vec2 SHAPES[] = {{1440, 1080}, {1920, 1080}, {2340, 1080}, {2400, 1080}, {2560, 1080}};

// A level's playing area, wider than 4:3 shows at 10 units of height and off the world's origin.
constexpr Vec2 AREA_MIN{-8.5f, -3.9f};
constexpr Vec2 AREA_MAX{8.1f, 4.4f};

struct ViewBounds {
    Vec2 min;
    Vec2 max;
};

ViewBounds BoundsOf(const platform::CameraView& view) {
    const Vec2 half{view.Width() * 0.5f, view.height * 0.5f};
    return {view.center - half, view.center + half};
}

TEST(ScreenShape, TheCameraKeepsThePlayingAreaInViewAndShowsMoreOfTheLandBeyond) {
    for (const Vec2 screen : SHAPES) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        uitest::TestEngine t;
        t.Renderer().viewSize = screen;
        platform::Entity* entity = t.Build(R"({"name": "Main Camera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5}]})");
        ASSERT_NE(entity, nullptr);
        platform::Camera& camera = *entity->GetComponent<platform::Camera>();
        camera.KeepInView(AREA_MIN, AREA_MAX);
        t.Frame();
        const platform::CameraView view = camera.View();
        const ViewBounds shown = BoundsOf(view);
        EXPECT_LE(shown.min.x, AREA_MIN.x + 1e-4f);
        EXPECT_LE(shown.min.y, AREA_MIN.y + 1e-4f);
        EXPECT_GE(shown.max.x, AREA_MAX.x - 1e-4f);
        EXPECT_GE(shown.max.y, AREA_MAX.y - 1e-4f);
        // Never less than the level's own 10 units of height: wide screens show more land on
        // the sides at the 16:9 scale, only a narrow one shows more height.
        EXPECT_GE(view.height, 10.0f - 1e-4f);
        if (screen.x >= 1920.0f) {
            EXPECT_FLOAT_EQ(view.height, 10.0f);
        }
        EXPECT_FLOAT_EQ(view.canvas.x, screen.x);  // these shapes are 1080 pixels high

        // The drawn view and the pointer's mapping are the same one.
        const platform::DrawList& list = t.Get().LastDrawList();
        EXPECT_FLOAT_EQ(list.cameraHeight, view.height);
        EXPECT_FLOAT_EQ(list.cameraCenter.x, view.center.x);
        EXPECT_FLOAT_EQ(list.canvasSize.x, view.canvas.x);
        for (const Vec2 world : {AREA_MIN, AREA_MAX, Vec2{0.3f, -1.7f}}) {
            const Vec2 canvas = camera.WorldToScreen(world);
            const Vec2 routed = t.Get().Pointer().WorldPoint(canvas);
            EXPECT_NEAR(routed.x, world.x, 1e-4f);
            EXPECT_NEAR(routed.y, world.y, 1e-4f);
        }
    }
}

TEST(ScreenShape, AScreenTurnedToAnotherShapeMovesThePointersMappingInTheSameFrame) {
    uitest::TestEngine t;
    platform::Entity* entity = t.Build(R"({"name": "Main Camera", "components": [
        {"type": "Camera", "orthographicSize": 5}]})");
    ASSERT_NE(entity, nullptr);
    entity->GetComponent<platform::Camera>()->KeepInView(AREA_MIN, AREA_MAX);
    t.Frame();
    const Vec2 right = t.Get().Pointer().WorldPoint({1920, 540});
    t.Renderer().viewSize = {1440, 1080};
    t.Frame();
    // The 4:3 canvas ends at 1440 and shows the area's whole width there.
    EXPECT_NEAR(t.Get().Pointer().WorldPoint({1440, 540}).x, AREA_MAX.x, 1e-3f);
    EXPECT_GT(right.x, AREA_MAX.x);
}

// A world control anchored to the screen's bottom-right corner (a build bar) and one that only
// keeps its size (a tower's ring menu button, drawn at 1.3 times).
TEST(ScreenShape, WorldControlsKeepTheirPlaceAndSizeOnTheScreen) {
    for (const Vec2 screen : SHAPES) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        uitest::TestEngine t;
        t.Renderer().viewSize = screen;
        platform::Entity* root = t.Build(R"({"name": "Level", "children": [
            {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
            {"name": "Bar", "components": [
                {"type": "ScreenAnchor", "anchor": [1, 1], "offset": [-300, -72], "safeArea": true}]},
            {"name": "Ring", "position": [2, 1], "scale": [1.3, 1.3], "components": [
                {"type": "ScreenAnchor", "anchored": false}]}]})");
        ASSERT_NE(root, nullptr);
        platform::Camera& camera =
            *root->FindChild("Main Camera")->GetComponent<platform::Camera>();
        camera.KeepInView(AREA_MIN, AREA_MAX);
        t.Frames(2);
        const float viewScale = camera.ViewHeight() / 10.0f;
        const Vec2 margins = platform::SafeMargins(t.Get().CanvasSize());
        const platform::Entity& bar = *root->FindChild("Bar");
        const Vec2 at = camera.WorldToScreen(bar.Position().Xy());
        EXPECT_NEAR(at.x, screen.x - margins.x - 300.0f, 1e-2f);
        EXPECT_NEAR(at.y, 1080.0f - margins.y - 72.0f, 1e-2f);
        EXPECT_NEAR(bar.Local().scale.x, viewScale, 1e-5f);

        const platform::Entity& ring = *root->FindChild("Ring");
        EXPECT_NEAR(ring.Local().scale.x, 1.3f * viewScale, 1e-5f);
        EXPECT_FLOAT_EQ(ring.Position().x, 2.0f);  // not anchored: it stays where it was put
    }
}

// Controls anchored with the safe area stay clear of a phone's rounded corners and notch.
TEST(ScreenShape, SafeAreaControlsHangOnTheScreensEdgesInsideItsMargins) {
    struct Case {
        Vec2 screen;
        float right;  // the pause button's right edge on the canvas
    };
    const Case cases[] = {{{1440, 1080}, 1424}, {{1920, 1080}, 1904}, {{2400, 1080}, 2312}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x);
        uitest::TestEngine t;
        t.Renderer().viewSize = c.screen;
        platform::Entity* hud = t.Build(R"({"name": "Hud", "components": [{"type": "Canvas"}],
            "children": [{"name": "Pause", "components": [
                {"type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                 "sizeDelta": [128, 128], "safeArea": true},
                {"type": "Image"}]}]})");
        ASSERT_NE(hud, nullptr);
        t.Frame();
        const platform::Canvas& canvas = *hud->GetComponent<platform::Canvas>();
        const platform::LayoutFrame frame =
            platform::ComputeFrame(*hud->FindChild("Pause"), canvas);
        EXPECT_NEAR(frame.Center().x + frame.Size().x * 0.5f, c.right, 1e-3f);
        EXPECT_NEAR(frame.Center().y - frame.Size().y * 0.5f, 8.0f, 1e-3f);
    }
}

}  // namespace
