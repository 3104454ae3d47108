// Buying, upgrading along every branch and selling: prices, levels, multipliers, arrow and
// shell kinds, and what the upgrade shop changes.
#include <string>
#include <vector>

#include "battlefield.h"
#include "platform/animation/animator.h"
#include "towers/block.h"
#include "towers/canon_tower.h"
#include "towers/long_range_tower.h"
#include "towers/magic_tower.h"
#include "towers/normal_tower.h"
#include "towers/soul_tower.h"

namespace {

using TowerDefend::Tower;
using M = ObjectPoolerManager;

// One upgrade: the level code passed to Upgrade, its price, and the damage multiplier that holds
// afterwards. The multiplier is the new value, not a factor on the previous one.
struct Step {
    int level;
    int price;
    float multiplier;
};

// A path from a fresh tower to the end of one branch. The steps are bought in the order listed.
struct Branch {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
    const char* name;
    Battlefield::PoolField pool;
    std::vector<int> shop;  // upgrade-shop indices bought
    int buyPrice;
    std::vector<Step> steps;
};

// The cheap rows are the plain prices times 0.7 for shop index 8 and 0.85 for index 18, with the
// fraction dropped: 15 becomes 10 and 20 becomes 14, while 45 becomes 38, 75 becomes 63 and 125
// becomes 106.
const Branch BRANCHES[] = {
    {"NormalIce", &M::normalTowerPooler, {}, 15, {{10, 15, 1.0f}, {100, 20, 1.0f}}},
    {"NormalFire", &M::normalTowerPooler, {}, 15, {{11, 15, 1.5f}, {110, 20, 2.0f}}},
    {"NormalIceCheap", &M::normalTowerPooler, {8}, 10, {{10, 10, 1.0f}, {100, 14, 1.0f}}},
    {"NormalFireCheap", &M::normalTowerPooler, {8}, 10, {{11, 10, 1.5f}, {110, 14, 2.0f}}},
    {"CanonGold", &M::canonTowerPooler, {}, 50, {{2, 50, 2.0f}, {20, 95, 2.5f}, {200, 100, 3.0f}}},
    {"CanonBlood", &M::canonTowerPooler, {}, 50, {{2, 50, 2.0f}, {21, 95, 2.5f}, {210, 100, 3.0f}}},
    {"LongRangeMark",
     &M::longRangeTowerPooler,
     {},
     45,
     {{2, 45, 2.333f}, {20, 75, 3.0f}, {200, 125, 3.333f}}},
    {"LongRangeSuper",
     &M::longRangeTowerPooler,
     {},
     45,
     {{2, 45, 2.333f}, {21, 75, 3.0f}, {210, 125, 3.333f}}},
    {"LongRangeMarkCheap",
     &M::longRangeTowerPooler,
     {18},
     38,
     {{2, 38, 2.333f}, {20, 63, 3.0f}, {200, 106, 3.333f}}},
    {"LongRangeSuperCheap",
     &M::longRangeTowerPooler,
     {18},
     38,
     {{2, 38, 2.333f}, {21, 63, 3.0f}, {210, 106, 3.333f}}},
    {"MagicMysterious",
     &M::magicTowerPooler,
     {},
     35,
     {{2, 35, 1.33f}, {20, 100, 1.75f}, {200, 125, 1.75f}}},
    {"MagicStorm",
     &M::magicTowerPooler,
     {},
     35,
     {{2, 35, 1.33f}, {21, 100, 1.5f}, {210, 125, 1.5f}}},
    {"SoulSeal", &M::soulTowerPooler, {}, 60, {{2, 60, 1.0f}, {20, 90, 1.0f}, {200, 160, 1.0f}}},
    {"SoulFrozen", &M::soulTowerPooler, {}, 60, {{2, 60, 1.0f}, {21, 90, 1.0f}, {210, 160, 1.0f}}},
};

// The look the body's animation shows after reaching a level.
std::string LevelState(const Tower& tower, int level) {
    // The normal tower names its looks by arrow kind. The other families build the name from the
    // level, so 210 gives "NormalLevel210".
    if (tower.towerType == TowerTypes::Normal) {
        switch (level) {
            case 10:
                return "NormalFrozenLevelOne";
            case 100:
                return "NormalFrozenLevelTwo";
            case 11:
                return "NormalFireLevelOne";
            default:
                return "NormalFireLevelTwo";
        }
    }
    return "NormalLevel" + std::to_string(level);
}

// Runs once for each row of BRANCHES, each time on a fresh battlefield.
class UpgradeBranches : public Battlefield, public ::testing::WithParamInterface<Branch> {};

TEST_P(UpgradeBranches, PricesLevelsMultipliersAndTheRefund) {
    const Branch& branch = GetParam();
    // The shop comes before the tower, since a discount has to be in force when the price is paid.
    for (int index : branch.shop) Buy(index);
    // 1000 covers the dearest branch, the soul tower's 60 + 60 + 90 + 160 = 370, so no upgrade is
    // refused for lack of gold.
    wave->SetMoney(1000.0f);
    Tower& tower = Place<Tower>(branch.pool, {0.0f, 0.0f});
    EXPECT_EQ(tower.Cost(), branch.buyPrice);
    EXPECT_FLOAT_EQ(wave->Money(), 1000.0f - static_cast<float>(branch.buyPrice));
    int spent = branch.buyPrice;
    for (const Step& step : branch.steps) {
        EXPECT_EQ(tower.UpgradeCost(step.level), step.price) << step.level;
        const float before = wave->Money();
        tower.Upgrade(step.level);
        spent += step.price;
        EXPECT_EQ(tower.level, step.level);
        // Cost() is the running total of everything paid for this tower, and the refund is taken
        // from it.
        EXPECT_EQ(tower.Cost(), spent);
        EXPECT_FLOAT_EQ(wave->Money(), before - static_cast<float>(step.price));
        // The 1.0 entries of the soul rows are placeholders and are not compared.
        if (tower.towerType != TowerTypes::Soul) {
            EXPECT_FLOAT_EQ(tower.damageMultiplier, step.multiplier);
        }
        // The animation changes state on the next frame, not inside Upgrade.
        Frames(1);
        // The body's look moves to the level's state and then to its idle look.
        const auto* anim = tower.GetEntity().Child(0)->GetComponent<platform::Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->CurrentState(), LevelState(tower, step.level));
    }
    const float before = wave->Money();
    tower.Sell();
    // Half of the total comes back, by integer division: a tower that cost 38 + 38 + 63 + 106 =
    // 245 returns 122.
    EXPECT_FLOAT_EQ(wave->Money(), before + static_cast<float>(spent / 2));
    EXPECT_FALSE(tower.GetEntity().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(EveryBranch, UpgradeBranches, ::testing::ValuesIn(BRANCHES),
                         [](const ::testing::TestParamInfo<Branch>& p) {
                             return std::string(p.param.name);
                         });

using Towers = Battlefield;

TEST_F(Towers, ArrowKindsOfTheNormalBranchesAndTheCannonsStun) {
    auto& ice = Place<TowerDefend::NormalTower>(&M::normalTowerPooler, {0, 0});
    auto& fire = Place<TowerDefend::NormalTower>(&M::normalTowerPooler, {3, 0});
    EXPECT_EQ(ice.arrowType, ArrowTypes::Normal);
    ice.Upgrade(10);
    EXPECT_EQ(ice.arrowType, ArrowTypes::FrozenLevel1);
    ice.Upgrade(100);
    EXPECT_EQ(ice.arrowType, ArrowTypes::FrozenLevel2);
    fire.Upgrade(11);
    EXPECT_EQ(fire.arrowType, ArrowTypes::FireLevel1);
    fire.Upgrade(110);
    EXPECT_EQ(fire.arrowType, ArrowTypes::FireLevel2);

    auto& gold = Place<TowerDefend::CanonTower>(&M::canonTowerPooler, {-3, 0});
    auto& blood = Place<TowerDefend::CanonTower>(&M::canonTowerPooler, {-6, 0});
    for (int level : {2, 20, 200}) gold.Upgrade(level);
    for (int level : {2, 21, 210}) blood.Upgrade(level);
    EXPECT_EQ(gold.mortarType, MortarTypes::StunnedLevel2);
    // Only the branch through 20 ends in a stun. The one through 21 keeps the ordinary shell to
    // its last level.
    EXPECT_EQ(blood.mortarType, MortarTypes::Normal);
    gold.Upgrade(0);  // not a level: nothing but the effect
    EXPECT_EQ(gold.level, 200);
}

TEST_F(Towers, UpgradeWithoutEnoughGoldChangesNothing) {
    auto& tower = Place<TowerDefend::LongRangeTower>(&M::longRangeTowerPooler, {0, 0});
    // One short of the price of 45. The gold is set after the tower has been bought, so only the
    // upgrade is affected.
    wave->SetMoney(44.0f);
    tower.Upgrade(2);
    EXPECT_EQ(tower.level, 1);
    EXPECT_EQ(tower.Cost(), 45);
    EXPECT_FLOAT_EQ(tower.damageMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(wave->Money(), 44.0f);
    // Exactly the price is enough, and the refused attempt before it does not block this one.
    wave->SetMoney(45.0f);
    tower.Upgrade(2);
    EXPECT_EQ(tower.level, 2);
    EXPECT_FLOAT_EQ(wave->Money(), 0.0f);
}

TEST_F(Towers, ShopMultipliersHoldUntilTheFirstUpgradeReplacesThem) {
    // These are bought before the towers, because the bonus is checked on towers fresh from
    // placement.
    for (int index : {13, 17, 22}) Buy(index);
    auto& archer = Place<TowerDefend::LongRangeTower>(&M::longRangeTowerPooler, {0, 0});
    auto& canon = Place<TowerDefend::CanonTower>(&M::canonTowerPooler, {3, 0});
    auto& magic = Place<TowerDefend::MagicTower>(&M::magicTowerPooler, {-3, 0});
    EXPECT_FLOAT_EQ(archer.damageMultiplier, 1.15f);
    EXPECT_FLOAT_EQ(canon.damageMultiplier, 1.15f);
    EXPECT_FLOAT_EQ(magic.damageMultiplier, 1.1f);
    archer.Upgrade(2);
    canon.Upgrade(2);
    // An upgrade assigns its own multiplier and does not build on the old one: 2.333, not 2.333 x
    // 1.15 = 2.683.
    EXPECT_FLOAT_EQ(archer.damageMultiplier, 2.333f);
    EXPECT_FLOAT_EQ(canon.damageMultiplier, 2.0f);
}

TEST_F(Towers, BuyingWithExactGoldLeavesNothingAndHidesTheSpot) {
    wave->SetMoney(15.0f);
    auto& tower = Place<TowerDefend::NormalTower>(&M::normalTowerPooler, {0, 0});
    EXPECT_FLOAT_EQ(wave->Money(), 0.0f);
    EXPECT_TRUE(tower.GetEntity().ActiveSelf());
    // The tower remembers the spot it stands on, which is how a sale can show it again.
    platform::Entity* spot = tower.placeHolder.Get();
    ASSERT_NE(spot, nullptr);
    EXPECT_FALSE(spot->ActiveSelf());
    EXPECT_EQ(wave->towerBuildedCount, 1);
    tower.Sell();
    EXPECT_TRUE(spot->ActiveSelf());  // the spot comes back with the sale
    // Half of 15 in whole gold is 7.
    EXPECT_FLOAT_EQ(wave->Money(), 7.0f);
    EXPECT_EQ(wave->towerBuildedCount, 0);
}

TEST_F(Towers, BuyingWithoutEnoughGoldSendsTheTowerBackAndKeepsTheSpot) {
    wave->SetMoney(14.0f);
    auto& tower = Place<TowerDefend::NormalTower>(&M::normalTowerPooler, {0, 0});
    EXPECT_FLOAT_EQ(wave->Money(), 14.0f);
    // Place still returns the refused tower. Its entity is only inactive, so the reference can be
    // read.
    EXPECT_FALSE(tower.GetEntity().ActiveSelf());
    EXPECT_EQ(wave->towerBuildedCount, 0);
    // The refusal gave the spot back, so it is free for the next drag.
    EXPECT_EQ(tower.placeHolder.Get(), nullptr);
}

TEST_F(Towers, ABlockCostsThreeRefundsOneAndReturnsToTheAllowance) {
    wave->Block = 1;
    wave->SetMoney(3.0f);
    auto& block = Place<TowerDefend::Block>(&M::blockPooler, {0, 0});
    EXPECT_EQ(block.towerType, TowerTypes::Block);
    EXPECT_FLOAT_EQ(wave->Money(), 0.0f);
    EXPECT_EQ(wave->Block, 0);
    EXPECT_EQ(wave->towerBuildedCount, 0);  // blocks are not towers
    block.Sell();
    // Half of 3 in whole gold is 1, the same rule as for towers.
    EXPECT_FLOAT_EQ(wave->Money(), 1.0f);
    EXPECT_EQ(wave->Block, 1);
}

TEST_F(Towers, APooledTowerTakenAgainStartsAfresh) {
    Buy(9);
    auto& first = Place<TowerDefend::NormalTower>(&M::normalTowerPooler, {0, 0});
    first.Upgrade(11);
    first.Sell();
    auto& again = Place<TowerDefend::NormalTower>(&M::normalTowerPooler, {2, 0});
    // The pool returns the very object that was sold, so everything checked below had to be reset
    // on it.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.level, 1);
    EXPECT_EQ(again.arrowType, ArrowTypes::Normal);
    EXPECT_FLOAT_EQ(again.damageMultiplier, 1.0f);
    // The shop's attack speed bonus is applied again to the fresh tower, while the level, arrow
    // kind and multiplier of its former life are gone.
    EXPECT_FLOAT_EQ(again.attackSpeedMultiplier, 1.25f);
    // The total starts again at the price of 15, so the earlier upgrade cannot raise a later
    // refund.
    EXPECT_EQ(again.Cost(), 15);
}

}  // namespace
