#pragma once

#include "platform/math/vec.h"

namespace platform {

// The reference canvas that user-interface layout is designed on, in pixels (16:9).
inline constexpr float CANVAS_WIDTH = 1920.0f;
inline constexpr float CANVAS_HEIGHT = 1080.0f;
// The screen shapes the canvas follows, from a 4:3 tablet to "21:9" as wide screens sell it
// (2560x1080, 64:27); beyond them the rest of the screen is bars.
inline constexpr float MIN_ASPECT = 4.0f / 3.0f;
inline constexpr float MAX_ASPECT = 64.0f / 27.0f;

// The canvas of a screen: always CANVAS_HEIGHT pixels high, so controls keep their size on
// every phone and tablet, and as wide as the screen's shape (1440 at 4:3, 2400 on a 20:9 phone,
// 2560 at most).
Vec2 CanvasSizeFor(Vec2 screenPixels);

// The rectangle of a drawing target that shows the canvas, in target pixels; the rest of the
// target is bars (only on shapes beyond 4:3..64:27, or when the canvas was laid out for
// another shape than the target's).
struct Letterbox {
    float x = 0.0f;
    float y = 0.0f;
    float width = CANVAS_WIDTH;
    float height = CANVAS_HEIGHT;

    float CanvasScale() const { return height / CANVAS_HEIGHT; }  // target pixels per canvas pixel
};

// Fits a canvas of the given size into the target, centred.
Letterbox FitLetterbox(float targetWidth, float targetHeight, Vec2 canvas);
// Fits the target's own canvas (CanvasSizeFor the target).
Letterbox FitLetterbox(float targetWidth, float targetHeight);

Vec2 CanvasToPixel(const Letterbox& box, Vec2 canvas);
// The inverse of CanvasToPixel; points on the bars map outside the canvas.
Vec2 PixelToCanvas(const Letterbox& box, Vec2 pixel);

// Mouse positions come in window points; on high-DPI screens the drawable has more pixels.
Vec2 WindowPointToPixel(Vec2 point, Vec2 windowPoints, Vec2 drawablePixels);

// What the world camera shows: `height` world units (y up) on the canvas height (y down),
// centred on `center`, over a canvas of `canvas` pixels.
struct CameraView {
    Vec2 center;
    float height = 10.0f;
    Vec2 canvas{CANVAS_WIDTH, CANVAS_HEIGHT};

    float Width() const { return height * canvas.x / canvas.y; }  // world units
    float PixelsPerUnit() const { return canvas.y / height; }
};

Vec2 WorldToCanvas(const CameraView& view, Vec2 world);
Vec2 CanvasToWorld(const CameraView& view, Vec2 canvas);

}  // namespace platform
