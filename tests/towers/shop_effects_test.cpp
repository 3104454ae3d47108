// The upgrade shop's chances and bonuses on towers, drawn from the game's seeded generator:
// the basic tower's second arrow (#10), the marksman's double damage (#19), the cannon's triple
// damage (#12) and mini stun (#15), the mage's armour-piercing bolts (#20) and its bonus for every
// other mage tower standing (#23).
#include <cmath>
#include <functional>

#include "battlefield.h"
#include "platform/entity/entity.h"
#include "towers/arrow.h"
#include "towers/battle_links.h"
#include "towers/canon_tower.h"
#include "towers/long_range_tower.h"
#include "towers/magic_ball.h"
#include "towers/magic_tower.h"
#include "towers/mortar.h"
#include "towers/normal_tower.h"

namespace {

using M = ObjectPoolerManager;
// The number of tries behind every chance checked below. More shots narrow the accepted band
// relative to the mean, at the price of a longer run.
constexpr int SHOTS = 1000;

// Chances are measured by calling Shoot many times without letting a frame pass, so reload times
// and flights play no part. What a shot will do can already be read from the projectile's fields.
class ShopEffects : public Battlefield {
protected:
    // Fires `SHOTS` single shots at the enemy and counts those the test picks out; each
    // projectile is given back to its pool at once.
    template <class P>
    int CountShots(TowerDefend::Tower& tower, Enemy& target, PoolField pool,
                   const std::function<bool(P&)>& pick) {
        int picked = 0;
        for (int i = 0; i < SHOTS; ++i) {
            // Calling Shoot directly skips the tower's own wait between volleys.
            tower.Shoot(target.GetEntity());
            for (P* p : ActiveComponents<P>(pool)) {
                if (pick(*p)) ++picked;
                // The projectile is given back only after `pick` has read it. If it stayed active,
                // the next round would find it again and count it twice.
                p->GetEntity().SetActive(false);
            }
        }
        return picked;
    }
};

// With a 1000 shots the count of a chance p stays within about five deviations of 1000 p.
void ExpectChance(int count, int percent) {
    // The count follows a binomial distribution with deviation sqrt(1000 p (1 - p)). For 15
    // percent the mean is 150 and the deviation 11.3, so counts from about 94 to 206 pass, and a
    // bonus that does nothing fails.
    const double mean = SHOTS * percent / 100.0;
    const double spread = 5.0 * std::sqrt(mean * (1.0 - percent / 100.0));
    EXPECT_NEAR(count, mean, spread) << percent << " %";
}

TEST_F(ShopEffects, TheBasicTowerSometimesShootsASecondArrowAtTheSameEnemy) {
    Buy(10);
    Enemy& enemy = Spawn({1.0f, 0.0f});
    auto& tower = Place<TowerDefend::NormalTower>(&M::normalTowerPooler, {0, 0});
    // The arrows below come from the tower's own volleys, so it first gets two frames to notice
    // the enemy.
    Frames(2);
    int doubles = 0;
    for (int volley = 0; volley < SHOTS; ++volley) {
        tower.lastShotTime = Now() - 2.0f;  // due at once
        // One frame is enough for the volley and too short for a hit: an arrow needs about 0.1 s
        // for the 1 unit to the enemy, so every arrow fired is still active when counted.
        Frames(1);
        const auto arrows = ActiveComponents<Arrow>(&M::arrowPooler);
        for (Arrow* arrow : arrows) {
            EXPECT_EQ(arrow->target, enemy.GetEntity().Ref());
            // The arrows must be gone before the next round, or they would be counted as part of
            // its volley.
            arrow->GetEntity().SetActive(false);
        }
        ASSERT_GE(arrows.size(), 1u);
        if (arrows.size() == 2) ++doubles;
    }
    ExpectChance(doubles, 15);
}

TEST_F(ShopEffects, MarksmenArrowsSometimesCarryTwiceTheDamage) {
    Enemy& enemy = Spawn({1.0f, 0.0f});
    auto& archer = Place<TowerDefend::LongRangeTower>(&M::longRangeTowerPooler, {0, 0});
    // A marksman's arrow normally carries 30 x 2 = 60, so 120 can only be the doubled one at this
    // level.
    auto twice = [](Arrow& a) { return a.damage == 120; };
    EXPECT_EQ(CountShots<Arrow>(archer, enemy, &M::arrowPooler, twice), 0);
    // The tower is already standing when the bonus is bought, so the purchase must also reach
    // towers placed earlier. The count of 0 before it shows that the chance comes from the shop
    // alone.
    Buy(19);
    ExpectChance(CountShots<Arrow>(archer, enemy, &M::arrowPooler, twice), 20);
}

TEST_F(ShopEffects, CannonShellsSometimesDealTripleDamage) {
    Enemy& enemy = Spawn({1.5f, 0.0f});
    auto& canon = Place<TowerDefend::CanonTower>(&M::canonTowerPooler, {0, 0});
    canon.Upgrade(2);
    // At level 2 the multiplier is 2, so a plain shell carries 40 x 2 = 80 and a tripled one 240.
    auto triple = [](Mortar& m) { return m.damage == 240; };
    EXPECT_EQ(CountShots<Mortar>(canon, enemy, &M::mortarPooler, triple), 0);
    Buy(12);
    int normal = 0;
    const int triples = CountShots<Mortar>(canon, enemy, &M::mortarPooler, [&normal](Mortar& m) {
        if (m.damage == 80) ++normal;
        return m.damage == 240;
    });
    ExpectChance(triples, 15);
    // Together the two counts cover all the shots, so a shell carries either 80 or 240 and nothing
    // in between.
    EXPECT_EQ(triples + normal, SHOTS);
}

TEST_F(ShopEffects, CannonShellsSometimesStunForOneSecond) {
    Enemy& enemy = Spawn({1.5f, 0.0f});
    auto& canon = Place<TowerDefend::CanonTower>(&M::canonTowerPooler, {0, 0});
    // The mini stun is carried by the shell's kind, which can be read at the launch without
    // waiting for it to land.
    auto stuns = [](Mortar& m) { return m.mortarType == MortarTypes::StunnedLevel1; };
    EXPECT_EQ(CountShots<Mortar>(canon, enemy, &M::mortarPooler, stuns), 0);
    Buy(15);
    ExpectChance(CountShots<Mortar>(canon, enemy, &M::mortarPooler, stuns), 15);
    // A tower of the stunning branch keeps its own, longer stun on every shell.
    for (int level : {2, 20, 200}) canon.Upgrade(level);
    auto longStuns = [](Mortar& m) { return m.mortarType == MortarTypes::StunnedLevel2; };
    // The shop's stun must not overwrite the tower's own. If it did, about 150 of the 1000 shells
    // would carry the shorter kind and this exact count would fail.
    EXPECT_EQ(CountShots<Mortar>(canon, enemy, &M::mortarPooler, longStuns), SHOTS);
}

TEST_F(ShopEffects, AMiniStunLandsOnTheEnemiesInTheSplash) {
    Buy(15);
    Enemy& enemy = Spawn({1.5f, 0.0f});
    auto& canon = Place<TowerDefend::CanonTower>(&M::canonTowerPooler, {0, 0});
    // Draw until a shell stuns, then let it land.
    Mortar* stunning = nullptr;
    // With a chance of 15 percent, 200 shells in a row without a stun have a probability of about
    // 1 in 10 to the 14th, so the bound only guards against an endless loop.
    for (int i = 0; i < 200 && stunning == nullptr; ++i) {
        canon.Shoot(enemy.GetEntity());
        for (Mortar* m : ActiveComponents<Mortar>(&M::mortarPooler)) {
            if (m->mortarType == MortarTypes::StunnedLevel1) {
                stunning = m;
            } else {
                // Plain shells are taken out of the air, so that the stunning one is the only
                // shell left to land.
                m->GetEntity().SetActive(false);
            }
        }
    }
    ASSERT_NE(stunning, nullptr);
    // A last shot in the future holds back the tower's own volleys, whose shells could otherwise
    // stun the enemy or renew the stun during the wait.
    canon.lastShotTime = Now() + 100.0f;  // no more shells of its own
    Seconds(0.8f);
    EXPECT_TRUE(enemy.IsStunned());
    EXPECT_FLOAT_EQ(enemy.StunnedTime(), 1.0f);
}

TEST_F(ShopEffects, MageBoltsSometimesIgnoreArmour) {
    Enemy& warrior = Spawn({1.0f, 0.0f}, 1.0e6f, &M::eDarkWarriorPooler);
    auto& magic = Place<TowerDefend::MagicTower>(&M::magicTowerPooler, {0, 0});
    auto piercing = [](MagicBall& b) { return b.ignoresArmor; };
    EXPECT_EQ(CountShots<MagicBall>(magic, warrior, &M::magicBallPooler, piercing), 0);
    Buy(20);
    // For 25 percent the accepted band is 250 with about 68 either way.
    ExpectChance(CountShots<MagicBall>(magic, warrior, &M::magicBallPooler, piercing), 25);
}

TEST_F(ShopEffects, AnArmourPiercingBoltDealsItsFullDamageThroughArmour) {
    Enemy& warrior = Spawn({1.0f, 0.0f}, 1000.0f, &M::eDarkWarriorPooler);
    ASSERT_FLOAT_EQ(warrior.Armor(), 4.0f);
    platform::Entity* e = Pools().magicBallPooler->GetPooledObject();
    auto* ball = e->GetComponent<MagicBall>();
    ball->target = warrior.GetEntity().Ref();
    // The ball is made ready by hand, so the result does not depend on the tower's draw. Armour 4
    // takes 5 percent a point, a factor of 0.8, which this flag has to cancel.
    ball->ignoresArmor = true;
    e->SetPosition({0, 0, 0});
    e->SetActive(true);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(warrior.Heath(), 1000.0f - 35.0f);  // not truncate(0.8 x 35) = 28
}

TEST(ArmorPiercing, TheDealtAmountLosesExactlyTheArmourShare) {
    for (float armor : {0.0f, 0.75f, 2.0f, 3.0f, 4.0f, 5.0f, 8.0f, 10.0f}) {
        const float factor = 1.0f - 0.05f * armor;
        for (int damage = 1; damage <= 500; ++damage) {
            const int dealt = TowerDefend::ArmorPiercingDamage(damage, armor);
            // The check repeats the reduction in float and truncates it. A product a hair below a
            // whole number would lose a point, so the loops try every damage up to 500 at each
            // armour.
            EXPECT_EQ(static_cast<int>(factor * static_cast<float>(dealt)), damage)
                << armor << " " << damage;
        }
    }
}

TEST_F(ShopEffects, EachMageTowerGainsThreePercentForEveryOtherOneStanding) {
    Buy(23);
    Enemy& enemy = Spawn({1.0f, 0.0f});
    auto& first = Place<TowerDefend::MagicTower>(&M::magicTowerPooler, {0, 0});
    // A tower does not count itself, so alone it has no bonus.
    EXPECT_FLOAT_EQ(first.UnitedBonus(), 1.0f);
    auto& second = Place<TowerDefend::MagicTower>(&M::magicTowerPooler, {3, 0});
    auto& third = Place<TowerDefend::MagicTower>(&M::magicTowerPooler, {-3, 0});
    // Two others standing give 1 + 2 x 0.03 = 1.06. The shares are added, not compounded.
    EXPECT_FLOAT_EQ(first.UnitedBonus(), 1.06f);
    EXPECT_FLOAT_EQ(third.UnitedBonus(), 1.06f);
    // A mage tower being dragged is not standing yet.
    platform::Entity* dragged = Pools().magicTowerPooler->GetPooledObject();
    dragged->SetActive(true);
    // The dragged state is an active entity with its tower component switched off, so counting
    // active entities alone would wrongly give 1.09.
    dragged->GetComponent<TowerDefend::MagicTower>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(first.UnitedBonus(), 1.06f);
    dragged->SetActive(false);
    first.Shoot(enemy.GetEntity());
    auto balls = ActiveComponents<MagicBall>(&M::magicBallPooler);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->damage, 37);  // truncate(1.06 x 35)
    second.Sell();
    // The bonus is worked out from the towers standing at the moment, so a sale lowers it at once
    // to 1.03.
    EXPECT_FLOAT_EQ(first.UnitedBonus(), 1.03f);
}

}  // namespace
