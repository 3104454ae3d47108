#pragma once

class WaveManager;

// Keeps the level's playing area (every road, with its spawn and goal, and every building spot)
// in the main camera's view on every screen shape.
void KeepPlayingAreaInView(const WaveManager& level);
