#pragma once

#include "platform/math/vec.h"

namespace platform {

// Sprites are rasterised at widths that step by a factor of 1.25, so small size changes
// (a breathing tween, a window dragged a little) reuse a texture instead of rasterising again.
inline constexpr int MIN_RASTER_WIDTH = 4;
inline constexpr int MAX_RASTER_WIDTH = 4096;

// The size step that holds a drawn width, and the raster width of a step (never smaller than
// the drawn width, except beyond MAX_RASTER_WIDTH where the texture is stretched).
int RasterStep(float pixelWidth);
int RasterWidthOfStep(int step);

// A sprite keeps its aspect ratio (height / width) and fits inside the item's box, centred.
Vec2 FitInside(Vec2 box, float aspect);

}  // namespace platform
