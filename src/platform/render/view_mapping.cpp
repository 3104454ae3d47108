/*
 * Converts positions between window points, drawable pixels, the canvas and the world, without
 * keeping any state. A mouse position passes through WindowPointToPixel, PixelToCanvas and
 * CanvasToWorld; drawing goes the other way. The letterbox and the camera view must be made for
 * the same canvas, or the two halves of that path disagree.
 */
#include "platform/render/view_mapping.h"

#include <algorithm>

namespace platform {

namespace {
constexpr float MIN_CANVAS_WIDTH = CANVAS_HEIGHT * 4.0f / 3.0f;
constexpr float MAX_CANVAS_WIDTH = CANVAS_HEIGHT * 64.0f / 27.0f;
}  // namespace

Vec2 CanvasSizeFor(Vec2 screenPixels) {
    // A screen without area has no shape to follow and would divide by zero, so it gets the
    // reference canvas.
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f) return {CANVAS_WIDTH, CANVAS_HEIGHT};
    // Multiplied before dividing, so the usual shapes give whole widths (1440, not 1439.9999).
    const float width = std::clamp(CANVAS_HEIGHT * screenPixels.x / screenPixels.y,
                                   MIN_CANVAS_WIDTH, MAX_CANVAS_WIDTH);
    return {width, CANVAS_HEIGHT};
}

Letterbox FitLetterbox(float targetWidth, float targetHeight, Vec2 canvas) {
    Letterbox box;
    if (targetWidth <= 0.0f || targetHeight <= 0.0f || canvas.x <= 0.0f || canvas.y <= 0.0f) {
        return box;
    }
    const float aspect = canvas.x / canvas.y;
    // Bars go left and right when the target is wider than the canvas: 1440x1080 in 1920x1080
    // starts at x 240. Otherwise they go above and below: 1920x1080 in 1600x1200 becomes 1600x900
    // at y 150.
    if (targetWidth > targetHeight * aspect) {
        box.height = targetHeight;
        box.width = targetHeight * aspect;
        box.x = (targetWidth - box.width) * 0.5f;
        box.y = 0.0f;
    } else {
        box.width = targetWidth;
        box.height = targetWidth / aspect;
        box.x = 0.0f;
        box.y = (targetHeight - box.height) * 0.5f;
    }
    return box;
}

Letterbox FitLetterbox(float targetWidth, float targetHeight) {
    return FitLetterbox(targetWidth, targetHeight, CanvasSizeFor({targetWidth, targetHeight}));
}

// Both multiply before dividing, so whole pixels of the usual shapes map to whole pixels.
Vec2 CanvasToPixel(const Letterbox& box, Vec2 canvas) {
    // The height's scale serves both axes, as the box has the canvas's shape and the canvas is
    // CANVAS_HEIGHT high.
    return {box.x + canvas.x * box.height / CANVAS_HEIGHT,
            box.y + canvas.y * box.height / CANVAS_HEIGHT};
}

Vec2 PixelToCanvas(const Letterbox& box, Vec2 pixel) {
    if (box.height <= 0.0f) return pixel;
    return {(pixel.x - box.x) * CANVAS_HEIGHT / box.height,
            (pixel.y - box.y) * CANVAS_HEIGHT / box.height};
}

Vec2 WindowPointToPixel(Vec2 point, Vec2 windowPoints, Vec2 drawablePixels) {
    if (windowPoints.x <= 0.0f || windowPoints.y <= 0.0f) return point;
    // With a 960x540 window on a 1920x1080 drawable, point (100, 50) becomes pixel (200, 100).
    return {point.x * drawablePixels.x / windowPoints.x,
            point.y * drawablePixels.y / windowPoints.y};
}

Vec2 WorldToCanvas(const CameraView& view, Vec2 world) {
    const float scale = view.PixelsPerUnit();
    // World y points up and canvas y down, hence the minus. At 10 units on 1080 pixels a unit is
    // 108 pixels, so a point one unit above the centre lands at y 432.
    return {view.canvas.x * 0.5f + (world.x - view.center.x) * scale,
            view.canvas.y * 0.5f - (world.y - view.center.y) * scale};
}

Vec2 CanvasToWorld(const CameraView& view, Vec2 canvas) {
    // The view's height and canvas height must not be zero here.
    const float scale = 1.0f / view.PixelsPerUnit();
    return {view.center.x + (canvas.x - view.canvas.x * 0.5f) * scale,
            view.center.y - (canvas.y - view.canvas.y * 0.5f) * scale};
}

}  // namespace platform
