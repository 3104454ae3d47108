/*
 * Plays out the special abilities of single enemies on a test field: the ghost's invisibility, the
 * dragon's healing, the wizard's immunity, the shipper's dodging and the necromancer's revival.
 * Timed abilities are checked just before and just after the moment they are due. Abilities that
 * depend on chance are made repeatable by seeding the game's generator, either with a seed whose
 * first draw is known or alongside a second generator that predicts each draw.
 */
#include <string>

#include "enemies/dark_wizard.h"
#include "enemies/ghost.h"
#include "enemies/gluton_dragon.h"
#include "enemies/necromancer.h"
#include "enemies/nightmare_shipper.h"
#include "enemy_field.h"
#include "platform/animation/animator.h"
#include "platform/colliders/colliders.h"
#include "platform/random/random.h"
#include "platform/ui/image.h"

namespace {

using platform::Vec3;

class EnemyAbilities : public EnemyField {
protected:
    // A tower-like range trigger at the origin that counts what is inside it.
    struct RangeCount : platform::Component {
        // Goes up and down with the trigger events, so it returns to 0 only if each entry is
        // matched by an exit.
        int inside = 0;
        void OnTriggerEnter2D(platform::Collider2D& other) override {
            if (other.GetEntity().CompareTag("Enemy")) ++inside;
        }
        void OnTriggerExit2D(platform::Collider2D& other) override {
            if (other.GetEntity().CompareTag("Enemy")) --inside;
        }
    };
    RangeCount& Range() {
        platform::Entity& tower = game.World().CreateEntity("Range");
        auto* trigger = tower.AddComponent<platform::CircleCollider2D>();
        trigger->isTrigger = true;
        trigger->radius = 3.0f;
        // Called after the trigger flag and radius are set, so that the collider takes up both.
        trigger->Refresh();
        return *tower.AddComponent<RangeCount>();
    }
    static bool BodyOn(Enemy& e) {
        return e.GetEntity().GetComponent<platform::Collider2D>()->IsEnabled();
    }
    static std::string AnimState(Enemy& e) { return e.anim->CurrentState(); }
};

// The first value a generator seeded this way gives for Range(0, 100).
int FirstDraw(std::uint64_t seed) {
    // Uses its own generator, so looking for a seed does not use up draws from the game's.
    platform::Random r(seed);
    return r.Range(0, 100);
}

// Tries seeds from 1 upwards with no limit. It returns only if some seed gives the wanted number,
// so pass a value that Range(0, 100) can produce.
std::uint64_t SeedWhoseFirstDrawIs(int wanted) {
    for (std::uint64_t seed = 1;; ++seed) {
        if (FirstDraw(seed) == wanted) return seed;
    }
}

}  // namespace

TEST_F(EnemyAbilities, AGhostHitTwiceWithinASecondIsTargetableAgainThreeSecondsAfterTheFirstHit) {
    RangeCount& range = Range();
    // The path starts at the origin, inside the range circle of radius 3.
    Ghost& ghost = SpawnAs<Ghost>(EnemyTypes::Ghost, {{0, 0, 0}, {0, 0.01f, 0}, {0, 100, 0}});
    auto* probe = game.World().CreateEntity("Tower").AddComponent<DestroyProbe>();
    probe->ListenTo(ghost);
    ghost.SetStunnedTime(30);  // keep it inside the range
    Run(2);
    ASSERT_EQ(range.inside, 1);
    const double first = Now();
    ghost.CaculateDamage(10);
    EXPECT_FALSE(BodyOn(ghost));
    EXPECT_EQ(AnimState(ghost), "Invisible");
    EXPECT_EQ(probe->told.size(), 1u);
    Run(2);
    EXPECT_EQ(range.inside, 0);  // no range can take it now
    RunSeconds(0.8);
    // This hit lands about 0.83 s after the first, so a routine timed from it would end near 3.83
    // s, well after the check below.
    ghost.CaculateDamage(10);  // a newer routine, also while invisible
    EXPECT_EQ(probe->told.size(), 2u);
    EXPECT_EQ(ghost.Heath(), 80.0f);
    // Stops 0.05 s short of three seconds from the first hit; the next 0.1 s crosses that mark.
    RunSeconds(3.0 - (Now() - first) - 0.05);
    EXPECT_FALSE(BodyOn(ghost));
    RunSeconds(0.1);
    EXPECT_TRUE(BodyOn(ghost));  // the first routine ends the invisibility
    // The trigger needs frames to notice that the body is back before the count can rise.
    Run(2);
    EXPECT_EQ(range.inside, 1);
    EXPECT_TRUE(ghost.GetEntity().ActiveInHierarchy());
    EXPECT_EQ(ghost.State(), EnemyStates::Run);
}

