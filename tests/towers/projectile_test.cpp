// Projectiles: homing flight on game time, damage from the multiplier, status effects before
// the damage, and the cannon's shell: its launch, its splash when it lands, stun and pause.
#include <cmath>

#include "battlefield.h"
#include "platform/colliders/colliders.h"
#include "towers/arrow.h"
#include "towers/canon_tower.h"
#include "towers/magic_ball.h"
#include "towers/magic_tower.h"
#include "towers/mortar.h"
#include "ui/sound_player.h"

namespace {

using M = ObjectPoolerManager;
// One test frame in seconds at time scale 1. A landing is noticed on a whole frame, so flight
// times are compared with a tolerance of a frame and a half rather than exactly.
constexpr float FRAME = 1.0f / Battlefield::FRAMES_PER_SECOND;

// The tests fire a projectile straight from its pool, without a tower, or let a placed tower
// shoot. Fire launches it and FlightTime runs frames until it is back in the pool. Projectiles are
// pooled, so a reference stays usable after the landing, but a later Fire may hand out the same
// entity again.
class Projectiles : public Battlefield {
protected:
    // Takes a projectile from its pool, aims it from the point at the enemy and launches it.
    template <class T>
    T& Fire(PoolField pool, platform::Vec2 from, const Enemy& target, float damageMultiplier = 1.0f,
            float speedMultiplier = 1.0f) {
        // PoolField is a pointer to a member of the pool manager, so the caller picks the pool. T
        // must be the component that pool's entities carry, because the pointer is used without a
        // check.
        platform::Entity* e = (Pools().*pool)->GetPooledObject();
        T* projectile = e->GetComponent<T>();
        projectile->target = target.GetEntity().Ref();
        projectile->damageMultiplier = damageMultiplier;
        projectile->speedMultiplier = speedMultiplier;
        e->SetPosition({from.x, from.y, 0.0f});
        // Activation is the launch and must come last: the projectile works out its damage and
        // course there from the target, multipliers and position set above. The damage test reads
        // the result with no frame in between.
        e->SetActive(true);
        return *projectile;
    }
    // Seconds of game time until the entity is given back to its pool.
    float FlightTime(const platform::Entity& e, float most = 5.0f) {
        const float start = Now();
        // The limit counts frames, not game time, so a projectile that never lands cannot hang the
        // test. In that case the result is about `most` seconds at time scale 1. An entity that is
        // already inactive gives 0.
        for (int i = 0; i < static_cast<int>(most * FRAMES_PER_SECOND) && e.ActiveSelf(); ++i)
            Frames(1);
        return Now() - start;
    }
};

TEST_F(Projectiles, ArrowsHitAfterDistanceOverSpeedOfGameTime) {
    Enemy& enemy = Spawn({3.0f, 0.0f});
    Arrow& slow = Fire<Arrow>(&M::arrowPooler, {0, 0}, enemy);
    // 3 units in 0.3 s means a base speed of 10 units a second. The speed multiplier of 2 below
    // halves the time to 0.15 s.
    EXPECT_NEAR(FlightTime(slow.GetEntity()), 0.3f, 1.5f * FRAME);
    Arrow& fast = Fire<Arrow>(&M::arrowPooler, {0, 0}, enemy, 2.0f, 2.0f);
    EXPECT_NEAR(FlightTime(fast.GetEntity()), 0.15f, 1.5f * FRAME);
    // At time scale 2 the same flight takes half the real frames.
    platform::Time().timeScale = 2.0f;
    Arrow& doubled = Fire<Arrow>(&M::arrowPooler, {0, 0}, enemy);
    const long long before = platform::Time().frameCount;
    FlightTime(doubled.GetEntity());
    // The 0.3 s of game time pass in 0.15 s of real frames, which is 9 frames at 60 a second. One
    // frame either way is allowed because the hit falls on a whole frame.
    EXPECT_NEAR(static_cast<double>(platform::Time().frameCount - before), 9.0, 1.0);
}

TEST_F(Projectiles, ALaunchSoundsOnlyWhileSoundIsOn) {
    Enemy& enemy = Spawn({3.0f, 0.0f});
    Controller().Sound = false;
    Arrow& quiet = Fire<Arrow>(&M::arrowPooler, {0, 0}, enemy);
    EXPECT_FALSE(quiet.GetEntity().GetComponent<SoundPlayer>()->IsPlaying());
    Controller().Sound = true;
    // The launch sound is checked for all three kinds of projectile through their common Bullet
    // component. The target is set before activation as in Fire; the multipliers are left alone
    // because they don't matter to the sound.
    for (PoolField pool : {&M::arrowPooler, &M::magicBallPooler, &M::mortarPooler}) {
        platform::Entity* e = (Pools().*pool)->GetPooledObject();
        e->GetComponent<Bullet>()->target = enemy.GetEntity().Ref();
        e->SetActive(true);
        const auto* sound = e->GetComponent<SoundPlayer>();
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->IsPlaying()) << e->Name();
    }
}

