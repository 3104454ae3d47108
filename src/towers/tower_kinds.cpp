/*
 * Answers what a tower costs to build or upgrade and which steps its family can take. Each
 * family's tree is a constant table; UpgradePrice finds the row through FindUpgradeStage, which
 * gets the table from UpgradeStagesOf, and then passes the row's price through Discounted. The
 * tables live as long as the program, so the spans and pointers handed out stay valid. Nothing
 * here remembers purchases: the caller passes the bought flags in with each price question.
 */
#include "towers/tower_kinds.h"

#include <algorithm>
#include <array>

#include "core/constants.h"

namespace {

using C = Constants;
namespace T = TowerLevel;

// Rows are filled by position, in the field order of UpgradeStage: level, from, price, damage,
// speed, arrow, mortar, bodyState. Reordering the struct means reordering every table. This tree
// branches straight from BUILT, and each row names an arrow. The frozen rows have 0 as damage, so
// ApplyStage keeps the multiplier the tower already has.
constexpr std::array<UpgradeStage, 4> NORMAL{{
    {C::NORMAL_TOWER_FROZEN_LEVEL1,
     T::BUILT,
     C::NORMAL_TOWER_FROZEN_LEVEL1_COST,
     0.0f,
     0.0f,
     ArrowTypes::FrozenLevel1,
     {},
     "NormalFrozenLevelOne"},
    {C::NORMAL_TOWER_FIRE_LEVEL1,
     T::BUILT,
     C::NORMAL_TOWER_FIRE_LEVEL1_COST,
     C::NORMAL_TOWER_FIRE_DAMAGE_MULTIPLIER_LEVEL1,
     0.0f,
     ArrowTypes::FireLevel1,
     {},
     "NormalFireLevelOne"},
    {C::NORMAL_TOWER_FROZEN_LEVEL2,
     C::NORMAL_TOWER_FROZEN_LEVEL1,
     C::NORMAL_TOWER_FROZEN_LEVEL2_COST,
     0.0f,
     0.0f,
     ArrowTypes::FrozenLevel2,
     {},
     "NormalFrozenLevelTwo"},
    {C::NORMAL_TOWER_FIRE_LEVEL2,
     C::NORMAL_TOWER_FIRE_LEVEL1,
     C::NORMAL_TOWER_FIRE_LEVEL2_COST,
     C::NORMAL_TOWER_FIRE_DAMAGE_MULTIPLIER_LEVEL2,
     0.0f,
     ArrowTypes::FireLevel2,
     {},
     "NormalFireLevelTwo"},
}};

// Only the A branch names a mortar, going from StunnedLevel1 at 20 to StunnedLevel2 at 200; the
// empty entries elsewhere leave the current one in place. Both branches share their price and
// damage constants, so changing one of those constants changes both sides.
constexpr std::array<UpgradeStage, 5> CANON{{
    {T::SECOND,
     T::BUILT,
     C::CANON_TOWER_LEVEL2_COST,
     C::CANON_TOWER_DAMAGE_MULTIPLIER_LEVEL2,
     0.0f,
     {},
     {},
     "NormalLevel2"},
    {T::BRANCH_A,
     T::SECOND,
     C::CANON_TOWER_LEVEL3_COST,
     C::CANON_TOWER_DAMAGE_MULTIPLIER_LEVEL3,
     0.0f,
     {},
     MortarTypes::StunnedLevel1,
     "NormalLevel20"},
    {T::BRANCH_B,
     T::SECOND,
     C::CANON_TOWER_LEVEL3_COST,
     C::CANON_TOWER_DAMAGE_MULTIPLIER_LEVEL3,
     0.0f,
     {},
     {},
     "NormalLevel21"},
    {T::BRANCH_A_TOP,
     T::BRANCH_A,
     C::CANON_TOWER_LEVEL4_COST,
     C::CANON_TOWER_DAMAGE_MULTIPLIER_LEVEL4,
     0.0f,
     {},
     MortarTypes::StunnedLevel2,
     "NormalLevel200"},
    {T::BRANCH_B_TOP,
     T::BRANCH_B,
     C::CANON_TOWER_LEVEL4_COST,
     C::CANON_TOWER_DAMAGE_MULTIPLIER_LEVEL4,
     0.0f,
     {},
     {},
     "NormalLevel210"},
}};

// Unlike the cannon, each branch step has its own price and damage constants, so the two sides can
// be balanced separately. These are prices before the shop's cut, which Discounted applies on each
// request.
constexpr std::array<UpgradeStage, 5> LONG_RANGE{{
    {T::SECOND,
     T::BUILT,
     C::LONG_RANGE_TOWER_COST_LEVEL2,
     C::LONG_RANGE_TOWER_DAMAGE_MULTIPLIER_LEVEL2,
     0.0f,
     {},
     {},
     "NormalLevel2"},
    {T::BRANCH_A,
     T::SECOND,
     C::LONG_RANGE_TOWER_COST_LEVEL20,
     C::LONG_RANGE_TOWER_DAMAGE_MULTIPLIER_LEVEL20,
     0.0f,
     {},
     {},
     "NormalLevel20"},
    {T::BRANCH_B,
     T::SECOND,
     C::LONG_RANGE_TOWER_COST_LEVEL21,
     C::LONG_RANGE_TOWER_DAMAGE_MULTIPLIER_LEVEL21,
     0.0f,
     {},
     {},
     "NormalLevel21"},
    {T::BRANCH_A_TOP,
     T::BRANCH_A,
     C::LONG_RANGE_TOWER_COST_LEVEL200,
     C::LONG_RANGE_TOWER_DAMAGE_MULTIPLIER_LEVEL200,
     0.0f,
     {},
     {},
     "NormalLevel200"},
    {T::BRANCH_B_TOP,
     T::BRANCH_B,
     C::LONG_RANGE_TOWER_COST_LEVEL210,
     C::LONG_RANGE_TOWER_DAMAGE_MULTIPLIER_LEVEL210,
     0.0f,
     {},
     {},
     "NormalLevel210"},
}};

// A step here changes only damage, level and look. Discounted has no case for this family, so
// these prices are charged as written.
constexpr std::array<UpgradeStage, 5> MAGIC{{
    {T::SECOND,
     T::BUILT,
     C::MAGIC_TOWER_COST_LEVEL2,
     C::MAGIC_TOWER_DAMAGE_MULTIPLIER_LEVEL2,
     0.0f,
     {},
     {},
     "NormalLevel2"},
    {T::BRANCH_A,
     T::SECOND,
     C::MAGIC_TOWER_COST_LEVEL20,
     C::MAGIC_TOWER_DAMAGE_MULTIPLIER_LEVEL20,
     0.0f,
     {},
     {},
     "NormalLevel20"},
    {T::BRANCH_B,
     T::SECOND,
     C::MAGIC_TOWER_COST_LEVEL21,
     C::MAGIC_TOWER_DAMAGE_MULTIPLIER_LEVEL21,
     0.0f,
     {},
     {},
     "NormalLevel21"},
    {T::BRANCH_A_TOP,
     T::BRANCH_A,
     C::MAGIC_TOWER_COST_LEVEL200,
     C::MAGIC_TOWER_DAMAGE_MULTIPLIER_LEVEL200,
     0.0f,
     {},
     {},
     "NormalLevel200"},
    {T::BRANCH_B_TOP,
     T::BRANCH_B,
     C::MAGIC_TOWER_COST_LEVEL210,
     C::MAGIC_TOWER_DAMAGE_MULTIPLIER_LEVEL210,
     0.0f,
     {},
     {},
     "NormalLevel210"},
}};

// The only table that fills the speed column. Its damage column holds the bonus lent to other
// towers, not a multiplier for the tower's own shots, so a generic reader of the damage column
// must treat this family apart.
constexpr std::array<UpgradeStage, 5> SOUL{{
    {T::SECOND,
     T::BUILT,
     C::SOUL_TOWER_COST_LEVEL2,
     C::SOUL_TOWER_ATTACK_DAMAGE_BONUS_LEVEL2,
     C::SOUL_TOWER_ATTACK_SPEED_BONUS_LEVEL2,
     {},
     {},
     "NormalLevel2"},
    {T::BRANCH_A,
     T::SECOND,
     C::SOUL_TOWER_COST_LEVEL20,
     C::SOUL_TOWER_ATTACK_DAMAGE_BONUS_LEVEL20,
     C::SOUL_TOWER_ATTACK_SPEED_BONUS_LEVEL20,
     {},
     {},
     "NormalLevel20"},
    {T::BRANCH_B,
     T::SECOND,
     C::SOUL_TOWER_COST_LEVEL21,
     C::SOUL_TOWER_ATTACK_DAMAGE_BONUS_LEVEL21,
     C::SOUL_TOWER_ATTACK_SPEED_BONUS_LEVEL21,
     {},
     {},
     "NormalLevel21"},
    {T::BRANCH_A_TOP,
     T::BRANCH_A,
     C::SOUL_TOWER_COST_LEVEL200,
     C::SOUL_TOWER_ATTACK_DAMAGE_BONUS_LEVEL200,
     C::SOUL_TOWER_ATTACK_SPEED_BONUS_LEVEL200,
     {},
     {},
     "NormalLevel200"},
    {T::BRANCH_B_TOP,
     T::BRANCH_B,
     C::SOUL_TOWER_COST_LEVEL210,
     C::SOUL_TOWER_ATTACK_DAMAGE_BONUS_LEVEL210,
     C::SOUL_TOWER_ATTACK_SPEED_BONUS_LEVEL210,
     {},
     {},
     "NormalLevel210"},
}};

// A negative index turns into a huge unsigned number and fails the size test, so it counts as not
// bought, as does any index into an empty span.
bool Bought(std::span<const bool> bought, int index) {
    const auto at = static_cast<std::size_t>(index);
    return at < bought.size() && bought[at];
}

// The basic and the long-range tower's prices are cut by their shop upgrades (truncated).
int Discounted(TowerTypes kind, int price, std::span<const bool> bought) {
    // The kind is tested along with the flag, so one family's discount never reaches another. The
    // cast drops the fraction: a price of 75 at a factor of 0.9 would become 67.
    if (kind == TowerTypes::Normal && Bought(bought, C::UPGRADE_BASIC_COST_INDEX))
        return static_cast<int>(static_cast<float>(price) * C::UPGRADE_BASIC_COST_MULTIPLY);
    if (kind == TowerTypes::LongRange && Bought(bought, C::UPGRADE_ARCHER_COST_INDEX))
        return static_cast<int>(static_cast<float>(price) * C::UPGRADE_ARCHER_COST_MULTIPLY);
    return price;
}

}  // namespace

