/*
 * Checks the blast that a hellguarder and a tyrant dragon set off when they are deactivated,
 * whether by death, by the end of the road or directly. Triggers fill the guarder's list of
 * enemies in range, so frames must run after placing enemies before that list or the blast can be
 * relied on. Damage goes through the victim's armour, and kills pay as usual.
 */
#include "enemies/hell_guarder.h"
#include "enemy_field.h"

namespace {

using platform::Vec3;

class HellGuarderExplosion : public EnemyField {
protected:
    // Enemies that stand where they are put (a route of one long step straight up).
    Enemy& StandAt(EnemyTypes kind, Vec3 at) { return Spawn(kind, {at, at + Vec3{0, 100, 0}}); }
    // Call it after all enemies are placed: the two frames let the triggers notice who is in range
    // while nobody moves.
    void HoldStill() {
        controller->Pause();  // nothing walks; triggers and timers go on
        Run(2);
    }
};

}  // namespace

TEST_F(HellGuarderExplosion, TwoRunnersInRangeDieFromTheBlastAndBothPayOthersAreSpared) {
    level->money = 0;
    // The cast by reference throws if the pool gives another type, so the test stops there instead
    // of reading a wrong object.
    HellGuarder& guarder = dynamic_cast<HellGuarder&>(StandAt(EnemyTypes::Hellguarder, {0, 0, 0}));
    Enemy& near1 = StandAt(EnemyTypes::Runner, {0.5f, 0, 0});
    Enemy& near2 = StandAt(EnemyTypes::Runner, {-0.3f, 0.4f, 0});
    Enemy& warrior = StandAt(EnemyTypes::DarkWarrior, {0, -0.6f, 0});
    Enemy& far = StandAt(EnemyTypes::Runner, {4, 0, 0});
    HoldStill();
    // The three neighbours stand 0.5, 0.5 and 0.6 away; the runner at 4 is out of range.
    EXPECT_EQ(guarder.enemiesInRange.size(), 3u);
    guarder.CaculateDamage(100000);
    // Only the guarder's own reward so far, because the blast waits until it leaves 0.35 s later.
    EXPECT_EQ(level->Money(), 20.0f);
    RunSeconds(0.4);
    EXPECT_FALSE(guarder.GetEntity().ActiveInHierarchy());
    EXPECT_TRUE(guarder.enemiesInRange.empty());
    EXPECT_EQ(near1.State(), EnemyStates::Die);
    EXPECT_EQ(near2.State(), EnemyStates::Die);
    EXPECT_EQ(level->Money(), 24.0f);            // both runners paid 2
    EXPECT_EQ(warrior.Heath(), 125.0f - 80.0f);  // 100 through armour 4
    EXPECT_EQ(warrior.State(), EnemyStates::Run);
    EXPECT_EQ(far.Heath(), 60.0f);
    // The effect stands where the guarder fell.
    const auto& effects = pools->hellGuardExplodePooler->Objects();
    // Must hold before the first pooled effect is read below.
    ASSERT_EQ(ActiveIn(*pools->hellGuardExplodePooler.Get()), 1);
    EXPECT_EQ(effects[0]->Position(), (Vec3{0, 0, 0}));
}

TEST_F(HellGuarderExplosion, AGuarderThatReachesTheEndCostsOneHealthAndStillExplodes) {
    Enemy& victim = Spawn(EnemyTypes::Runner, {{1.2f, 0, 0}, {1.2f, 100, 0}});
    // Keeps the victim in place for the whole walk, 0.2 from where the guarder's road ends.
    victim.SetStunnedTime(60);
    Enemy& guarder = Spawn(EnemyTypes::Hellguarder, {{0, 0, 0}, {1, 0, 0}});
    RunSeconds(4.1);  // 1 unit at 0.25 a second
    EXPECT_FALSE(guarder.GetEntity().ActiveInHierarchy());
    EXPECT_EQ(level->Health(), 9);
    EXPECT_EQ(victim.State(), EnemyStates::Die);
}

TEST_F(HellGuarderExplosion, ATyrantDragonHasItsOwnStatisticsAndExplodesLikeAGuarder) {
    Enemy& dragon = StandAt(EnemyTypes::Tyrantdragon, {0, 0, 0});
    EXPECT_EQ(dragon.Heath(), 500.0f);
    EXPECT_EQ(dragon.Armor(), 4.0f);
    EXPECT_EQ(dragon.Speed(), 0.5f);
    EXPECT_EQ(dragon.Reward(), 50);
    Enemy& worm = StandAt(EnemyTypes::UndeadWorm, {0.8f, 0.3f, 0});
    HoldStill();
    // No damage was dealt, so the blast hangs on deactivation and not on dying.
    dragon.GetEntity().SetActive(false);  // the end of the level does it too
    // The worm's armour of 5 lets 75 of the 100 through.
    EXPECT_EQ(worm.Heath(), 150.0f - 75.0f);
}

TEST_F(HellGuarderExplosion, AnEnemyThatLeftTheRangeOrDiedIsNoLongerOnTheList) {
    HellGuarder& guarder = dynamic_cast<HellGuarder&>(StandAt(EnemyTypes::Hellguarder, {0, 0, 0}));
    Enemy& leaving = StandAt(EnemyTypes::Runner, {0.5f, 0, 0});
    Enemy& dying = StandAt(EnemyTypes::Butcher, {-0.5f, 0, 0});
    HoldStill();
    ASSERT_EQ(guarder.enemiesInRange.size(), 2u);
    // Moved by hand because the pause stops walking; the trigger needs frames to report the exit.
    leaving.GetEntity().SetPosition({5, 0, 0});
    Run(2);
    EXPECT_EQ(guarder.enemiesInRange.size(), 1u);
    dying.CaculateDamage(100000);  // its listeners drop it at once
    EXPECT_TRUE(guarder.enemiesInRange.empty());
}
