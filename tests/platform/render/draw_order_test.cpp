/*
 * Checks the order in which draw items are painted, earliest first and so furthest back. The sort
 * functions leave the items alone and fill a list of indices into them, which is what the tests
 * compare.
 */
#include "platform/render/draw_order.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

DrawItem Item(int sortingOrder, float z) {
    DrawItem item;
    item.sortingOrder = sortingOrder;
    item.z = z;
    return item;
}

TEST(DrawOrder, WorldSortsBySortingOrderThenFarToNearThenSubmission) {
    const std::vector<DrawItem> items = {
        Item(1, 0.0f),    // 0
        Item(0, 0.0f),    // 1
        Item(0, 5.0f),    // 2: farther than 1, drawn before it
        Item(0, 0.0f),    // 3: ties with 1, submitted later
        Item(-1, -9.0f),  // 4: lowest sorting order first, whatever its z
        Item(1, -1.0f),   // 5: nearer than 0
    };
    // Item 4 leads with order -1. Order 0 follows as 2 (z 5), then 1 and 3 tied at z 0, and order
    // 1 ends with 0 before 5.
    std::vector<std::uint32_t> order;
    SortWorldItems(items, order);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{4, 2, 1, 3, 0, 5}));
}

TEST(DrawOrder, CanvasIgnoresZ) {
    const std::vector<DrawItem> items = {Item(2, 0.0f), Item(0, 9.0f), Item(0, -9.0f),
                                         Item(1, 0.0f)};
    std::vector<std::uint32_t> order;
    SortCanvasItems(items, order);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 2, 3, 0}));
}

TEST(DrawOrder, NotANumberZDoesNotBreakTheSort) {
    std::vector<DrawItem> items;
    // Comparisons with NaN are false, which can break the consistent ordering a sort needs. The
    // test asks just that each index appears once, not where the NaN items land.
    for (int i = 0; i < 64; ++i)
        items.push_back(Item(0, i % 3 == 0 ? NAN : static_cast<float>(i % 5)));
    std::vector<std::uint32_t> order;
    SortWorldItems(items, order);
    ASSERT_EQ(order.size(), items.size());
    std::vector<bool> seen(items.size(), false);
    for (std::uint32_t index : order) seen.at(index) = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 64);
}

}  // namespace
}  // namespace platform
