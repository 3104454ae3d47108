#pragma once

#include "platform/math/vec.h"

namespace platform {

// The reference canvas that user-interface layout uses, in pixels.
inline constexpr float CANVAS_WIDTH = 1920.0f;
inline constexpr float CANVAS_HEIGHT = 1080.0f;

// The 16:9 rectangle of a drawing target that shows the view, in target pixels; the rest of
// the target is bars. The world camera and the canvas both map onto this rectangle.
struct Letterbox {
    float x = 0.0f;
    float y = 0.0f;
    float width = CANVAS_WIDTH;
    float height = CANVAS_HEIGHT;

    float CanvasScale() const { return height / CANVAS_HEIGHT; }  // target pixels per canvas pixel
};

Letterbox FitLetterbox(float targetWidth, float targetHeight);

Vec2 CanvasToPixel(const Letterbox& box, Vec2 canvas);
// The inverse of CanvasToPixel; points on the bars map outside 0..1920 x 0..1080.
Vec2 PixelToCanvas(const Letterbox& box, Vec2 pixel);

// Mouse positions come in window points; on high-DPI screens the drawable has more pixels.
Vec2 WindowPointToPixel(Vec2 point, Vec2 windowPoints, Vec2 drawablePixels);

// The camera: it shows cameraHeight world units (y up) on the canvas height (y down).
Vec2 WorldToCanvas(Vec2 cameraCenter, float cameraHeight, Vec2 world);
Vec2 CanvasToWorld(Vec2 cameraCenter, float cameraHeight, Vec2 canvas);

}  // namespace platform
