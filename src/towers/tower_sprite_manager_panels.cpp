/*
 * Works out which upgrade panel a tower gets and what each button on it buys. Levels are codes,
 * not a running count: the normal tower goes from 1 to 10 or 11, then to 100 or 110, while the
 * other families pass through 2 first and then split into 20 or 21. PanelFor picks the table by
 * kind, and UpgradeTarget follows the same codes, so a change to one needs the same change in the
 * other. No state is kept.
 */
#include "towers/tower_sprite_manager_panels.h"

namespace {

// The bounds test comes first, so an empty or short span reads as off instead of being read past
// its end.
bool Flag(std::span<const bool> flags, std::size_t index) {
    return index < flags.size() && flags[index];
}

// Level 1 needs flags 1 and 3 together because its panel offers both branches, 10 and 11. After
// that flag 2 gates only the first branch and flag 4 only the second.
MenuPanel NormalPanel(int level, std::span<const bool> flags) {
    switch (level) {
        case 1:
            return {1, Flag(flags, 1) && Flag(flags, 3), 10};
        case 10:
            return {2, Flag(flags, 2), 100};
        case 11:
            return {3, Flag(flags, 4), 110};
        default:
            return {};
    }
}

// Here the split comes at level 2, so that is the row needing two flags. In each row priceLevel
// equals the level button 0 leads to, for example 20 at level 2.
MenuPanel FamilyPanel(int level, std::span<const bool> flags) {
    switch (level) {
        case 1:
            return {1, Flag(flags, 1), 2};
        case 2:
            return {2, Flag(flags, 2) && Flag(flags, 4), 20};
        case 20:
            return {3, Flag(flags, 3), 200};
        case 21:
            return {4, Flag(flags, 5), 210};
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

int UpgradeTarget(TowerTypes type, int level, int panel, int button) {
    if (type == TowerTypes::Normal) {
        if (level == 1 && panel == 1) return button == 0 ? 10 : button == 1 ? 11 : 0;
        if (level == 10 && panel == 2 && button == 0) return 100;
        if (level == 11 && panel == 3 && button == 0) return 110;
        return 0;
    }
    // The panel number does not depend on the flags, so an empty span is enough to turn away kinds
    // and levels without a panel. Without this test an unlisted kind at level 1 would get 2.
    // Whether the upgrade is allowed is not checked here.
    if (PanelFor(type, level, {}).panel == 0) return 0;
    if (level == 1 && panel == 1 && button == 0) return 2;
    if (level == 2 && panel == 2) return button == 0 ? 20 : button == 1 ? 21 : 0;
    if (level == 20 && panel == 3 && button == 0) return 200;
    if (level == 21 && panel == 4 && button == 0) return 210;
    return 0;
}

bool ShopLowersPrices(TowerTypes type, std::span<const bool> upgradedItem) {
    if (type == TowerTypes::Normal) return Flag(upgradedItem, 8);
    if (type == TowerTypes::LongRange) return Flag(upgradedItem, 18);
    return false;
}
