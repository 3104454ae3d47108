#pragma once

#include "platform/entity/component.h"

// Runs one level: the player's health, gold and mana, the waves and the roads.
class WaveManager : public platform::Component {
public:
    int health = 0;
    int maxHealth = 10;

    int Health() const { return health; }
    void SetHealth(int value);
};

void RegisterWaveComponents();