TEST_F(EnemyAbilities, AGhostKilledAndHitAgainPaysOnceAndTellsItsListenersOnlyWhenItLeaves) {
    level->money = 0;
    Ghost& ghost = SpawnAs<Ghost>(EnemyTypes::Ghost);
    auto* probe = game.World().CreateEntity("Tower").AddComponent<DestroyProbe>();
    probe->ListenTo(ghost);
    ghost.CaculateDamage(100);
    EXPECT_EQ(ghost.State(), EnemyStates::Die);
    EXPECT_TRUE(probe->told.empty());
    EXPECT_TRUE(BodyOn(ghost));  // a fatal hit does not turn it invisible
    RunSeconds(0.2);
    // The ghost is already dying, so this hit must not pay the reward of 7 again.
    ghost.CaculateDamage(30);
    EXPECT_EQ(level->Money(), 7.0f);
    RunSeconds(0.2);
    EXPECT_FALSE(ghost.GetEntity().ActiveInHierarchy());
    EXPECT_EQ(probe->told.size(), 1u);
    EXPECT_EQ(level->Money(), 7.0f);
}

TEST_F(EnemyAbilities, AGlutonDragonHealsTwentyASecondAfterAHitUntilWhole) {
    GlutonDragon& dragon = SpawnAs<GlutonDragon>(EnemyTypes::Glutondragon);
    platform::Entity* effect = dragon.GetEntity().Child(2);
    EXPECT_FALSE(effect->ActiveInHierarchy());
    dragon.CaculateDamage(20);  // 130 of 150
    EXPECT_TRUE(dragon.isHealing);
    EXPECT_TRUE(effect->ActiveInHierarchy());
    EXPECT_EQ(effect->GetComponent<platform::Animator>()->CurrentState(), "Heal");
    RunSeconds(0.5);
    dragon.CaculateDamage(45);  // 85: a hit during healing does not restart the clock
    // Brings the time since the first hit to 0.95 s, just before the first tick. Had the second
    // hit restarted the clock, no tick would follow at 1.05 s.
    RunSeconds(0.45);
    EXPECT_EQ(dragon.Heath(), 85.0f);
    RunSeconds(0.1);
    EXPECT_EQ(dragon.Heath(), 105.0f);  // one tick, 1 s after the first hit
    RunSeconds(1.0);
    EXPECT_EQ(dragon.Heath(), 125.0f);
    // The third tick gives 145 and the fourth would give 165, so it is cut to the maximum of 150.
    RunSeconds(2.0);
    EXPECT_EQ(dragon.Heath(), 150.0f);  // capped at its maximum
    EXPECT_FALSE(dragon.isHealing);
    EXPECT_FALSE(effect->ActiveInHierarchy());
}

