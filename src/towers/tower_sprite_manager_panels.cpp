/*
 * Decides what the tower menu offers, using only the kind, level and flags passed in and keeping
 * no state. The normal tower has its own frozen and fire tree, the cannon, long-range, magic and
 * soul towers share a second one, and blocks have none. PanelFor and UpgradeTarget must agree on
 * panel numbers, since one chooses the panel shown and the other interprets its buttons.
 */
#include "towers/tower_sprite_manager_panels.h"

#include "core/constants.h"
#include "towers/tower_kinds.h"

namespace {

// The bounds check turns a short or empty span into flags that are off.
bool Flag(std::span<const bool> flags, std::size_t index) {
    return index < flags.size() && flags[index];
}

MenuPanel NormalPanel(int level, std::span<const bool> flags) {
    switch (level) {
        case TowerLevel::BUILT:
            // Panel 1 offers both the frozen and the fire branch, so it needs both flags: with
            // flag 1 on and flag 3 off the whole panel is withheld.
            return {1, Flag(flags, 1) && Flag(flags, 3), Constants::NORMAL_TOWER_FROZEN_LEVEL1};
        case Constants::NORMAL_TOWER_FROZEN_LEVEL1:
            return {2, Flag(flags, 2), Constants::NORMAL_TOWER_FROZEN_LEVEL2};
        case Constants::NORMAL_TOWER_FIRE_LEVEL1:
            return {3, Flag(flags, 4), Constants::NORMAL_TOWER_FIRE_LEVEL2};
        default:
            return {};
    }
}

MenuPanel FamilyPanel(int level, std::span<const bool> flags) {
    switch (level) {
        case TowerLevel::BUILT:
            return {1, Flag(flags, 1), TowerLevel::SECOND};
        case TowerLevel::SECOND:
            // The fork of this tree: panel 2 sells both branches and needs flags 2 and 4 together.
            // The single price level means branch A's price stands for both buttons.
            return {2, Flag(flags, 2) && Flag(flags, 4), TowerLevel::BRANCH_A};
        case TowerLevel::BRANCH_A:
            return {3, Flag(flags, 3), TowerLevel::BRANCH_A_TOP};
        case TowerLevel::BRANCH_B:
            return {4, Flag(flags, 5), TowerLevel::BRANCH_B_TOP};
        default:
            return {};
    }
}

}  // namespace

MenuPanel PanelFor(TowerTypes type, int level, std::span<const bool> flags) {
    switch (type) {
        case TowerTypes::Normal:
            return NormalPanel(level, flags);
        case TowerTypes::Canon:
        case TowerTypes::LongRange:
        case TowerTypes::Magic:
        case TowerTypes::Soul:
            return FamilyPanel(level, flags);
        default:
            return {};
    }
}

// Does not look at the branch flags; those act only through whether the menu shows the panel.
int UpgradeTarget(TowerTypes type, int level, int panel, int button) {
    using C = Constants;
    namespace T = TowerLevel;
    if (type == TowerTypes::Normal) {
        if (level == T::BUILT && panel == 1)
            return button == 0   ? C::NORMAL_TOWER_FROZEN_LEVEL1
                   : button == 1 ? C::NORMAL_TOWER_FIRE_LEVEL1
                                 : 0;
        if (level == C::NORMAL_TOWER_FROZEN_LEVEL1 && panel == 2 && button == 0)
            return C::NORMAL_TOWER_FROZEN_LEVEL2;
        if (level == C::NORMAL_TOWER_FIRE_LEVEL1 && panel == 3 && button == 0)
            return C::NORMAL_TOWER_FIRE_LEVEL2;
        return 0;
    }
    // Only the panel number matters here, so empty flags are enough. Without this test a block at
    // BUILT with panel 1 and button 0 would be given SECOND.
    if (PanelFor(type, level, {}).panel == 0) return 0;
    if (level == T::BUILT && panel == 1 && button == 0) return T::SECOND;
    if (level == T::SECOND && panel == 2)
        return button == 0 ? T::BRANCH_A : button == 1 ? T::BRANCH_B : 0;
    if (level == T::BRANCH_A && panel == 3 && button == 0) return T::BRANCH_A_TOP;
    if (level == T::BRANCH_B && panel == 4 && button == 0) return T::BRANCH_B_TOP;
    return 0;
}

bool ShopLowersPrices(TowerTypes type, std::span<const bool> upgradedItem) {
    if (type == TowerTypes::Normal) return Flag(upgradedItem, Constants::UPGRADE_BASIC_COST_INDEX);
    if (type == TowerTypes::LongRange)
        return Flag(upgradedItem, Constants::UPGRADE_ARCHER_COST_INDEX);
    return false;
}
