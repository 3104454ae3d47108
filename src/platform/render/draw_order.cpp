#include "platform/render/draw_order.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

void FillIndices(std::size_t count, std::vector<std::uint32_t>& order) {
    order.resize(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint32_t>(i);
}

// A NaN z would break the sort's ordering; it draws as if at z 0.
float SortableZ(float z) {
    return std::isnan(z) ? 0.0f : z;
}

}  // namespace

// The index is the last key, so std::sort is stable here without stable_sort's buffer.
void SortWorldItems(const std::vector<DrawItem>& items, std::vector<std::uint32_t>& order) {
    FillIndices(items.size(), order);
    std::sort(order.begin(), order.end(), [&items](std::uint32_t a, std::uint32_t b) {
        const DrawItem& ia = items[a];
        const DrawItem& ib = items[b];
        if (ia.sortingOrder != ib.sortingOrder) return ia.sortingOrder < ib.sortingOrder;
        const float za = SortableZ(ia.z);
        const float zb = SortableZ(ib.z);
        if (za != zb) return za > zb;
        return a < b;
    });
}

void SortCanvasItems(const std::vector<DrawItem>& items, std::vector<std::uint32_t>& order) {
    FillIndices(items.size(), order);
    std::sort(order.begin(), order.end(), [&items](std::uint32_t a, std::uint32_t b) {
        if (items[a].sortingOrder != items[b].sortingOrder) {
            return items[a].sortingOrder < items[b].sortingOrder;
        }
        return a < b;
    });
}

}  // namespace platform
