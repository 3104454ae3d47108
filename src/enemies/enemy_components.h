#pragma once

// Registers Enemy, its kinds, EnemyDestroyDelegate and HellGuarderRange with the registry.
void RegisterEnemyComponents();
