#pragma once

// Registers every component type of the engine and the game with the registry, once.
void RegisterGameComponents();
