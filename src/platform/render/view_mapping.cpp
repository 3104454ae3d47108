/*
 * Converts points between window, target pixel, canvas and world space by scaling and offsets. A
 * mouse position reaches the world through WindowPointToPixel, PixelToCanvas and CanvasToWorld, in
 * that order. The two pixel conversions need the same letterbox to undo each other.
 */
#include "platform/render/view_mapping.h"

namespace platform {

Letterbox FitLetterbox(float targetWidth, float targetHeight) {
    Letterbox box;
    // An empty target gets the default box, whose scale of 1 keeps PixelToCanvas from dividing by
    // zero.
    if (targetWidth <= 0.0f || targetHeight <= 0.0f) return box;
    const float aspect = CANVAS_WIDTH / CANVAS_HEIGHT;
    // A 2560 x 1080 target is too wide: the box is 1920 wide with a bar of 320 on each side.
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

Vec2 CanvasToPixel(const Letterbox& box, Vec2 canvas) {
    const float scale = box.CanvasScale();
    return {box.x + canvas.x * scale, box.y + canvas.y * scale};
}

Vec2 PixelToCanvas(const Letterbox& box, Vec2 pixel) {
    const float scale = box.CanvasScale();
    return {(pixel.x - box.x) / scale, (pixel.y - box.y) / scale};
}

Vec2 WindowPointToPixel(Vec2 point, Vec2 windowPoints, Vec2 drawablePixels) {
    if (windowPoints.x <= 0.0f || windowPoints.y <= 0.0f) return point;
    return {point.x * drawablePixels.x / windowPoints.x,
            point.y * drawablePixels.y / windowPoints.y};
}

// With cameraHeight 10 a world unit is 108 canvas pixels, so world (1, 1) seen from (0, 0) lands
// at (1068, 432). The minus flips y, and cameraHeight must not be zero.
Vec2 WorldToCanvas(Vec2 cameraCenter, float cameraHeight, Vec2 world) {
    const float scale = CANVAS_HEIGHT / cameraHeight;
    return {CANVAS_WIDTH * 0.5f + (world.x - cameraCenter.x) * scale,
            CANVAS_HEIGHT * 0.5f - (world.y - cameraCenter.y) * scale};
}

Vec2 CanvasToWorld(Vec2 cameraCenter, float cameraHeight, Vec2 canvas) {
    const float scale = cameraHeight / CANVAS_HEIGHT;
    return {cameraCenter.x + (canvas.x - CANVAS_WIDTH * 0.5f) * scale,
            cameraCenter.y - (canvas.y - CANVAS_HEIGHT * 0.5f) * scale};
}

}  // namespace platform
