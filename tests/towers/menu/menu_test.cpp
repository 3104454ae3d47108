// The tower menu and the range circle on the real game's level 0, driven by presses and taps.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menu_level.h"
#include "platform/colliders/colliders.h"
#include "platform/time/game_time.h"
#include "platform/ui/text.h"
#include "towers/aoe_circle.h"

using platform::Vec2;
using TowerDefend::Tower;

namespace {

// The scene index handed to MenuLevel; level 0 is not scene 0, which MenuLevel loads first.
constexpr int LEVEL_0 = 6;
const Vec2 SPOT{0.5f, -0.4f};  // a spot of level 0 with room for the whole menu around it

// Where the menu's buttons sit around the tower.
const Vec2 SELL{0.0f, -1.25f};
// Offsets from the tower's centre in world units. A panel with a single upgrade has its button at
// the top; a panel with two has them left and right.
const Vec2 TOP{0.0f, 1.3f};
// About 1.33 units from the centre, well within the reach that the menu accepts for a tap.
const Vec2 LEFT{-1.1f, 0.75f};
const Vec2 RIGHT{1.1f, 0.75f};

// Reads the price texts under one panel. Panel numbers are child indices under the menu's root,
// where child 0 is the sell button, so panel 1 is child 1.
std::vector<std::string> PanelLabels(Tower& tower, int panel) {
    std::vector<platform::Text*> labels;
    MenuLevel::MenuOf(tower)
        .UpgradeRoot()
        ->Child(static_cast<std::size_t>(panel))
        ->GetComponentsInChildren(labels, true);
    std::vector<std::string> texts;
    for (platform::Text* l : labels) texts.push_back(l->text);
    return texts;
}

// The text on the sell button, the root's first child, which is there whichever panel is shown.
std::string Refund(Tower& tower) {
    return MenuLevel::MenuOf(tower)
        .UpgradeRoot()
        ->Child(0)
        ->Child(0)
        ->GetComponent<platform::Text>()
        ->text;
}

// One tap in the menu, with what must be seen before it and what must hold after it. The cost is
// the running total and not the price of the step: 15, then 30, then 50 means that the last step
// cost 20.
struct Step {
    Vec2 button;                      // tapped after opening the menu
    int panel;                        // the panel the menu shows before the tap
    std::vector<std::string> labels;  // its price labels
    int level;                        // the level after the tap
    int cost;                         // gold spent on the tower after the tap
};

// A full way through the upgrades of one kind; the price is what placing the tower costs, and each
// step starts from the level the step before it reached.
struct Branch {
    TowerTypes kind;
    int price;
    std::vector<Step> steps;
};

}  // namespace

