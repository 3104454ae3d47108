#pragma once

#include "core/enums.h"
#include "enemies/enemy.h"

class ObjectPooler;

// The two kinds that spawn minions every 10 s of game time, first 5 s after activation, in a
// row to their left, 0.2 units apart: the carrier 2 flying ones (a wyvern, a shadow or a gluton
// dragon, drawn at random), the immortal devil 5 undead worms. Minions walk the spawner's own
// route array from the spawner's waypoint on.
class Carrier : public Enemy {
public:
    void OnEnable() override;
    void SpawnMinions();
};

class ImmortalDevil : public Enemy {
public:
    void OnEnable() override;
    void SpawnMinions();
};