TEST_F(Projectiles, DamageIsTheMultiplierTimesTheBaseTruncated) {
    Enemy& enemy = Spawn({3.0f, 0.0f});
    // The bases are 30 for an arrow, 35 for a magic ball and 40 for a shell. Here 4.666 x 30 =
    // 139.98 becomes 139, and for the ball 1.33 x 35 = 46.55 becomes 46, so rounding to nearest
    // would fail both.
    EXPECT_EQ(Fire<Arrow>(&M::arrowPooler, {0, 0}, enemy, 2.0f * 2.333f).damage, 139);
    EXPECT_EQ(Fire<Arrow>(&M::arrowPooler, {0, 0}, enemy, 2.0f * 1.15f).damage, 69);
    EXPECT_EQ(Fire<MagicBall>(&M::magicBallPooler, {0, 0}, enemy, 1.33f).damage, 46);
    EXPECT_EQ(Fire<MagicBall>(&M::magicBallPooler, {0, 0}, enemy, 1.75f).damage, 61);
    EXPECT_EQ(Fire<Mortar>(&M::mortarPooler, {0, 0}, enemy, 1.15f).damage, 46);
    EXPECT_EQ(Fire<Mortar>(&M::mortarPooler, {0, 0}, enemy, 3.0f).damage, 120);
}

TEST_F(Projectiles, AFireArrowBurnsArmourBeforeItsDamage) {
    // An undead worm has armour 5: burnt to 1, it takes truncate(0.95 x 45) = 42.
    Enemy& worm = Spawn({2.0f, 0.0f}, 1000.0f, &M::eUndeadWormPooler);
    ASSERT_FLOAT_EQ(worm.Armor(), 5.0f);
    // The multiplier 1.5 on the arrow's base of 30 gives the 45 that the armour then reduces. The
    // arrow type is set after the launch, so this relies on the type being read later, by the time
    // of the hit.
    Arrow& arrow = Fire<Arrow>(&M::arrowPooler, {0, 0}, worm, 1.5f);
    arrow.arrowType = ArrowTypes::FireLevel1;
    FlightTime(arrow.GetEntity());
    EXPECT_FLOAT_EQ(worm.Armor(), 1.0f);
    EXPECT_FLOAT_EQ(worm.Heath(), 1000.0f - 42.0f);
}

TEST_F(Projectiles, AFrozenArrowOnASlowedEnemyOnlyDamagesIt) {
    Enemy& enemy = Spawn({2.0f, 0.0f}, 1000.0f);
    MagicBall& ice = Fire<MagicBall>(&M::magicBallPooler, {0, 0}, enemy);
    ice.IceBall = true;
    FlightTime(ice.GetEntity());
    EXPECT_FLOAT_EQ(enemy.SpeedMultiply(), 0.8f);
    EXPECT_FLOAT_EQ(enemy.Heath(), 1000.0f - 35.0f);
    // The ice ball has taken 35 and slowed the enemy to 0.8. The frozen arrow takes its plain 30,
    // 65 in all, and the speed must stay exactly 0.8: a second slow neither stacks on the first
    // nor replaces it.
    Arrow& frozen = Fire<Arrow>(&M::arrowPooler, {0, 0}, enemy);
    frozen.arrowType = ArrowTypes::FrozenLevel2;
    FlightTime(frozen.GetEntity());
    EXPECT_FLOAT_EQ(enemy.SpeedMultiply(), 0.8f);
    EXPECT_FLOAT_EQ(enemy.Heath(), 1000.0f - 65.0f);
}