TEST(TowerMenu, EveryBranchOfEveryKindIsBoughtThroughTheMenuAtTheTemplatesPrices) {
    // One level serves every branch, so each round has to sell its tower to free the spot for the
    // next.
    MenuLevel level(LEVEL_0);
    level.OfferEveryKind();
    // Costs add up along a row: the cannon's left branch is 50 to place, then 50, 95 and 100,
    // which makes 295.
    const std::vector<Branch> branches{
        {TowerTypes::Normal, 15, {{LEFT, 1, {"15", "15"}, 10, 30}, {TOP, 2, {"20"}, 100, 50}}},
        {TowerTypes::Normal, 15, {{RIGHT, 1, {"15", "15"}, 11, 30}, {TOP, 3, {"20"}, 110, 50}}},
        {TowerTypes::Canon,
         50,
         {{TOP, 1, {"50"}, 2, 100}, {LEFT, 2, {"95", "95"}, 20, 195}, {TOP, 3, {"100"}, 200, 295}}},
        {TowerTypes::Canon,
         50,
         {{TOP, 1, {"50"}, 2, 100},
          {RIGHT, 2, {"95", "95"}, 21, 195},
          {TOP, 4, {"100"}, 210, 295}}},
        {TowerTypes::LongRange,
         45,
         {{TOP, 1, {"45"}, 2, 90}, {LEFT, 2, {"75", "75"}, 20, 165}, {TOP, 3, {"125"}, 200, 290}}},
        {TowerTypes::LongRange,
         45,
         {{TOP, 1, {"45"}, 2, 90}, {RIGHT, 2, {"75", "75"}, 21, 165}, {TOP, 4, {"125"}, 210, 290}}},
        {TowerTypes::Magic,
         35,
         {{TOP, 1, {"35"}, 2, 70},
          {LEFT, 2, {"100", "100"}, 20, 170},
          {TOP, 3, {"125"}, 200, 295}}},
        {TowerTypes::Magic,
         35,
         {{TOP, 1, {"35"}, 2, 70},
          {RIGHT, 2, {"100", "100"}, 21, 170},
          {TOP, 4, {"125"}, 210, 295}}},
        {TowerTypes::Soul,
         60,
         {{TOP, 1, {"60"}, 2, 120}, {LEFT, 2, {"90", "90"}, 20, 210}, {TOP, 3, {"160"}, 200, 370}}},
        {TowerTypes::Soul,
         60,
         {{TOP, 1, {"60"}, 2, 120},
          {RIGHT, 2, {"90", "90"}, 21, 210},
          {TOP, 4, {"160"}, 210, 370}}},
    };
    for (const Branch& branch : branches) {
        const std::string name(NameOf(branch.kind));
        // Refilled for each branch, so no purchase can fail for want of gold; the dearest branch
        // takes 370.
        level.Waves().SetMoney(1000.0f);
        Tower* tower = level.Place(branch.kind, SPOT);
        ASSERT_NE(tower, nullptr) << name;
        EXPECT_EQ(level.Waves().Money(), 1000.0f - static_cast<float>(branch.price)) << name;
        for (const Step& step : branch.steps) {
            // Gold and cost are noted before the tap, so the check after it sees this step's price
            // alone.
            const float before = level.Waves().Money();
            const int spent = tower->Cost();
            // Opens the menu. The frames that Tap runs afterwards also carry it past the first
            // tenth of a second, in which button taps are ignored.
            level.Tap(SPOT);
            ASSERT_EQ(MenuLevel::ShownPanels(*tower), std::vector<int>{step.panel})
                << name << " " << tower->level;
            EXPECT_EQ(PanelLabels(*tower, step.panel), step.labels) << name << " " << tower->level;
            // The refund is half of everything spent, rounded down: 195 spent shows 97.
            EXPECT_EQ(Refund(*tower), std::to_string(spent / 2)) << name;
            level.Tap(SPOT + step.button);
            EXPECT_EQ(tower->level, step.level) << name;
            EXPECT_EQ(tower->Cost(), step.cost) << name;
            // Only the difference is charged: from 100 to 195 the gold falls by 95.
            EXPECT_EQ(level.Waves().Money(), before - static_cast<float>(step.cost - spent))
                << name;
            // Any button closes the menu.
            EXPECT_FALSE(MenuLevel::MenuOf(*tower).aoeSwitch) << name;
            EXPECT_FALSE(MenuLevel::MenuOf(*tower).UpgradeRoot()->ActiveInHierarchy()) << name;
        }
        // A final level shows the sell button and the range circle only; selling frees the spot.
        level.Tap(SPOT);
        // No panel is shown, yet the root must be active, since the sell button hangs on it too.
        EXPECT_TRUE(MenuLevel::ShownPanels(*tower).empty()) << name;
        EXPECT_TRUE(MenuLevel::MenuOf(*tower).UpgradeRoot()->ActiveInHierarchy()) << name;
        EXPECT_TRUE(MenuLevel::MenuOf(*tower).RangeCircle()->ActiveInHierarchy()) << name;
        const float before = level.Waves().Money();
        const int spent = tower->Cost();
        level.Tap(SPOT + SELL);
        EXPECT_EQ(level.TowerAt(SPOT), nullptr) << name;
        // The gold paid out must match the rounded refund: 295 spent gives back 147.
        EXPECT_EQ(level.Waves().Money(), before + static_cast<float>(spent / 2)) << name;
    }
}

