/*
 * Maps a drawn width to a logarithmic size step and that step to a whole raster width, and fits an
 * aspect ratio into a box.
 */
#include "platform/render/sprite_sizing.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double STEP_FACTOR = 1.25;

}  // namespace

int RasterStep(float pixelWidth) {
    const double width =
        std::clamp(static_cast<double>(pixelWidth), static_cast<double>(MIN_RASTER_WIDTH),
                   static_cast<double>(MAX_RASTER_WIDTH));
    // The small tolerance keeps an exact step width (say 125) in its own step.
    return static_cast<int>(std::ceil(std::log(width) / std::log(STEP_FACTOR) - 1e-9));
}

// Width 100 falls in step 21, and 1.25^21 = 108.4 rounds up to 109.
int RasterWidthOfStep(int step) {
    const double width = std::ceil(std::pow(STEP_FACTOR, step) - 1e-6);
    return std::clamp(static_cast<int>(width), MIN_RASTER_WIDTH, MAX_RASTER_WIDTH);
}

Vec2 FitInside(Vec2 box, float aspect) {
    if (aspect <= 0.0f || box.x <= 0.0f || box.y <= 0.0f) return {0.0f, 0.0f};
    // Uses the full width if the height then fits, else the full height: aspect 1 in a 100 x 50
    // box gives 50 x 50.
    if (box.x * aspect <= box.y) return {box.x, box.x * aspect};
    return {box.y / aspect, box.y};
}

}  // namespace platform