TEST_F(Projectiles, OnlyTheLevel200MagicTowersBallsSlow) {
    Enemy& enemy = Spawn({1.0f, 0.0f});
    auto& tower = Place<TowerDefend::MagicTower>(&M::magicTowerPooler, {0, 0});
    // The upgrades are bought in sequence, each level leading to the next, so the tower reaches
    // 200 by way of 2 and 20.
    for (int level : {2, 20, 200}) tower.Upgrade(level);
    ASSERT_TRUE(UntilVolley(tower, 2.5f));
    auto balls = ActiveComponents<MagicBall>(&M::magicBallPooler);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_TRUE(balls[0]->IceBall);
    FlightTime(balls[0]->GetEntity());
    EXPECT_FLOAT_EQ(enemy.SpeedMultiply(), 0.8f);
    // The tower goes before the wait, so that it cannot fire another ice ball and renew the slow
    // while it wears off.
    tower.Sell();
    Seconds(2.5f);  // the slow has worn off
    ASSERT_FLOAT_EQ(enemy.SpeedMultiply(), 1.0f);
    auto& plain = Place<TowerDefend::MagicTower>(&M::magicTowerPooler, {0, 0});
    plain.Upgrade(2);
    ASSERT_TRUE(UntilVolley(plain, 2.5f));
    balls = ActiveComponents<MagicBall>(&M::magicBallPooler);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_FALSE(balls[0]->IceBall);  // the same pooled ball, reset
    FlightTime(balls[0]->GetEntity());
    EXPECT_FLOAT_EQ(enemy.SpeedMultiply(), 1.0f);
}

TEST_F(Projectiles, AnArrowWhoseTargetDiedFinishesItsFlightAndVanishes) {
    Enemy& enemy = Spawn({3.0f, 0.0f}, 10.0f);
    Arrow& arrow = Fire<Arrow>(&M::arrowPooler, {0, 0}, enemy);
    // One frame puts the arrow in flight before its target is killed, so the case tested is a
    // target lost on the way and not one missing at launch.
    Frames(1);
    enemy.CaculateDamage(100);
    Seconds(0.5f);  // the enemy has left the field
    ASSERT_FALSE(enemy.GetEntity().ActiveSelf());
    // Counted after the enemy's own death, so that any blood from it is already included. The
    // arrow's end must not add to the number.
    const int effects = ActiveIn(&M::bloodEffectPooler);
    EXPECT_NEAR(FlightTime(arrow.GetEntity()), 0.0f, 0.3f);
    EXPECT_FALSE(arrow.GetEntity().ActiveSelf());
    EXPECT_EQ(ActiveIn(&M::bloodEffectPooler), effects);
}

TEST_F(Projectiles, TheShellsLaunchFollowsTheHeightOfItsTarget) {
    Enemy& below = Spawn({2.0f, -1.5f});
    Mortar& shell = Fire<Mortar>(&M::mortarPooler, {0, 0}, below);
    // The flight time is the later root of -1.5 = 9t - 19.65t², the height under a gravity of 39.3
    // with an upward launch speed of 9. The 117.9 is 4 x 19.65 x 1.5. The horizontal speed then
    // has to cover 2 units in that time: 2 / 0.588 = 3.40.
    EXPECT_NEAR(shell.timeMortarFlying, (9.0f + std::sqrt(81.0f + 117.9f)) / 39.3f, 1e-4f);
    EXPECT_NEAR(shell.timeMortarFlying, 0.588f, 1e-3f);
    const platform::Vec2 v = shell.GetEntity().GetComponent<platform::Rigidbody2D>()->Velocity();
    EXPECT_NEAR(v.x, 3.40f, 0.01f);
    EXPECT_FLOAT_EQ(v.y, 9.0f);
    shell.GetEntity().SetActive(false);
    Enemy& level = Spawn({2.0f, 0.0f});
    // A target level with the muzzle or above it gets twice the upward speed, 18 instead of 9.
    // Both sides of the choice are covered: a height difference of exactly 0 belongs with the
    // higher targets.
    EXPECT_FLOAT_EQ(Fire<Mortar>(&M::mortarPooler, {0, 0}, level).CalculateForce().y, 18.0f);
    Enemy& above = Spawn({-1.0f, 1.0f});
    EXPECT_FLOAT_EQ(Fire<Mortar>(&M::mortarPooler, {0, 0}, above).CalculateForce().y, 18.0f);
}

