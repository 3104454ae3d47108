/*
 * Compares the sizes and counts in a wave manager's data with the level limits and stops at the
 * first one out of range, leaving one message that names the field. The outer counts are checked
 * before the loops that walk those lists, so an oversized list is refused without being walked.
 */
#include "waves/level_limits.h"

#include "waves/wave_manager.h"

namespace level_limits {

namespace {

// Both ends are allowed. With 1001 waves the problem reads "waves: the number of waves: 1001 is
// outside 0 to 1000"; on success the problem text is left untouched.
bool Within(long long value, long long low, long long high, const std::string& field,
            std::string& problem) {
    if (value >= low && value <= high) return true;
    problem = field + ": " + std::to_string(value) + " is outside " + std::to_string(low) + " to " +
              std::to_string(high);
    return false;
}

}  // namespace

bool CheckWaveManager(const WaveManager& manager, std::string& problem) {
    const auto waves = static_cast<long long>(manager.waves.size());
    if (!Within(waves, 0, MAX_WAVES, "waves: the number of waves", problem) ||
        !Within(static_cast<long long>(manager.roads.size()), 0, MAX_ROADS,
                "roads: the number of roads", problem) ||
        !Within(static_cast<long long>(manager.starThreshold.size()), 0, MAX_STAR_THRESHOLDS,
                "starThreshold: the number of entries", problem)) {
        return false;
    }
    for (std::size_t t = 0; t < manager.starThreshold.size(); ++t) {
        // One more than the largest number of waves is still accepted, so a threshold may be 0 to
        // 1001.
        if (!Within(manager.starThreshold[t], 0, MAX_WAVES + 1,
                    "starThreshold[" + std::to_string(t) + "]", problem))
            return false;
    }
    for (std::size_t w = 0; w < manager.waves.size(); ++w) {
        // A wave without groups is within the limits.
        const std::vector<EnemyType>& groups = manager.waves[w].enemyTypes;
        const std::string at = "waves[" + std::to_string(w) + "].enemyTypes";
        if (!Within(static_cast<long long>(groups.size()), 0, MAX_GROUPS_PER_WAVE,
                    at + ": the number of groups", problem))
            return false;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            // A negative count spawns nothing; the checker reports it, the game can bear it.
            if (!Within(groups[g].maxEnemies, -MAX_ENEMIES_PER_GROUP, MAX_ENEMIES_PER_GROUP,
                        at + "[" + std::to_string(g) + "].maxEnemies", problem))
                return false;
        }
    }
    return true;
}

}  // namespace level_limits
