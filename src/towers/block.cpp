/*
 * Sets an obstacle's fixed price and its type each time it is enabled.
 */
#include "towers/block.h"

#include "towers/tower_kinds.h"

namespace TowerDefend {

void Block::OnEnable() {
    Tower::OnEnable();
    cost = BLOCK_COST;
    towerType = TowerTypes::Block;
}

}  // namespace TowerDefend
