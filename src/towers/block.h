#pragma once

#include "towers/tower.h"

namespace TowerDefend {

// A cheap obstacle the player places and sells like a tower; it fires nothing
// and takes ground from the enemies' paths on path-finding levels. Each level
// allows only a few.
class Block : public Tower {
public:
    void OnEnable() override;
};

}  // namespace TowerDefend