TEST_F(EnemyAbilities, AGlutonDragonLeftWithOneHealthOrStillWholeDoesNotHeal) {
    GlutonDragon& dragon = SpawnAs<GlutonDragon>(EnemyTypes::Glutondragon);
    // Leaves 1 of 150, a survivor that still must not start healing.
    dragon.CaculateDamage(149);
    EXPECT_EQ(dragon.Heath(), 1.0f);
    EXPECT_FALSE(dragon.isHealing);
    GlutonDragon& whole = SpawnAs<GlutonDragon>(EnemyTypes::Glutondragon);
    whole.CaculateDamage(0);
    EXPECT_FALSE(whole.isHealing);
    RunSeconds(1.1);
    EXPECT_EQ(dragon.Heath(), 1.0f);
    // Deactivation stops the healing and hides its effect.
    whole.CaculateDamage(50);
    whole.GetEntity().SetActive(false);
    EXPECT_FALSE(whole.isHealing);
    // Asks for the effect's own flag, because ActiveInHierarchy would be false anyway under an
    // inactive parent.
    EXPECT_FALSE(whole.GetEntity().Child(2)->ActiveSelf());
}

TEST_F(EnemyAbilities, ADarkWizardTakesDamageButNoEffectAndShowsImmune) {
    DarkWizard& wizard = SpawnAs<DarkWizard>(EnemyTypes::Darkwizard);
    wizard.armor = 3;
    wizard.CaculateDamage(30);  // a frost arrow: the damage, then the slow
    wizard.SetSpeedMultiply(0.7f);
    EXPECT_EQ(AnimState(wizard), "Immune");
    EXPECT_EQ(wizard.Heath(), 100.0f - 25.0f);
    EXPECT_EQ(wizard.SpeedMultiply(), 1.0f);
    wizard.SetArmor(0);
    EXPECT_EQ(wizard.Armor(), 3.0f);
    wizard.SetStunnedTime(2);
    EXPECT_FALSE(wizard.IsStunned());
    EXPECT_EQ(wizard.StunnedTime(), 0.0f);
    EXPECT_FALSE(wizard.GetEntity().Child(1)->ActiveSelf());  // no status marker either
    Run(1);
    // One frame at full speed covers a sixtieth of a unit. A slow or a stun that had taken hold
    // would leave it short of that.
    EXPECT_NEAR(wizard.GetEntity().Position().x, 1.0f / 60.0f, 1e-5f);
}

TEST_F(EnemyAbilities, ANightmareShipperDodgesADrawOfThirtyAndTakesTheHitOnThirtyOne) {
    for (const int draw : {30, 31, 0, 99}) {
        NightmareShipper& ship = SpawnAs<NightmareShipper>(EnemyTypes::Nightmareshipper);
        // Seeded after the spawn, so that the hit takes the first draw whatever spawning may have
        // drawn.
        platform::GameRandom().Seed(SeedWhoseFirstDrawIs(draw));
        ship.CaculateDamage(50);  // armour 2: 45 when it lands
        EXPECT_EQ(ship.Heath(), draw <= 30 ? 400.0f : 355.0f) << "draw " << draw;
        ship.GetEntity().SetActive(false);
    }
}

TEST_F(EnemyAbilities, ANightmareShipperDodgesTheDrawsOfTheGameGeneratorButNeverAnEffect) {
    NightmareShipper& ship = SpawnAs<NightmareShipper>(EnemyTypes::Nightmareshipper);
    platform::GameRandom().Seed(4242);
    platform::Random reference(4242);
    float expected = 400.0f;
    int dodged = 0;
    for (int i = 0; i < 40; ++i) {
        ship.CaculateDamage(10);
        // The prediction works only while each hit takes exactly one draw; an extra draw in the
        // game would shift all later results.
        if (reference.Range(0, 100) <= 30) {
            ++dodged;
        } else {
            // Armour turns each hit of 10 that lands into 9.
            expected -= 9.0f;
        }
        ASSERT_EQ(ship.Heath(), expected) << "hit " << i;
    }
    // Both outcomes must occur in the 40 hits, or the run would prove only one branch.
    EXPECT_GT(dodged, 0);
    EXPECT_LT(dodged, 40);
    ship.SetSpeedMultiply(0.4f);
    ship.SetStunnedTime(1.0f);
    EXPECT_EQ(ship.SpeedMultiply(), 0.4f);
    EXPECT_TRUE(ship.IsStunned());
}

