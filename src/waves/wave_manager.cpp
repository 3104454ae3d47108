#include "waves/wave_manager.h"

#include "platform/registry/type_builder.h"

void WaveManager::SetHealth(int value) { health = value; }

void RegisterWaveComponents() {
    platform::Register<WaveManager>("WaveManager")
        .Field("maxHealth", &WaveManager::maxHealth)
        .Op("Health", &WaveManager::Health)
        .Op("SetHealth", &WaveManager::SetHealth);
}