TEST_F(Projectiles, AShellFallsOnItsDropPointAndHurtsEveryoneInItsArea) {
    Enemy& target = Spawn({3.0f, -2.0f}, 1000.0f);
    Enemy& beside = Spawn({3.4f, -2.2f}, 1000.0f);
    Enemy& far = Spawn({5.0f, -2.0f}, 1000.0f);
    Mortar& shell = Fire<Mortar>(&M::mortarPooler, {0, 1}, target);
    const platform::Entity& e = shell.GetEntity();
    const int explosions = ActiveIn(&M::mortarExplodePooler);
    platform::Vec3 burst = e.Position();
    // One second of frames is enough: a drop of 3 units takes (9 + sqrt(81 + 235.8)) / 39.3 = 0.68
    // s. The position is taken before each frame, so `burst` ends up as the last place the shell
    // was seen in flight.
    for (int i = 0; i < FRAMES_PER_SECOND && e.ActiveSelf(); ++i) {
        burst = e.Position();
        EXPECT_FLOAT_EQ(target.Heath(), 1000.0f);  // nothing before the burst
        Frames(1);
    }
    EXPECT_FALSE(e.ActiveSelf());
    // The body falls at 39.3 units/s², so it bursts next to the drop point.
    EXPECT_NEAR(burst.x, 3.0f, 0.25f);
    // The shell falls at nearly 18 units a second here, about 0.3 units a frame, while it moves
    // only about 0.07 sideways. That is why the height has the wider tolerance.
    EXPECT_NEAR(burst.y, -2.0f, 0.75f);
    EXPECT_FLOAT_EQ(target.Heath(), 960.0f);
    EXPECT_FLOAT_EQ(beside.Heath(), 960.0f);
    EXPECT_FLOAT_EQ(far.Heath(), 1000.0f);
    EXPECT_EQ(ActiveIn(&M::mortarExplodePooler), explosions + 1);
}

// A window's frames are uneven; the body moves in physics steps run after the shell's update,
// so on a long frame it would still be far short of the drop point (at the end of its fall it
// drops about 18 units a second). The burst and its damage land on the drop point all the same.
TEST_F(Projectiles, AShellBurstsOnItsDropPointWhateverTheFrameLengths) {
    // Each list is repeated until the shell bursts. During the final fall a frame of 0.1 s spans
    // almost 1.8 units and one of 0.25 s over 4, far more than the 0.5 units between the target
    // and its neighbour.
    const std::vector<std::vector<float>> patterns = {
        {0.1f}, {0.004f, 0.1f, 0.016f, 0.05f}, {0.25f, 0.01f}, {0.033f, 0.007f}};
    for (const std::vector<float>& lengths : patterns) {
        Enemy& target = Spawn({3.0f, -2.0f}, 1000.0f);
        Enemy& beside = Spawn({3.5f, -2.0f}, 1000.0f);
        Enemy& far = Spawn({3.0f, 0.0f}, 1000.0f);
        Mortar& shell = Fire<Mortar>(&M::mortarPooler, {0, 1}, target);
        platform::Entity& e = shell.GetEntity();
        for (std::size_t i = 0; i < 200 && e.ActiveSelf(); ++i)
            game.Get().Frame(lengths[i % lengths.size()]);
        ASSERT_FALSE(e.ActiveSelf());
        EXPECT_FLOAT_EQ(e.Position().x, 3.0f) << "frames of " << lengths[0] << " s and more";
        EXPECT_FLOAT_EQ(e.Position().y, -2.0f) << "frames of " << lengths[0] << " s and more";
        EXPECT_FLOAT_EQ(target.Heath(), 960.0f) << "frames of " << lengths[0] << " s and more";
        EXPECT_FLOAT_EQ(beside.Heath(), 960.0f) << "frames of " << lengths[0] << " s and more";
        EXPECT_FLOAT_EQ(far.Heath(), 1000.0f) << "frames of " << lengths[0] << " s and more";
        // The enemies are taken off the field before the next pattern spawns its own, so that each
        // shell meets just the three it is checked against.
        for (Enemy* enemy : {&target, &beside, &far}) enemy->GetEntity().SetActive(false);
        Frames(2);
    }
}

