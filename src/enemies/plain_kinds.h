#pragma once

#include "enemies/enemy.h"

// The kinds that only write their statistics. Runner, DarkWarrior, Butcher and UndeadWorm walk
// computed routes on path-finding levels; Shadow and Wyvern fly their road's own points. The Yvern
// has no EnemyTypes member and no pool; a template may still carry it.

class Runner : public Enemy {
public:
    void OnEnable() override;
};

class DarkWarrior : public Enemy {
public:
    void OnEnable() override;
};

class Butcher : public Enemy {
public:
    void OnEnable() override;
};

class UndeadWorm : public Enemy {
public:
    void OnEnable() override;
};

class Shadow : public Enemy {
public:
    void OnEnable() override;
};

class Wyvern : public Enemy {
public:
    bool isHealing = false;  // declared by the kind; nothing reads or writes it
    void OnEnable() override;
};

class Yvern : public Enemy {
public:
    void OnEnable() override;
};
