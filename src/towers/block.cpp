/*
 * Sets a block's price and kind on activation, after the shared tower set-up.
 */
#include "towers/block.h"

namespace TowerDefend {

namespace {
constexpr int BLOCK_COST = 3;
}

void Block::OnEnable() {
    Tower::OnEnable();
    cost = BLOCK_COST;
    towerType = TowerTypes::Block;
}

}  // namespace TowerDefend