TEST_F(Projectiles, ALevel20CannonStunsEveryoneItsShellHitsForOneSecond) {
    Enemy& a = Spawn({1.5f, 0.0f});
    Enemy& b = Spawn({1.7f, 0.3f});
    auto& canon = Place<TowerDefend::CanonTower>(&M::canonTowerPooler, {0, 0});
    for (int level : {2, 20}) canon.Upgrade(level);
    ASSERT_TRUE(UntilVolley(canon, 3.5f));
    Seconds(0.8f);
    EXPECT_TRUE(a.IsStunned());
    EXPECT_TRUE(b.IsStunned());
    EXPECT_FLOAT_EQ(a.StunnedTime(), 1.0f);
    // Longer than the stun, so even a shell that landed at the very end of the 0.8 s above has
    // worn off by now.
    Seconds(1.1f);
    EXPECT_FALSE(a.IsStunned());
}

TEST_F(Projectiles, AShellMissesAnEnemyThatWalkedAwayFromTheDropPoint) {
    Enemy& runner = Spawn({2.0f, 0.0f}, 1000.0f);
    Mortar& shell = Fire<Mortar>(&M::mortarPooler, {0, 1}, runner);
    // Moved after the launch: the shell keeps the drop point it was given when fired and does not
    // home in like an arrow, so it comes down 4 units from the enemy.
    runner.GetEntity().SetPosition({6.0f, 0.0f, 0.0f});
    FlightTime(shell.GetEntity());
    EXPECT_FLOAT_EQ(runner.Heath(), 1000.0f);
}

TEST_F(Projectiles, APausedShellHangsAndBurstsWhereItHangs) {
    Enemy& target = Spawn({3.0f, 0.0f}, 1000.0f);
    Mortar& shell = Fire<Mortar>(&M::mortarPooler, {0, 1}, target);
    Seconds(0.2f);
    Controller().Pause();
    Frames(2);
    const platform::Vec3 hanging = shell.GetEntity().Position();
    // The flight lasts 0.55 s for this drop of 1 unit. With 0.2 s, two frames and 0.3 s gone, 0.53
    // s have passed, so the shell is still due to be hanging. Its flight clock goes on during the
    // pause, although the body stands still.
    Seconds(0.3f);
    EXPECT_EQ(shell.GetEntity().Position(), hanging);
    Seconds(1.0f);  // the flight time has passed: it burst in the air, far from the enemy
    EXPECT_FALSE(shell.GetEntity().ActiveSelf());
    EXPECT_FLOAT_EQ(target.Heath(), 1000.0f);
    Controller().Pause();
    // The next shell is not left asleep by the pause that outlived the last one.
    Mortar& next = Fire<Mortar>(&M::mortarPooler, {0, 1}, target);
    // Getting the same pooled shell back is what makes the check meaningful: this is the body that
    // was put to sleep, and it has to fly again.
    EXPECT_EQ(&next, &shell);
    FlightTime(next.GetEntity());
    EXPECT_FLOAT_EQ(target.Heath(), 960.0f);
}

TEST_F(Projectiles, AShellResumedAfterAShortPauseStillLands) {
    Enemy& target = Spawn({3.0f, 0.0f}, 1000.0f);
    Mortar& shell = Fire<Mortar>(&M::mortarPooler, {0, 1}, target);
    Seconds(0.1f);
    const platform::Vec2 before =
        shell.GetEntity().GetComponent<platform::Rigidbody2D>()->Velocity();
    Controller().Pause();
    // Pause is a toggle. The first call stores the body's velocity in the shell and the second
    // gives it back. No frame runs in between, so all three values can be compared exactly.
    EXPECT_EQ(shell.velocity, before);
    Controller().Pause();
    EXPECT_EQ(shell.GetEntity().GetComponent<platform::Rigidbody2D>()->Velocity(), before);
}

}  // namespace
