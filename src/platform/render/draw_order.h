#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"

namespace platform {

// Fills order with the indices of the world items in drawing order: by sortingOrder, then by z
// from far to near (smaller z is nearer the camera, so drawn later), then in submission order.
void SortWorldItems(const std::vector<DrawItem>& items, std::vector<std::uint32_t>& order);

// Canvas items draw by sortingOrder, then in submission order.
void SortCanvasItems(const std::vector<DrawItem>& items, std::vector<std::uint32_t>& order);

}  // namespace platform