TEST(TowerMenu, TheShopsLoweredPricesAreWrittenOnTheirPanelsAndCharged) {
    // MenuLevel sets the two shop flags before it loads the level, so the lowered prices hold from
    // the level's start.
    MenuLevel level(LEVEL_0, {8, 18});
    level.OfferEveryKind();
    // Set once for all the branches. Selling returns only half, but the losses stay far below
    // 1000.
    level.Waves().SetMoney(1000.0f);
    // The lowered prices are whole numbers, and the labels and the costs must agree on them: the
    // archer's 45, 75 and 125 become 38, 63 and 106.
    const std::vector<Branch> branches{
        {TowerTypes::Normal, 10, {{LEFT, 1, {"10", "10"}, 10, 20}, {TOP, 2, {"14"}, 100, 34}}},
        {TowerTypes::Normal, 10, {{RIGHT, 1, {"10", "10"}, 11, 20}, {TOP, 3, {"14"}, 110, 34}}},
        {TowerTypes::LongRange,
         38,
         {{TOP, 1, {"38"}, 2, 76}, {LEFT, 2, {"63", "63"}, 20, 139}, {TOP, 3, {"106"}, 200, 245}}},
        {TowerTypes::LongRange,
         38,
         {{TOP, 1, {"38"}, 2, 76}, {RIGHT, 2, {"63", "63"}, 21, 139}, {TOP, 4, {"106"}, 210, 245}}},
        // The shop lowers no other kind: the cannon keeps its template's prices.
        {TowerTypes::Canon, 50, {{TOP, 1, {"50"}, 2, 100}}},
    };
    for (const Branch& branch : branches) {
        const std::string name(NameOf(branch.kind));
        Tower* tower = level.Place(branch.kind, SPOT);
        ASSERT_NE(tower, nullptr) << name;
        // The lowered price already applies to placing the tower, and later refunds are counted
        // from it.
        EXPECT_EQ(tower->Cost(), branch.price) << name;
        for (const Step& step : branch.steps) {
            level.Tap(SPOT);
            EXPECT_EQ(PanelLabels(*tower, step.panel), step.labels) << name << " " << tower->level;
            level.Tap(SPOT + step.button);
            EXPECT_EQ(tower->level, step.level) << name;
            EXPECT_EQ(tower->Cost(), step.cost) << name;
        }
        level.Tap(SPOT);
        level.Tap(SPOT + SELL);
        // Stops the test if the tower is still there, because the next branch is placed on the
        // same spot.
        ASSERT_EQ(level.TowerAt(SPOT), nullptr) << name;
    }
}

TEST(TowerMenu, ALevelOfferingOneBranchOnlyShowsTheSellButtonAlone) {
    MenuLevel level(LEVEL_0);
    // The level 1 panel needs both branch flags, so switching off one of them takes the ice button
    // away as well.
    level.Waves().NormalTowerCondition[3] = false;  // no fire branch
    Tower* tower = level.Place(TowerTypes::Normal, SPOT);
    ASSERT_NE(tower, nullptr);
    level.Tap(SPOT);
    EXPECT_TRUE(MenuLevel::MenuOf(*tower).aoeSwitch);
    EXPECT_TRUE(MenuLevel::ShownPanels(*tower).empty());
    // Half of the 15 paid, rounded down.
    EXPECT_EQ(Refund(*tower), "7");
    // The ice button's place is empty: the tap closes nothing and buys nothing.
    level.Tap(SPOT + LEFT);
    EXPECT_EQ(tower->level, 1);
    // The menu stays open after the tap, so the unchanged level is not the result of a menu that
    // had already closed.
    EXPECT_TRUE(MenuLevel::MenuOf(*tower).aoeSwitch);
}

