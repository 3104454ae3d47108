/*
 * Checks the menu's rules as plain function calls, with no level, tower or menu running. PanelFor
 * turns a kind, a level and the branch flags into a panel and the level whose price it shows, and
 * UpgradeTarget turns a button on that panel into the level it buys. ShopLowersPrices tells from
 * the shop's flags whether a kind is cheaper. Levels grow by digits: a normal tower goes from 1 to
 * 10 or 11 and then 100 or 110, the other upgradable kinds from 1 to 2, then 20 or 21, then 200 or
 * 210. In the results, 0 stands for no panel, no price or no upgrade.
 */
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "towers/tower_sprite_manager_panels.h"

namespace {

// The normal tower has five flags and the families six, because a family has the extra step to
// level 2.
const std::array<bool, 5> NORMAL_ALL{true, true, true, true, true};
const std::array<bool, 6> FAMILY_ALL{true, true, true, true, true, true};

// One expectation with every flag on: panel 0 means there is nothing left to buy.
struct PanelCase {
    TowerTypes type;
    int level;
    int panel;
    int priceLevel;
};

}  // namespace

TEST(TowerMenuPanels, EachKindAndLevelShowsItsPanelWithThePriceOfItsFirstUpgrade) {
    // A panel with two branches is priced by the first: level 2 shows panel 2 with the price of
    // level 20, though the panel also sells 21.
    const std::vector<PanelCase> cases{
        {TowerTypes::Normal, 1, 1, 10},    {TowerTypes::Normal, 10, 2, 100},
        {TowerTypes::Normal, 11, 3, 110},  {TowerTypes::Normal, 100, 0, 0},
        {TowerTypes::Normal, 110, 0, 0},   {TowerTypes::Canon, 1, 1, 2},
        {TowerTypes::LongRange, 2, 2, 20}, {TowerTypes::Magic, 20, 3, 200},
        {TowerTypes::Soul, 21, 4, 210},    {TowerTypes::Canon, 200, 0, 0},
        {TowerTypes::Magic, 210, 0, 0},    {TowerTypes::Block, 1, 0, 0},
    };
    for (const PanelCase& c : cases) {
        const bool normal = c.type == TowerTypes::Normal;
        // The two arrays differ in length and so in type, which is why the choice is between two
        // calls and not between two arrays.
        const MenuPanel p =
            normal ? PanelFor(c.type, c.level, NORMAL_ALL) : PanelFor(c.type, c.level, FAMILY_ALL);
        EXPECT_EQ(p.panel, c.panel) << NameOf(c.type) << " " << c.level;
        EXPECT_EQ(p.priceLevel, c.priceLevel) << NameOf(c.type) << " " << c.level;
        // With every flag on, the only reason to refuse is that the level has no panel.
        EXPECT_EQ(p.allowed, c.panel != 0) << NameOf(c.type) << " " << c.level;
    }
}

TEST(TowerMenuPanels, BranchFlagsGateThePanels) {
    // A level-1 normal tower offering only the ice branch shows no panel: it needs both flags.
    EXPECT_FALSE(
        PanelFor(TowerTypes::Normal, 1, std::array<bool, 5>{true, true, false, false, false})
            .allowed);
    // The ice tower's next step does not depend on the last two flags, which are off here.
    EXPECT_TRUE(
        PanelFor(TowerTypes::Normal, 10, std::array<bool, 5>{true, true, true, false, false})
            .allowed);
    // Flag [4] alone is off, and that is enough to stop level 11 from going on to 110.
    EXPECT_FALSE(
        PanelFor(TowerTypes::Normal, 11, std::array<bool, 5>{true, true, true, true, false})
            .allowed);
    // The families: [1] level 2, [2] and [4] the branch panel, [3] level 200, [5] level 210.
    EXPECT_FALSE(
        PanelFor(TowerTypes::Canon, 1, std::array<bool, 6>{true, false, true, true, true, true})
            .allowed);
    // Flag [2] is on and [4] off: one missing branch hides the whole branch panel.
    EXPECT_FALSE(
        PanelFor(TowerTypes::Magic, 2, std::array<bool, 6>{true, true, true, true, false, true})
            .allowed);
    EXPECT_FALSE(
        PanelFor(TowerTypes::Soul, 20, std::array<bool, 6>{true, true, true, false, true, true})
            .allowed);
    EXPECT_FALSE(PanelFor(TowerTypes::LongRange, 21,
                          std::array<bool, 6>{true, true, true, true, true, false})
                     .allowed);
    // Missing flags count as off rather than being read past the end.
    EXPECT_FALSE(PanelFor(TowerTypes::Canon, 21, std::array<bool, 2>{true, true}).allowed);
}

