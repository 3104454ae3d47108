#pragma once

// What each tower kind costs and how it grows, in one place for the towers, the build bar, the
// tower menu and the data the game exports.

#include <optional>
#include <span>
#include <string_view>

#include "core/enums.h"

// The level numbers a tower stores after each upgrade. The basic tower grows 1 -> 10 (ice) or
// 11 (fire) -> 100 or 110; the other families grow 1 -> 2 -> 20 or 21 -> 200 or 210.
namespace TowerLevel {
inline constexpr int BUILT = 1;
inline constexpr int SECOND = 2;
inline constexpr int BRANCH_A = 20;
inline constexpr int BRANCH_B = 21;
inline constexpr int BRANCH_A_TOP = 200;
inline constexpr int BRANCH_B_TOP = 210;
}  // namespace TowerLevel

// One step of a family's upgrade tree: the level it leads to and the level it grows from, its
// price before the shop's discounts, what it sets on the tower, and the body's animation state
// that shows it. A zero or empty column leaves the tower's value as it was.
struct UpgradeStage {
    int level = 0;
    int from = 0;
    int price = 0;
    float damage = 0.0f;                // the damage multiplier; the soul tower's damage bonus
    float speed = 0.0f;                 // the soul tower's attack-speed bonus
    std::optional<ArrowTypes> arrow;    // what the basic tower shoots from then on
    std::optional<MortarTypes> mortar;  // what the cannon fires from then on
    std::string_view bodyState;
};

// A block's price; no constant of the game names it.
inline constexpr int BLOCK_COST = 3;

// What building a kind costs (families and the block), after the shop's discounts among the
// bought upgrades (empty: none bought); 0 for any other kind.
int BuildPrice(TowerTypes kind, std::span<const bool> bought);
// What the upgrade to the level costs a family, after the shop's discounts; 0 for a level the
// family does not have.
int UpgradePrice(TowerTypes family, int level, std::span<const bool> bought);

// The upgrade tree of a family (Normal, Canon, LongRange, Magic, Soul); empty for other kinds.
std::span<const UpgradeStage> UpgradeStagesOf(TowerTypes family);
// The stage that leads to the level, or null when the family has no such level.
const UpgradeStage* FindUpgradeStage(TowerTypes family, int level);