int BuildPrice(TowerTypes kind, std::span<const bool> bought) {
    switch (kind) {
        case TowerTypes::Normal:
            return Discounted(kind, C::NORMAL_TOWER_COST, bought);
        case TowerTypes::Canon:
            return C::CANON_TOWER_COST;
        case TowerTypes::LongRange:
            return Discounted(kind, C::LONG_RANGE_TOWER_COST, bought);
        case TowerTypes::Magic:
            return C::MAGIC_TOWER_COST;
        case TowerTypes::Soul:
            return C::SOUL_TOWER_COST;
        case TowerTypes::Block:
            return BLOCK_COST;
        default:
            // A caller cannot tell this 0 from a free tower, so it must know that the kind can be
            // built.
            return 0;
    }
}

// Looks only at the target level and does not compare the stage's from with the tower's present
// level; the caller has to offer reachable steps. The 0 for an unknown level means no such step,
// not a free one.
int UpgradePrice(TowerTypes family, int level, std::span<const bool> bought) {
    const UpgradeStage* stage = FindUpgradeStage(family, level);
    return stage != nullptr ? Discounted(family, stage->price, bought) : 0;
}

std::span<const UpgradeStage> UpgradeStagesOf(TowerTypes family) {
    switch (family) {
        case TowerTypes::Normal:
            return NORMAL;
        case TowerTypes::Canon:
            return CANON;
        case TowerTypes::LongRange:
            return LONG_RANGE;
        case TowerTypes::Magic:
            return MAGIC;
        case TowerTypes::Soul:
            return SOUL;
        default:
            // The empty span makes FindUpgradeStage return null and lets loops over the stages
            // simply do nothing.
            return {};
    }
}

// Levels do not repeat within a table, so the first match is the only one: Canon with 21 gives its
// third row, whose from is 2. Level 1 has no row, because a tower is built at it and not upgraded
// to it.
const UpgradeStage* FindUpgradeStage(TowerTypes family, int level) {
    const std::span<const UpgradeStage> stages = UpgradeStagesOf(family);
    auto it = std::find_if(stages.begin(), stages.end(),
                           [level](const UpgradeStage& s) { return s.level == level; });
    return it != stages.end() ? &*it : nullptr;
}