TEST(TowerMenu, TapsCountOnlyAfterATenthOfASecondAndWithinReach) {
    MenuLevel level(LEVEL_0);
    // Enough for the tower and one upgrade at 15 each, so a refused tap cannot be put down to
    // missing gold.
    level.Waves().SetMoney(100.0f);
    Tower* tower = level.Place(TowerTypes::Normal, SPOT);
    ASSERT_NE(tower, nullptr);
    TowerSpriteManager& menu = MenuLevel::MenuOf(*tower);
    // A tap 0.05 s after opening is still the opening press.
    level.Pointer(true, SPOT);
    // The press and release are written out here because Tap would by default run 14 more frames
    // and pass the tenth of a second.
    level.Pointer(false, SPOT);
    level.Run(1);
    ASSERT_TRUE(menu.aoeSwitch);
    level.Tap(SPOT + LEFT, 0);
    EXPECT_EQ(tower->level, 1);
    // A tap that comes too early is ignored altogether: it neither buys nor closes the menu.
    EXPECT_TRUE(menu.aoeSwitch);
    // Three units from the centre, in the ice button's direction: ignored.
    const Vec2 far = SPOT + LEFT * (3.0f / LEFT.Length());
    // These frames take the menu past the time limit, so distance is the only reason left to
    // ignore the next tap.
    level.Run(10);
    level.Tap(far, 0);
    EXPECT_EQ(tower->level, 1);
    EXPECT_TRUE(menu.aoeSwitch);
    // 0.2 s after opening the same tap acts.
    level.Tap(SPOT + LEFT);
    // The same point that was refused just after opening now buys the ice upgrade and closes the
    // menu.
    EXPECT_EQ(tower->level, 10);
    EXPECT_FALSE(menu.aoeSwitch);
}

TEST(TowerMenu, TheMenuClosesByItselfTwoSecondsAfterOpeningAndASecondPressClosesIt) {
    MenuLevel level(LEVEL_0);
    Tower* tower = level.Place(TowerTypes::Normal, SPOT);
    ASSERT_NE(tower, nullptr);
    TowerSpriteManager& menu = MenuLevel::MenuOf(*tower);
    // No extra frames, so the wait for the automatic close is followed from the start.
    level.Tap(SPOT, 0);
    ASSERT_TRUE(menu.aoeSwitch);
    // The time is measured from the menu's own record of its opening. The loop below gives up
    // after 3 s, so a menu that stays open fails the checks and does not hang the test.
    const double opened = menu.firstClickTime;
    while (menu.aoeSwitch && platform::Time().time - opened < 3.0) level.Run(1);
    EXPECT_FALSE(menu.aoeSwitch);
    // The close comes on a frame, so it is allowed to be 0.05 s off, about three frames.
    EXPECT_NEAR(platform::Time().time - opened, 2.0, 0.05);
    EXPECT_FALSE(menu.UpgradeRoot()->ActiveInHierarchy());
    EXPECT_FALSE(menu.RangeCircle()->ActiveInHierarchy());
    // Closed, the menu takes no taps: the ice button's place buys nothing.
    level.Tap(SPOT + LEFT);
    EXPECT_EQ(tower->level, 1);
    // A press on the open menu's tower closes it at once and cancels the auto-close.
    level.Tap(SPOT);
    ASSERT_TRUE(menu.aoeSwitch);
    level.Tap(SPOT);
    EXPECT_FALSE(menu.aoeSwitch);
    // A call left waiting would still come two seconds after the first opening and hit a menu that
    // had been opened again in the meantime.
    EXPECT_FALSE(menu.IsInvoking("OnPress"));
}