TEST(TowerMenuPanels, ButtonsUpgradeOnlyFromTheirOwnLevel) {
    // The arguments are kind, current level, panel and button, with buttons counted from 0.
    EXPECT_EQ(UpgradeTarget(TowerTypes::Normal, 1, 1, 0), 10);
    EXPECT_EQ(UpgradeTarget(TowerTypes::Normal, 1, 1, 1), 11);
    EXPECT_EQ(UpgradeTarget(TowerTypes::Normal, 10, 2, 0), 100);
    EXPECT_EQ(UpgradeTarget(TowerTypes::Normal, 11, 3, 0), 110);
    EXPECT_EQ(UpgradeTarget(TowerTypes::Normal, 10, 3, 0), 0);  // the fire panel of an ice tower
    // Panel 1 has only buttons 0 and 1, so a third gives 0.
    EXPECT_EQ(UpgradeTarget(TowerTypes::Normal, 1, 1, 2), 0);
    for (TowerTypes kind :
         {TowerTypes::Canon, TowerTypes::LongRange, TowerTypes::Magic, TowerTypes::Soul}) {
        EXPECT_EQ(UpgradeTarget(kind, 1, 1, 0), 2);
        EXPECT_EQ(UpgradeTarget(kind, 2, 2, 0), 20);
        EXPECT_EQ(UpgradeTarget(kind, 2, 2, 1), 21);
        EXPECT_EQ(UpgradeTarget(kind, 20, 3, 0), 200);
        EXPECT_EQ(UpgradeTarget(kind, 21, 4, 0), 210);
        // Panel 4 belongs to level 21, so a level 20 tower gets nothing from it and cannot cross
        // to the other branch.
        EXPECT_EQ(UpgradeTarget(kind, 20, 4, 0), 0);
        EXPECT_EQ(UpgradeTarget(kind, 200, 3, 0), 0);
        // A level 1 tower cannot skip level 2 by way of the branch panel.
        EXPECT_EQ(UpgradeTarget(kind, 1, 2, 0), 0);
    }
    EXPECT_EQ(UpgradeTarget(TowerTypes::Block, 1, 1, 0), 0);
}

TEST(TowerMenuPanels, OnlyTheBasicAndArcherTowersHaveShopLoweredPrices) {
    std::array<bool, 24> shop{};
    EXPECT_FALSE(ShopLowersPrices(TowerTypes::Normal, shop));
    shop[8] = true;
    EXPECT_TRUE(ShopLowersPrices(TowerTypes::Normal, shop));
    // Flag 8 is on by now, which shows that the basic tower's discount does not spill over to the
    // archer.
    EXPECT_FALSE(ShopLowersPrices(TowerTypes::LongRange, shop));
    shop[18] = true;
    EXPECT_TRUE(ShopLowersPrices(TowerTypes::LongRange, shop));
    for (TowerTypes kind :
         {TowerTypes::Canon, TowerTypes::Magic, TowerTypes::Soul, TowerTypes::Block}) {
        // Both discount flags are on at this point, and these kinds still keep their prices.
        EXPECT_FALSE(ShopLowersPrices(kind, shop));
    }
}
