#pragma once

#include <string>

class WaveManager;

// The limits of a level's data, checked when the level loads and so by the level checker too:
// what the checker passes, the game loads and plays. Numbers of every field also lie within
// the data limit of all scene files (platform::DATA_NUMBER_LIMIT).
namespace level_limits {

inline constexpr int MAX_WAVES = 1000;
inline constexpr int MAX_GROUPS_PER_WAVE = 64;
inline constexpr int MAX_ENEMIES_PER_GROUP = 10'000;
inline constexpr int MAX_ROADS = 64;
inline constexpr int MAX_STAR_THRESHOLDS = 3;

// The wave manager's data is within the limits; otherwise the problem, naming the field.
bool CheckWaveManager(const WaveManager& manager, std::string& problem);

}  // namespace level_limits