TEST(TowerMenu, ABlocksMenuIsTheSellButtonAloneAndRefundsOne) {
    MenuLevel level(LEVEL_0);
    // Blocks are counted as a stock. The count is set directly, so the subscribers are run by
    // hand, as OfferEveryKind does.
    level.Waves().Block = 2;
    level.Waves().subscribers.Run();
    Tower* block = level.Place(TowerTypes::Block, SPOT);
    ASSERT_NE(block, nullptr);
    // Placing a block takes one from the stock.
    EXPECT_EQ(level.Waves().Block, 1);
    TowerSpriteManager& menu = MenuLevel::MenuOf(*block);
    // A block has no range circle at all, so code that works on any tower's menu has to expect
    // null here.
    EXPECT_EQ(menu.RangeCircle(), nullptr);
    level.Tap(SPOT);
    EXPECT_TRUE(menu.UpgradeRoot()->ActiveInHierarchy());
    // The sell button is the only child, so there are no panels to show or hide.
    EXPECT_EQ(menu.UpgradeRoot()->ChildCount(), 1u);
    EXPECT_EQ(Refund(*block), "1");
    const float before = level.Waves().Money();
    level.Tap(SPOT + SELL);
    EXPECT_EQ(level.TowerAt(SPOT), nullptr);
    EXPECT_EQ(level.Waves().Money(), before + 1.0f);
    // Selling pays one gold and also puts the block back into the stock.
    EXPECT_EQ(level.Waves().Block, 2);
}

TEST(RangeCircle, TheCircleIsScaledToTheRangePlusOneOverTheMenusOwnScale) {
    MenuLevel level(LEVEL_0);
    Tower* tower = level.Place(TowerTypes::Normal, SPOT);
    ASSERT_NE(tower, nullptr);
    TowerSpriteManager& menu = MenuLevel::MenuOf(*tower);
    // Shows the circle by a direct call, so no press or menu timer plays a part.
    menu.AOEManager(true);
    EXPECT_EQ(tower->RangeRadius(), 2.25f);
    // The range of 2.25 plus one, over a menu scale of 1, gives 3.25.
    EXPECT_EQ(menu.RangeCircle()->Local().scale, (platform::Vec3{3.25f, 3.25f, 1.0f}));
    // The drawn radius is the range itself, without the added one.
    EXPECT_NEAR(menu.RangeCircle()->GetComponent<AOECircle>()->DrawnRadius(), 2.25f, 1e-5f);
    // Kept so that the menu can be put back to its own size after the trial below.
    const platform::Vec3 ownScale = menu.GetEntity().Local().scale;
    menu.GetEntity().SetLocalScale({0.5f, 0.5f, 1.0f});
    // Showing the circle again works out its scale anew: 3.25 over 0.5 is 6.5, and the depth is 1
    // over 0.5, so 2. The larger scale cancels the smaller menu, and the drawn radius stays the
    // same.
    menu.AOEManager(true);
    EXPECT_EQ(menu.RangeCircle()->Local().scale, (platform::Vec3{6.5f, 6.5f, 2.0f}));
    EXPECT_NEAR(menu.RangeCircle()->GetComponent<AOECircle>()->DrawnRadius(), 2.25f, 1e-5f);
    menu.GetEntity().SetLocalScale(ownScale);
    menu.AOEManager(false);
    EXPECT_FALSE(menu.RangeCircle()->ActiveInHierarchy());
    // The colour stays until the next AOEColor, through hiding and showing.
    menu.AOEColor(false);
    menu.AOEManager(false);
    menu.AOEManager(true);
    // AOEColor(false) makes the circle red, and true makes it white again.
    EXPECT_EQ(menu.RangeCircle()->GetComponent<AOECircle>()->color, (platform::Color{1, 0, 0, 1}));
    menu.AOEColor(true);
    EXPECT_EQ(menu.RangeCircle()->GetComponent<AOECircle>()->color, (platform::Color{1, 1, 1, 1}));
}