TEST_F(EnemyAbilities, ANecromancerRevivesOrDiesByTheDrawAndIgnoresHitsWhileWaiting) {
    level->money = 0;
    platform::GameRandom().Seed(99);
    platform::Random reference(99);
    int revivals = 0;
    int deaths = 0;
    for (int round = 0; round < 12; ++round) {
        level->currentWave = 4;
        Necromancer& necro = SpawnAs<Necromancer>(EnemyTypes::Necromancer);
        // Base health of 150 plus 5 for each of 4 waves.
        ASSERT_EQ(necro.MaxHealth(), 170.0f);
        while (true) {
            necro.CaculateDamage(10000);
            // Must be drawn once for each hit that counts, in step with the game. A draw of 30 or
            // less means a final death.
            const bool final = reference.Range(0, 100) <= 30;
            EXPECT_EQ(necro.State(), EnemyStates::Die);
            EXPECT_EQ(AnimState(necro), "Dead");
            if (final) {
                ++deaths;
                RunSeconds(0.4);
                ASSERT_FALSE(necro.GetEntity().ActiveInHierarchy());
                break;
            }
            ++revivals;
            EXPECT_FALSE(BodyOn(necro));
            const float lying = necro.Heath();
            // If this hit took a draw, the reference would fall out of step and later rounds would
            // fail.
            necro.CaculateDamage(5);  // waiting to revive: ignored, no draw
            EXPECT_EQ(necro.Heath(), lying);
            const Vec3 at = necro.GetEntity().Position();
            RunSeconds(1.9);
            EXPECT_EQ(necro.GetEntity().Position(), at);  // stands still while dead
            EXPECT_TRUE(necro.GetEntity().ActiveInHierarchy());
            // Together with the 1.9 s above this makes 2.05 s, which brackets a revival after two
            // seconds.
            RunSeconds(0.15);
            EXPECT_TRUE(BodyOn(necro));
            EXPECT_EQ(necro.State(), EnemyStates::Run);
            EXPECT_EQ(AnimState(necro), "Run");
            EXPECT_EQ(necro.Heath(), 150.0f);  // without the wave growth
            // The bar is still measured against the maximum of 170, so it is not full after a
            // revival.
            EXPECT_FLOAT_EQ(necro.healthBar->Child(0)->GetComponent<platform::Image>()->fillAmount,
                            150.0f / 170.0f);
        }
    }
    EXPECT_GT(revivals, 0);
    EXPECT_GT(deaths, 0);
    EXPECT_EQ(level->Money(), 17.0f * static_cast<float>(deaths));  // only final deaths pay
}

TEST_F(EnemyAbilities, ARevivingNecromancerTakesAnEffectFromItsPoolAndTellsItsListeners) {
    Necromancer& necro = SpawnAs<Necromancer>(EnemyTypes::Necromancer);
    auto* probe = game.World().CreateEntity("Tower").AddComponent<DestroyProbe>();
    probe->ListenTo(necro);
    necro.GetEntity().SetPosition({2, 1, 0});
    // 31 is the lowest draw that revives instead of killing.
    platform::GameRandom().Seed(SeedWhoseFirstDrawIs(31));
    necro.CaculateDamage(10000);
    EXPECT_TRUE(necro.GetEntity().ActiveInHierarchy());
    // Listeners are told although the enemy stays active, unlike a ghost's death, where they hear
    // only when it leaves.
    EXPECT_EQ(probe->told.size(), 1u);
    EXPECT_EQ(ActiveIn(*pools->necromanceReviveEffectPooler.Get()), 1);
    EXPECT_EQ(pools->necromanceReviveEffectPooler->Objects()[0]->Position(), (Vec3{2, 1, 0}));
}
