#pragma once

#include <span>

#include "core/enums.h"

// The tower menu's table: which upgrade panel a tower shows at its level, which branch flags
// gate it, and which upgrade each button of a panel buys.

// The panel of a tower's kind and level (children 1 to 4 of the menu's "Upgrade" root).
struct MenuPanel {
    int panel = 0;         // 0: no panel at this level (final levels, blocks)
    bool allowed = false;  // the level's upgrade-branch flags allow it
    int priceLevel = 0;    // the level whose UpgradeCost the panel's labels show
};

// flags: the wave manager's upgrade-branch flags of the tower's family (5 for the normal
// tower, 6 for the others); a missing flag counts as off.
MenuPanel PanelFor(TowerTypes type, int level, std::span<const bool> flags);

// The level that button `button` of panel `panel` upgrades to from `level`; 0 when that
// button does not apply to the tower's level.
int UpgradeTarget(TowerTypes type, int level, int panel, int button);

// The upgrade shop lowers this kind's prices (#8 for the normal tower, #18 for the archer
// tower), so the menu writes its price labels instead of keeping the template's.
bool ShopLowersPrices(TowerTypes type, std::span<const bool> upgradedItem);