TEST(RangeCircle, TheShopsRangeUpgradesApplyAsSoonAsATowerIsTakenForDragging) {
    MenuLevel level(LEVEL_0, {11, 21});
    level.OfferEveryKind();
    level.Waves().SetMoney(1000.0f);
    struct Case {
        TowerTypes kind;
        float range;
    };
    // The normal tower's range without the shop is 2.25, so 3.15 can only come from the upgrade.
    for (const Case c : {Case{TowerTypes::Normal, 3.15f}, Case{TowerTypes::Magic, 2.8125f}}) {
        const std::string name(NameOf(c.kind));
        // The button is pressed and held, so the tower is looked at while it is being dragged and
        // before it is placed.
        level.Pointer(true, level.ButtonAt(c.kind));
        DraggingTower& button = level.Button(c.kind);
        ASSERT_TRUE(button.isDragging) << name;
        Tower* dragged = button.newTower->GetComponent<Tower>();
        EXPECT_EQ(dragged->RangeRadius(), c.range) << name;
        TowerSpriteManager& menu = MenuLevel::MenuOf(*dragged);
        EXPECT_TRUE(menu.RangeCircle()->ActiveInHierarchy()) << name;
        const float scale = c.range + 1.0f;
        // The circle follows the raised range even now: 3.15 gives a scale of 4.15.
        EXPECT_EQ(menu.RangeCircle()->Local().scale, (platform::Vec3{scale, scale, 1.0f})) << name;
        level.Pointer(true, SPOT);
        level.Pointer(false, SPOT);
        Tower* placed = level.TowerAt(SPOT);
        // The tower on the spot is the very one that was dragged, so whatever was set on it during
        // the drag goes on to count in play.
        ASSERT_EQ(placed, dragged) << name;
        EXPECT_EQ(placed->RangeRadius(), c.range) << name;
        // The trigger itself reaches that far: a point just inside the new radius is in range.
        level.Run(2);
        std::vector<platform::Collider2D*> under;
        // The point lies 0.05 inside the raised radius. For the normal tower that is 3.10 from the
        // centre, beyond the plain 2.25, so a trigger left at its old size would miss it.
        platform::Physics2D::OverlapPoint(SPOT + Vec2{c.range - 0.05f, 0.0f}, 0xFFFFFFFFu, true,
                                          under);
        EXPECT_NE(std::find(under.begin(), under.end(), placed->RangeTrigger()), under.end())
            << name;
        // The circle shown during the drag goes away once the tower is placed.
        EXPECT_FALSE(menu.RangeCircle()->ActiveInHierarchy()) << name;
        level.Tap(SPOT);
        // Frees the spot for the next kind.
        level.Tap(SPOT + SELL);
    }
    // The other kinds keep their template's range.
    level.Pointer(true, level.ButtonAt(TowerTypes::Canon));
    Tower* canon = level.Button(TowerTypes::Canon).newTower->GetComponent<Tower>();
    // The range that the tower reports and the radius of its trigger must be the same figure, or
    // the circle would show something other than what the tower reaches.
    EXPECT_EQ(canon->RangeRadius(), canon->RangeTrigger()->radius);
    EXPECT_NE(canon->RangeRadius(), 3.15f);
    // Lets go over the button itself, so the drag does not end on the spot.
    level.Pointer(false, level.ButtonAt(TowerTypes::Canon));
}

TEST(RangeCircle, ASoulTowersAuraStaysShownAfterPlacementUntilItsMenuFirstCloses) {
    MenuLevel level(LEVEL_0);
    level.OfferEveryKind();
    level.Waves().SetMoney(1000.0f);
    Tower* soul = level.Place(TowerTypes::Soul, SPOT);
    ASSERT_NE(soul, nullptr);
    TowerSpriteManager& menu = MenuLevel::MenuOf(*soul);
    // No menu has been opened yet, so the circle is shown by the placement alone.
    EXPECT_TRUE(menu.RangeCircle()->ActiveInHierarchy());
    menu.AOEManager(false);
    // The call that hides a normal tower's circle has no effect here, because the menu has not yet
    // been closed for the first time.
    EXPECT_TRUE(menu.RangeCircle()->ActiveInHierarchy());
    level.Tap(SPOT);
    // The first tap opens the menu and this one closes it, and from then on the aura is hidden.
    level.Tap(SPOT);
    EXPECT_FALSE(menu.RangeCircle()->ActiveInHierarchy());
}
