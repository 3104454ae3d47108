// Soul-tower auras: detection every 2 s, bonuses that multiply what a tower earned and never
// overwrite it, several auras at once, the aura's range, and the passes on enemies.
#include "battlefield.h"
#include "towers/arrow.h"
#include "towers/long_range_tower.h"
#include "towers/normal_tower.h"
#include "towers/soul_tower.h"

namespace {

using M = ObjectPoolerManager;
using TowerDefend::LongRangeTower;
using TowerDefend::SoulTower;
using TowerDefend::Tower;
constexpr float FRAME = 1.0f / Battlefield::FRAMES_PER_SECOND;

// Adds to the battlefield what the aura tests share: waiting for a detection pass, and reading a
// tower's buff and the damage of its shots.
class Auras : public Battlefield {
protected:
    // Two passes of detection are at most 2 s apart.
    void NextDetection() { Seconds(2.05f); }
    // Looks at the effect's own switch, and a tower without such a child counts as not buffed.
    bool Buffed(const Tower& tower) {
        platform::Entity* buff = tower.GetEntity().FindChild("BuffEffect");
        return buff != nullptr && buff->ActiveSelf();
    }
    // The damage of the arrow the tower fires next.
    int NextArrowDamage(Tower& tower) {
        // The shot needs an enemy in range, so a test must spawn one first. If no arrow is active
        // the result is -1, which matches no expected damage.
        EXPECT_TRUE(UntilVolley(tower, 1.5f));
        auto arrows = ActiveComponents<Arrow>(&M::arrowPooler);
        return arrows.empty() ? -1 : arrows.back()->damage;
    }
};

TEST_F(Auras, ATowerInsideGetsTheBonusAtTheNextDetectionAndShowsIt) {
    auto& soul = Place<SoulTower>(&M::soulTowerPooler, {0, 0});
    Seconds(0.6f);  // after the first pass
    auto& archer = Place<LongRangeTower>(&M::longRangeTowerPooler, {1.5f, 0});
    EXPECT_FALSE(archer.HasAuraFrom(soul));
    // The soul tower has now stood for 2.4 s, and after the next step for 2.6 s. The second pass
    // falls between the two, 2 s after a first one at about 0.5 s.
    Seconds(1.8f);
    EXPECT_FALSE(archer.HasAuraFrom(soul));
    Seconds(0.2f);
    EXPECT_TRUE(archer.HasAuraFrom(soul));
    EXPECT_TRUE(Buffed(archer));
    ASSERT_EQ(soul.towerInRange.size(), 1u);
    EXPECT_EQ(soul.towerInRange[0], archer.GetEntity().Ref());
}

TEST_F(Auras, TheBonusMultipliesTheTowersOwnMultiplierAndLeavesItIntact) {
    // The enemy gives the archer something to shoot at; without a target no arrow would carry the
    // damage to check.
    Spawn({2.5f, 1.0f});
    auto& archer = Place<LongRangeTower>(&M::longRangeTowerPooler, {1.5f, 0});
    archer.Upgrade(2);
    // The product is 139.98 and the fraction is dropped, giving 139. With the bonus, 2 x 2.91625 x
    // 30 = 174.975 becomes 174.
    EXPECT_EQ(NextArrowDamage(archer), 139);  // 2 x 2.333 x 30
    auto& soul = Place<SoulTower>(&M::soulTowerPooler, {0, 0});
    NextDetection();
    EXPECT_FLOAT_EQ(archer.damageMultiplier, 2.333f);
    EXPECT_FLOAT_EQ(archer.FiringDamageMultiplier(), 2.333f * 1.25f);
    EXPECT_FLOAT_EQ(archer.FiringSpeedMultiplier(), 1.25f);
    EXPECT_EQ(NextArrowDamage(archer), 174);  // 2 x 2.916 x 30
    // Selling takes the bonus away at once, without waiting for another detection pass.
    soul.Sell();
    EXPECT_FALSE(Buffed(archer));
    EXPECT_FLOAT_EQ(archer.FiringDamageMultiplier(), 2.333f);
    EXPECT_FLOAT_EQ(archer.FiringSpeedMultiplier(), 1.0f);
    EXPECT_EQ(NextArrowDamage(archer), 139);
}

TEST_F(Auras, AnUpgradeBoughtWhileBuffedRaisesTheBuffedValueToo) {
    auto& soul = Place<SoulTower>(&M::soulTowerPooler, {0, 0});
    auto& archer = Place<LongRangeTower>(&M::longRangeTowerPooler, {1.5f, 0});
    NextDetection();
    ASSERT_TRUE(archer.HasAuraFrom(soul));
    archer.Upgrade(2);
    archer.Upgrade(20);
    // The bonus is applied when the multiplier is asked for, so the upgrade to 3.0 counts in full:
    // 3.0 x 1.25 = 3.75, and 3.0 is left once the aura goes.
    EXPECT_FLOAT_EQ(archer.FiringDamageMultiplier(), 3.0f * 1.25f);
    soul.Sell();
    EXPECT_FLOAT_EQ(archer.FiringDamageMultiplier(), 3.0f);
}

TEST_F(Auras, TheRateBonusShortensTheIntervalOfAnUpgradedRate) {
    Buy(9);  // basic towers: 0.8 s between volleys
    Spawn({2.0f, 1.0f});
    auto& soul = Place<SoulTower>(&M::soulTowerPooler, {0, 0});
    // These upgrades must come before the basic tower is detected, because a tower keeps the bonus
    // it was given when found.
    for (int level : {2, 20}) soul.Upgrade(level);  // a 1.5 bonus for towers found from now on
    auto& basic = Place<TowerDefend::NormalTower>(&M::normalTowerPooler, {1.5f, 0});
    NextDetection();
    ASSERT_TRUE(basic.HasAuraFrom(soul));
    auto times = VolleyTimes(basic, 2.0f);
    ASSERT_GE(times.size(), 3u);
    // The bonus divides the interval: 0.8 / 1.5 is about 0.533 s, which leaves room for at least
    // three volleys in 2 s. Shots happen on whole frames, hence the tolerance of one and a half
    // frames.
    EXPECT_NEAR(times[2] - times[1], 0.8f / 1.5f, 1.5f * FRAME);
    soul.Sell();
    times = VolleyTimes(basic, 2.0f);
    ASSERT_GE(times.size(), 2u);
    EXPECT_NEAR(times[1] - times[0], 0.8f, 1.5f * FRAME);
}

TEST_F(Auras, ATowerInTwoAurasKeepsTheLargerBonusAndTheOtherAfterOneGoes) {
    auto& weak = Place<SoulTower>(&M::soulTowerPooler, {0, 0});
    auto& strong = Place<SoulTower>(&M::soulTowerPooler, {3, 0});
    for (int level : {2, 20}) strong.Upgrade(level);
    // The archer stands 1.5 from both soul towers, inside the narrow radius of 2.5 as well.
    auto& archer = Place<LongRangeTower>(&M::longRangeTowerPooler, {1.5f, 0});
    NextDetection();
    ASSERT_TRUE(archer.HasAuraFrom(weak));
    ASSERT_TRUE(archer.HasAuraFrom(strong));
    // Bonuses from two auras do not combine: the result is the larger of 1.25 and 1.5, not their
    // product 1.875.
    EXPECT_FLOAT_EQ(archer.FiringDamageMultiplier(), 1.5f);
    strong.Sell();
    // The effect must stay visible while one aura is left, and go out only with the last.
    EXPECT_TRUE(Buffed(archer));
    EXPECT_FLOAT_EQ(archer.FiringDamageMultiplier(), 1.25f);
    weak.Sell();
    EXPECT_FALSE(Buffed(archer));
    EXPECT_FLOAT_EQ(archer.FiringDamageMultiplier(), 1.0f);
}

TEST_F(Auras, TowersAlreadyBuffedKeepTheBonusTheyGotWhenTheSoulUpgrades) {
    auto& soul = Place<SoulTower>(&M::soulTowerPooler, {0, 0});
    auto& archer = Place<LongRangeTower>(&M::longRangeTowerPooler, {1.5f, 0});
    NextDetection();
    for (int level : {2, 20}) soul.Upgrade(level);
    // A further pass finds the archer again, yet must not replace its 1.25 with the 1.5 that a
    // newly found tower would get.
    NextDetection();
    EXPECT_FLOAT_EQ(archer.FiringDamageMultiplier(), 1.25f);
}

TEST_F(Auras, LevelTwoWidensTheAuraAtOnceAndANewSoulTowerStartsNarrow) {
    auto& soul = Place<SoulTower>(&M::soulTowerPooler, {0, 0});
    EXPECT_FLOAT_EQ(soul.RangeRadius(), 2.5f);
    // The near edge at 2.9 lies between the two radii, 2.5 and 3.15, so only the wider aura
    // reaches this tower.
    auto& archer =
        Place<LongRangeTower>(&M::longRangeTowerPooler, {3.4f, 0});  // footprint from 2.9
    NextDetection();
    EXPECT_FALSE(archer.HasAuraFrom(soul));
    soul.Upgrade(2);
    EXPECT_FLOAT_EQ(soul.RangeRadius(), 3.15f);
    NextDetection();
    EXPECT_TRUE(archer.HasAuraFrom(soul));
    soul.Sell();
    auto& again = Place<SoulTower>(&M::soulTowerPooler, {0, 0});
    // The pool hands back the same object, so this shows that the widened radius of its former use
    // is undone.
    EXPECT_EQ(&again, &soul);
    EXPECT_FLOAT_EQ(again.RangeRadius(), 2.5f);
}

TEST_F(Auras, TheWiderAuraAlsoReachesEnemiesFurtherOut) {
    Enemy& warrior = Spawn({3.0f, 0.0f}, 1.0e6f, &M::eDarkWarriorPooler);
    auto& soul = Place<SoulTower>(&M::soulTowerPooler, {0, 0});
    // Three frames are enough for the list of enemies to follow the range; it does not wait for
    // the 2 s detection of towers.
    Frames(3);
    EXPECT_TRUE(soul.enemiesInRange.empty());
    soul.Upgrade(2);
    Frames(3);
    ASSERT_EQ(soul.enemiesInRange.size(), 1u);
    EXPECT_EQ(soul.enemiesInRange[0], warrior.GetEntity().Ref());
    soul.Sell();
    auto& again = Place<SoulTower>(&M::soulTowerPooler, {0, 0});
    Frames(3);
    EXPECT_TRUE(again.enemiesInRange.empty());  // back to the template's radius
}

TEST_F(Auras, ATowerSoldAndBoughtAgainInsideTheAuraIsBuffedAgain) {
    auto& soul = Place<SoulTower>(&M::soulTowerPooler, {0, 0});
    auto& archer = Place<LongRangeTower>(&M::longRangeTowerPooler, {1.5f, 0});
    NextDetection();
    ASSERT_TRUE(archer.HasAuraFrom(soul));
    archer.Sell();
    // The sold tower must leave the aura's list at once, as the same pooled object is about to
    // return at another place.
    EXPECT_TRUE(soul.towerInRange.empty());
    auto& again = Place<LongRangeTower>(&M::longRangeTowerPooler, {-1.5f, 0});
    EXPECT_EQ(&again, &archer);
    // Nothing of the earlier buff may survive in the reused object; it has to wait for the next
    // pass like a new tower.
    EXPECT_FALSE(Buffed(again));
    NextDetection();
    EXPECT_TRUE(again.HasAuraFrom(soul));
    EXPECT_FLOAT_EQ(again.FiringDamageMultiplier(), 1.25f);
}

// One upgrade path of the soul tower and the state it should leave an enemy in.
struct EnemyPass {
    const char* name;
    // Levels bought in this order after placing; an empty path leaves the tower at level 1.
    std::vector<int> path;
    float armor;  // armour of a dark warrior (4) after the pass
    float speedMultiply;
};

class EnemyPasses : public Auras, public ::testing::WithParamInterface<EnemyPass> {};

TEST_P(EnemyPasses, EveryEnemyInRangeIsWeakenedOrSlowedFromLevel20On) {
    const EnemyPass& pass = GetParam();
    Enemy& warrior = Spawn({1.0f, 0.5f}, 1.0e6f, &M::eDarkWarriorPooler);
    auto& soul = Place<SoulTower>(&M::soulTowerPooler, {0, 0});
    for (int level : pass.path) soul.Upgrade(level);
    Seconds(0.6f);  // the first enemy pass
    EXPECT_FLOAT_EQ(warrior.Armor(), pass.armor);
    EXPECT_FLOAT_EQ(warrior.SpeedMultiply(), pass.speedMultiply);
    // The effect ends after 2 s and is renewed at the first pass after its end.
    Seconds(3.0f);
    // 3.6 s after placing, the first effect has run out, so these values come from a renewal. They
    // equal the first ones, which shows that repeated passes do not add up.
    EXPECT_FLOAT_EQ(warrior.Armor(), pass.armor);
    EXPECT_FLOAT_EQ(warrior.SpeedMultiply(), pass.speedMultiply);
}

// Levels 1 and 2 leave enemies alone. The Seal branch lowers only armour, and its last level
// lowers it no further; the Frozen branch only slows, from 0.7 down to 0.4 of normal speed.
const EnemyPass ENEMY_PASSES[] = {
    {"Level1", {}, 4.0f, 1.0f},        {"Level2", {2}, 4.0f, 1.0f},
    {"Seal20", {2, 20}, 0.75f, 1.0f},  {"Seal200", {2, 20, 200}, 0.75f, 1.0f},
    {"Frozen21", {2, 21}, 4.0f, 0.7f}, {"Frozen210", {2, 21, 210}, 4.0f, 0.4f},
};

INSTANTIATE_TEST_SUITE_P(EveryLevel, EnemyPasses, ::testing::ValuesIn(ENEMY_PASSES),
                         [](const ::testing::TestParamInfo<EnemyPass>& p) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters, digits or underscores.
                             return std::string(p.param.name);
                         });

TEST_F(Auras, TheFrozenBranchShowsItsFrost) {
    auto& soul = Place<SoulTower>(&M::soulTowerPooler, {0, 0});
    platform::Entity* frost = soul.GetEntity().Child(0)->FindChild("Frozen");
    ASSERT_NE(frost, nullptr);
    EXPECT_FALSE(frost->ActiveSelf());
    soul.Upgrade(2);
    soul.Upgrade(21);
    EXPECT_TRUE(frost->ActiveSelf());
    // The tower goes back to its pool with its child entities, so the frost must be switched off
    // or the next soul tower would start with it.
    soul.Sell();
    EXPECT_FALSE(frost->ActiveSelf());
}

}  // namespace
