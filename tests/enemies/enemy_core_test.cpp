/*
 * Spawns pooled enemies on the small battlefield of EnemyField and checks their statistics,
 * damage, health bars, walking, timed effects, death and broadcasts. Spawn sets the route and
 * activates the enemy, which fixes its health for the current wave, so the wave must be set first.
 * The tests then call the enemy's setters or CaculateDamage and advance whole frames, since
 * movement and the ends of effects depend on game time. Deactivating an enemy hands it back to its
 * pool, and several tests rely on getting the same entity again.
 */
#include <cmath>
#include <string>

#include "enemy_field.h"
#include "platform/animation/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "ui/gold_popup.h"

namespace {

using platform::Vec3;

class EnemyCore : public EnemyField {};

// Found by its position, so the marker has to stay the second child in every enemy template used
// here.
platform::Entity* StatusMarker(Enemy& enemy) {
    return enemy.GetEntity().Child(1);
}

std::string MarkerState(Enemy& enemy) {
    return StatusMarker(enemy)->GetComponent<platform::Animator>()->CurrentState();
}

// Call this only while the enemy holds a bar: the reference is empty after a kill or a
// deactivation. The filled image must be the bar's first child.
float Fill(const Enemy& enemy) {
    return enemy.healthBar->Child(0)->GetComponent<platform::Image>()->fillAmount;
}

}  // namespace

TEST_F(EnemyCore, EveryKindWritesItsStatisticsAndGrowsFivePerWaveUpToFifty) {
    struct Case {
        EnemyTypes kind;
        float health;
        float speed;
        float armor;
        int reward;
    };
    const Case cases[] = {
        {EnemyTypes::Runner, 60, 1.75f, 0, 2},
        {EnemyTypes::DarkWarrior, 125, 1.25f, 4, 5},
        {EnemyTypes::Butcher, 175, 0.75f, 8, 10},
        {EnemyTypes::Ghost, 100, 0.75f, 0, 7},
        {EnemyTypes::Hellguarder, 1000, 0.25f, 10, 20},
        {EnemyTypes::Darkwizard, 100, 1, 0, 7},
        {EnemyTypes::Necromancer, 150, 0.5f, 0, 17},
        {EnemyTypes::UndeadWorm, 150, 0.5f, 5, 5},
        {EnemyTypes::Shadow, 100, 1, 0, 7},
        {EnemyTypes::Glutondragon, 150, 0.5f, 0, 20},
        {EnemyTypes::Wyvern, 350, 0.75f, 0, 20},
        {EnemyTypes::Carrier, 300, 0.5f, 0, 50},
        {EnemyTypes::Tyrantdragon, 500, 0.5f, 4, 50},
        {EnemyTypes::Nightmareshipper, 400, 0.75f, 2, 40},
        {EnemyTypes::Immortaldevil, 3000, 0.25f, 10, 400},
    };
    // Growth is 5 health per wave index, the same for every kind: index 7 adds 35. It stops at
    // index 50, so 60 adds 250 as well.
    const struct {
        int wave;
        float growth;
    } waves[] = {{0, 0}, {1, 5}, {7, 35}, {50, 250}, {60, 250}};
    for (const auto& w : waves) {
        // Has to come before Spawn, because the growth goes into the health on activation.
        level->currentWave = w.wave;
        for (const Case& c : cases) {
            Enemy& e = Spawn(c.kind);
            const std::string at =
                std::string(NameOf(c.kind)) + " in wave " + std::to_string(w.wave);
            EXPECT_EQ(e.KindName(), NameOf(c.kind)) << at;
            EXPECT_EQ(e.Heath(), c.health + w.growth) << at;
            EXPECT_EQ(e.MaxHealth(), c.health + w.growth) << at;
            EXPECT_EQ(e.Speed(), c.speed) << at;
            EXPECT_EQ(e.Armor(), c.armor) << at;
            EXPECT_EQ(e.Reward(), c.reward) << at;
            EXPECT_EQ(e.State(), EnemyStates::Run) << at;
            // Puts the enemy back without killing it, so the next wave activates it afresh and its
            // statistics must be written again.
            e.GetEntity().SetActive(false);
        }
    }
}

TEST_F(EnemyCore, DamageGoesThroughArmourInSinglePrecisionTruncatedTowardZero) {
    // Each point of armour takes off 5 percent: 35 against armour 5 is 26.25 and costs 26, while 1
    // against armour 10 is 0.5 and costs nothing. Products that are whole, such as 30 × 0.8 and 40
    // × 0.6, must give 24 and not slip to 23 when truncated.
    const struct {
        float armor;
        int damage;
        float loss;
    } cases[] = {{0, 35, 35}, {5, 35, 26}, {10, 35, 17}, {4, 30, 24}, {2, 45, 40},
                 {8, 40, 24}, {10, 1, 0},  {3, 7, 5},    {0, 0, 0}};
    for (const auto& c : cases) {
        // This kind's 3000 health outlasts every case, so no death gets in the way.
        Enemy& e = Spawn(EnemyTypes::Immortaldevil);
        // Written to the field, not through SetArmor, which would start a timed effect.
        e.armor = c.armor;
        e.CaculateDamage(c.damage);
        EXPECT_EQ(e.Heath(), 3000 - c.loss) << "armour " << c.armor << ", damage " << c.damage;
        e.GetEntity().SetActive(false);
    }
}

TEST_F(EnemyCore, TheHealthBarComesFromItsPoolFollowsShowsTheFractionAndGoesBack) {
    Enemy& e = Spawn(EnemyTypes::Runner, {{1, 2, 0}, {11, 2, 0}});
    ASSERT_TRUE(e.healthBar);
    EXPECT_EQ(e.healthBar->Parent()->Name(), "heathBarPooler");
    EXPECT_TRUE(e.healthBar->ActiveInHierarchy());
    // A runner's picture is 0.6 high: the bar sits 0.1 over its top.
    EXPECT_EQ(e.healthBar->Position(), (Vec3{1, 2.4f, 0}));
    EXPECT_EQ(Fill(e), 1.0f);
    Run(1);
    const Vec3 at = e.GetEntity().Position();
    EXPECT_FLOAT_EQ(e.healthBar->Position().y, at.y + 0.4f);
    EXPECT_EQ(e.healthBar->Position().x, at.x);
    // A runner has no armour, so all 15 are lost and 45 of 60 remain.
    e.CaculateDamage(15);
    EXPECT_FLOAT_EQ(Fill(e), 45.0f / 60.0f);
    // The enemy drops its reference on deactivation, but the bar itself stays in the pool, so a
    // plain pointer is kept to look at it afterwards.
    platform::Entity* bar = e.healthBar.Get();
    e.GetEntity().SetActive(false);
    EXPECT_FALSE(e.healthBar);
    EXPECT_FALSE(bar->ActiveInHierarchy());
}

// Kinds differ in size, from the 0.6 runner to the 2.0 immortal devil: every bar sits just over
// its own enemy's head, never inside the picture nor floating far above it.
TEST_F(EnemyCore, EveryKindsHealthBarSitsJustAboveItsHead) {
    // Depends on the kinds being numbered from 0 without gaps, with Immortaldevil last; a kind
    // added after it would not be covered.
    for (int k = 0; k <= static_cast<int>(EnemyTypes::Immortaldevil); ++k) {
        const auto kind = static_cast<EnemyTypes>(k);
        Enemy& e = Spawn(kind);
        Run(1);
        const platform::Entity* sprite = e.GetEntity().FindChild("Sprite");
        ASSERT_NE(sprite, nullptr) << NameOf(kind);
        const auto* picture = sprite->GetComponent<platform::SpriteRenderer>();
        // The top edge is the centre plus half the scaled height, which holds for pictures centred
        // on their entity.
        const float head = sprite->Position().y + picture->size.y * sprite->LossyScale().y / 2;
        ASSERT_TRUE(e.healthBar) << NameOf(kind);
        const float above = e.healthBar->Position().y - head;
        // Half of 0.13 is 0.065, so a bar whose centre is higher than that has its lower edge
        // above the picture.
        EXPECT_GT(above, 0.065f) << NameOf(kind) << ": the bar (0.13 high) clears the head";
        EXPECT_LT(above, 0.2f) << NameOf(kind);
        e.GetEntity().SetActive(false);
    }
}

// A kill takes the bar away at once, though the body stays 0.35 s for its fall, and the gold it
// paid rises from the enemy.
TEST_F(EnemyCore, AKillTakesTheBarAwayAtOnceAndShowsTheGoldRising) {
    // The fixture makes this canvas without gold popups, so the test adds them itself.
    platform::Entity* canvas = game.World().Find("CanvasHealthBar");
    auto* popups = canvas->AddComponent<GoldPopups>();
    popups->popupTemplate.name = "effects/gold_popup";
    Run(1);
    Enemy& runner = Spawn(EnemyTypes::Runner, {{2, 1, 0}, {12, 1, 0}});
    Run(1);
    // Kept from before the kill, since the enemy's own reference is empty afterwards.
    platform::Entity* bar = runner.healthBar.Get();
    ASSERT_NE(bar, nullptr);
    // Exactly the runner's full health at wave index 0, so this single hit is fatal.
    runner.CaculateDamage(60);
    Run(1);
    EXPECT_FALSE(runner.healthBar);
    EXPECT_FALSE(bar->ActiveInHierarchy());
    EXPECT_TRUE(runner.GetEntity().ActiveInHierarchy());
    const platform::Entity* popup = nullptr;
    const platform::Entity* pool = canvas->FindChild("GoldPopupPooler");
    ASSERT_NE(pool, nullptr);
    // Unused popups wait inactive in the pool, so the active child is the one this kill raised.
    for (std::size_t i = 0; i < pool->ChildCount(); ++i) {
        if (pool->Child(i)->ActiveInHierarchy()) popup = pool->Child(i);
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<platform::Text>()->text, "+2");
    const float start = popup->Position().y;
    // The popup starts at the height of the health bar, 0.4 over the runner's centre; the
    // tolerance leaves room for a little rise in the first frame.
    EXPECT_NEAR(start, runner.GetEntity().Position().y + 0.4f, 0.05f);
    RunSeconds(0.5);
    EXPECT_GT(popup->Position().y, start + 0.2f);
    RunSeconds(0.5);
    EXPECT_FALSE(popup->ActiveInHierarchy()) << "gone after its 0.9 s";
}

TEST_F(EnemyCore, WalksItsWaypointsAtSpeedAndCostsOneHealthAtTheEndWithoutReward) {
    level->money = 50;
    Enemy& e = Spawn(EnemyTypes::Runner, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_EQ(e.GetEntity().Position(), (Vec3{0, 0, 0}));
    Run(1);
    EXPECT_NEAR(e.GetEntity().Position().x, 1.75f / 60.0f, 1e-5f);
    EXPECT_EQ(e.CurrentWaypoint(), 0);
    // One unit at 1.75 a second takes about 0.571 s. The extra 0.02 s is slightly more than a
    // frame, so the corner has surely been reached.
    RunSeconds(1.0 / 1.75 + 0.02);
    EXPECT_EQ(e.CurrentWaypoint(), 1);  // turned at (1, 0)
    // The comparison is exact on purpose: a step that would pass the waypoint must end on it, or
    // the enemy would walk up beside its road.
    EXPECT_EQ(e.GetEntity().Position().x, 1.0f);
    EXPECT_TRUE(e.GetEntity().ActiveInHierarchy());
    RunSeconds(1.0 / 1.75 + 0.02);
    EXPECT_FALSE(e.GetEntity().ActiveInHierarchy());
    // The fixture starts with 10 health. Leaving at the end of the road also deactivates the
    // enemy, but must not count as a kill, so the money stays at 50.
    EXPECT_EQ(level->Health(), 9);
    EXPECT_EQ(level->Money(), 50.0f);
}

TEST_F(EnemyCore, APictureLooksTheWayItsEnemyWalks) {
    // The legs run left, up and right. After the second run the enemy has walked about 1.55 units
    // and is on the upward leg; after the third it has walked about 2.43 and is heading right.
    Enemy& e = Spawn(EnemyTypes::Runner, {{0, 0, 0}, {-1, 0, 0}, {-1, 1, 0}, {1, 1, 0}});
    const auto* picture =
        e.GetEntity().FindChild("Sprite")->GetComponent<platform::SpriteRenderer>();
    Run(1);
    EXPECT_TRUE(picture->flipX);
    RunSeconds(1.0 / 1.75 + 0.3);  // going straight up keeps the look
    EXPECT_TRUE(picture->flipX);
    RunSeconds(0.5);
    EXPECT_FALSE(picture->flipX);
}

TEST_F(EnemyCore, AFatalHitPaysOnceCallsTheListenersAtEachHitAndLeaves035sLater) {
    level->money = 10;
    auto* probe = game.World().CreateEntity("Tower").AddComponent<DestroyProbe>();
    Enemy& e = Spawn(EnemyTypes::Ghost);
    // The probe listens to the ghost as well, which is never hurt, so every call it records must
    // come from the runner.
    probe->ListenTo(e);
    Enemy& runner = Spawn(EnemyTypes::Runner);
    probe->ListenTo(runner);
    runner.CaculateDamage(60);  // exactly to 0: dies
    EXPECT_EQ(runner.State(), EnemyStates::Die);
    EXPECT_EQ(level->Money(), 12.0f);  // paid at once
    const double hit = Now();
    // Shorter than the 0.35 s a body stays, so the next hit lands on an enemy that is dying but
    // still active.
    RunSeconds(0.2);
    runner.CaculateDamage(10);  // a second hit while dying
    EXPECT_EQ(level->Money(), 12.0f);
    // One call for the fatal hit and one for the hit after it. Listeners are told repeatedly about
    // one death and must cope with that, whereas the gold is paid once.
    EXPECT_EQ(probe->told.size(), 2u);
    while (runner.GetEntity().ActiveInHierarchy()) Run(1);
    EXPECT_GE(Now() - hit, 0.35);
    // Time advances in whole frames, so the end may be seen up to two frames late.
    EXPECT_LT(Now() - hit, 0.35 + 2.0 / 60.0);
    EXPECT_EQ(probe->told.size(), 3u);  // and once more at deactivation
    EXPECT_EQ(probe->told[2], &runner.GetEntity());
    EXPECT_EQ(level->Money(), 12.0f);
    EXPECT_TRUE(e.GetEntity().ActiveInHierarchy());
}

TEST_F(EnemyCore, OneHealthLeftIsAliveAndTheRewardGrowsWithTheBonusUpgrade) {
    Enemy& runner = Spawn(EnemyTypes::Runner);
    runner.CaculateDamage(59);
    EXPECT_EQ(runner.Heath(), 1.0f);
    EXPECT_EQ(runner.State(), EnemyStates::Run);
    const struct {
        bool bonus;
        EnemyTypes kind;
        float paid;
    } cases[] = {{false, EnemyTypes::Ghost, 7.0f},
                 {true, EnemyTypes::Ghost, 7.0f * 1.05f},
                 {true, EnemyTypes::Runner, 2.0f * 1.05f},
                 {true, EnemyTypes::Immortaldevil, 400.0f * 1.05f}};
    for (const auto& c : cases) {
        // The flag is set before the kill because the bonus is worked out when the gold is paid.
        controller->UpgradedItem[Constants::UPGRADE_BONUS_GOLD_INDEX] = c.bonus;
        // Starting at 0.5 shows that the reward is added to the purse and does not replace what is
        // in it.
        level->money = 0.5f;
        // Enough for any kind: armour 10 halves the hit to 50000, still far above 3000 health.
        Spawn(c.kind).CaculateDamage(100000);
        EXPECT_FLOAT_EQ(level->Money(), 0.5f + c.paid)
            << NameOf(c.kind) << (c.bonus ? " with" : " without");
    }
    // Spells out the sum: 5 percent on 7 gold gives 7.35, and the fraction is kept.
    EXPECT_NEAR(7.0f * 1.05f, 7.35f, 1e-6f);
}

TEST_F(EnemyCore, ASecondEffectOfAKindIsIgnoredWhileOneHoldsAndEachEndRestores) {
    Enemy& e = Spawn(EnemyTypes::DarkWarrior);
    const double start = Now();
    e.SetSpeedMultiply(0.8f);
    e.SetArmor(e.Armor() - 8);  // -4 becomes 0
    e.SetStunnedTime(1.0f);
    EXPECT_EQ(MarkerState(e), "Stun");  // the effect started last
    EXPECT_TRUE(StatusMarker(e)->ActiveInHierarchy());
    RunSeconds(0.5);
    // Slow, armour and stun each hold one effect at a time. These calls arrive while the first
    // ones last, so they neither replace the values nor lengthen the times.
    e.SetSpeedMultiply(0.4f);
    e.SetArmor(3);
    e.SetStunnedTime(2.0f);
    EXPECT_EQ(e.SpeedMultiply(), 0.8f);
    EXPECT_EQ(e.Armor(), 0.0f);
    EXPECT_EQ(e.StunnedTime(), 1.0f);
    const Vec3 stood = e.GetEntity().Position();
    EXPECT_EQ(stood, (Vec3{0, 0, 0}));  // stunned from the start
    // Measured from the start, not from the last run, because RunSeconds may overshoot by part of
    // a frame and the error would add up.
    RunSeconds(1.0 - (Now() - start) + 0.02);
    EXPECT_FALSE(e.IsStunned());
    EXPECT_EQ(e.StunnedTime(), 0.0f);
    EXPECT_FALSE(StatusMarker(e)->ActiveInHierarchy());  // hidden although slow and weakness hold
    EXPECT_EQ(e.SpeedMultiply(), 0.8f);
    Run(1);
    EXPECT_GT(e.GetEntity().Position().x, 0.0f);
    // The slow and the weakness both last 2 s, and their ends bring back the factor 1 and the
    // armour 4 the enemy was activated with.
    RunSeconds(2.0 - (Now() - start) + 0.02);
    EXPECT_EQ(e.SpeedMultiply(), 1.0f);
    EXPECT_EQ(e.Armor(), 4.0f);
    e.SetSpeedMultiply(0.4f);  // free to take a new one
    EXPECT_EQ(e.SpeedMultiply(), 0.4f);
    EXPECT_EQ(MarkerState(e), "Frozen");
}

TEST_F(EnemyCore, ASlowOfAtMostOneTenthHoldsFiveSecondsOthersTwo) {
    const struct {
        float factor;
        double seconds;
    } cases[] = {{0.0f, 5}, {0.1f, 5}, {0.11f, 2}, {0.7f, 2}};
    // Each factor is sampled 0.05 s before and after its expected end: 0.1 must still hold at 4.95
    // s and be over at 5.05 s, while 0.11 is already over at 2.05 s.
    for (const auto& c : cases) {
        Enemy& e = Spawn(EnemyTypes::Runner);
        e.SetSpeedMultiply(c.factor);
        RunSeconds(c.seconds - 0.05);
        EXPECT_EQ(e.SpeedMultiply(), c.factor) << c.factor;
        if (c.factor == 0.0f) {
            EXPECT_EQ(e.GetEntity().Position().x, 0.0f);  // held still
        }
        RunSeconds(0.1);
        EXPECT_EQ(e.SpeedMultiply(), 1.0f) << c.factor;
        e.GetEntity().SetActive(false);
    }
}

TEST_F(EnemyCore, ArmourSetBelowZeroBecomesZeroAndComesBackToTheActivationValue) {
    Enemy& e = Spawn(EnemyTypes::Butcher);
    e.SetArmor(-3);
    EXPECT_EQ(e.Armor(), 0.0f);
    // With its usual armour of 8 the butcher would lose 21. At zero it loses all 35, so 175
    // becomes 140; a negative armour let through would cost it even more.
    e.CaculateDamage(35);
    EXPECT_EQ(e.Heath(), 140.0f);
    RunSeconds(2.05);
    EXPECT_EQ(e.Armor(), 8.0f);
}

TEST_F(EnemyCore, PauseStopsWalkingButNotTheClocksOfEffectsAndDeath) {
    Enemy& e = Spawn(EnemyTypes::Runner);
    Enemy& dying = Spawn(EnemyTypes::Runner);
    Run(1);
    e.SetSpeedMultiply(0.5f);
    // The same call pauses and later resumes. The enemy learns of it through the broadcast it
    // joined on activation.
    controller->Pause();
    EXPECT_TRUE(e.isPause);
    const Vec3 at = e.GetEntity().Position();
    dying.CaculateDamage(1000);
    // Long enough for both clocks, 2 s for the slow and 0.35 s for the death, to run out during
    // the pause.
    RunSeconds(2.1);
    EXPECT_EQ(e.GetEntity().Position(), at);
    EXPECT_EQ(e.SpeedMultiply(), 1.0f);                   // the slow ended while paused
    EXPECT_FALSE(dying.GetEntity().ActiveInHierarchy());  // and the death went on
    controller->Pause();
    Run(1);
    EXPECT_GT(e.GetEntity().Position().x, at.x);
}

TEST_F(EnemyCore, AReusedEnemyStartsCleanAndAnEndFromItsLastLifeNeverFires) {
    // Index 2 adds 10 health, so a dark warrior starts with 135 in both of its lives.
    level->currentWave = 2;
    Enemy& e = Spawn(EnemyTypes::DarkWarrior);
    e.SetArmor(0);
    e.SetSpeedMultiply(0.4f);
    e.SetStunnedTime(3.0f);
    e.CaculateDamage(50);
    platform::Entity& entity = e.GetEntity();
    entity.SetActive(false);
    // Deactivation alone ends in this state and clears the route, which is why a route has to be
    // given again before each activation.
    EXPECT_EQ(e.State(), EnemyStates::Die);
    EXPECT_TRUE(e.Waypoints().empty());
    RunSeconds(1.0);
    Enemy& again = Spawn(EnemyTypes::DarkWarrior);
    ASSERT_EQ(&again, &e);  // the pool gives the same entity back
    EXPECT_EQ(again.Heath(), 135.0f);
    EXPECT_EQ(again.Armor(), 4.0f);
    EXPECT_EQ(again.SpeedMultiply(), 1.0f);
    EXPECT_FALSE(again.IsStunned());
    EXPECT_FALSE(StatusMarker(again)->ActiveSelf());
    // The old stun was due 3 s after the first life began. One second has passed, so the 2.2 s
    // that follow go beyond that moment but stay short of the new stun's 2.5 s.
    again.SetStunnedTime(2.5f);
    RunSeconds(2.2);  // the old 3 s stun would have ended here
    EXPECT_TRUE(again.IsStunned());
    RunSeconds(0.4);
    EXPECT_FALSE(again.IsStunned());
}

TEST_F(EnemyCore, ARoadWalkerShowsItsRoadWhenFirstOfAnEarlierLifeAndAfterABuild) {
    Enemy& e = Spawn(EnemyTypes::Shadow, {{0, 0, 0}, {2, 0, 0}});
    // An unmarked enemy lays out no fragments on activation.
    EXPECT_EQ(ActiveIn(*pools->pathFragmentPooler.Get()), 0);
    e.FirstOne = true;  // the wave manager marks the first of a group after activating it
    // Called directly, in place of the level's broadcast after a tower is built.
    e.OnTowerConstruct();
    EXPECT_EQ(ActiveIn(*pools->pathFragmentPooler.Get()), 5);  // 2 units, a fragment every 0.4
    RunSeconds(1.6);
    EXPECT_EQ(ActiveIn(*pools->pathFragmentPooler.Get()), 0);
    e.GetEntity().SetActive(false);
    // The mark survives the stay in the pool, so activation by itself shows the road this time.
    Spawn(EnemyTypes::Shadow, {{0, 0, 0}, {2, 0, 0}});  // the same entity, still marked
    EXPECT_EQ(ActiveIn(*pools->pathFragmentPooler.Get()), 5);
}

TEST_F(EnemyCore, EveryEnemyJoinsAndLeavesThePauseAndConstructBroadcasts) {
    // Counted beforehand, because only the difference belongs to the enemies.
    const std::size_t pauseBefore = controller->subscribers.Count();
    Enemy& a = Spawn(EnemyTypes::Runner);
    Enemy& b = Spawn(EnemyTypes::Wyvern);
    EXPECT_EQ(controller->subscribers.Count(), pauseBefore + 2);
    EXPECT_EQ(level->subscribers.Count(), 2u);
    // The two enemies leave in different ways, one by plain deactivation and one by a fatal hit,
    // and both must drop out of the two lists.
    a.GetEntity().SetActive(false);
    b.CaculateDamage(10000);
    // Covers the 0.35 s before the killed enemy is deactivated.
    RunSeconds(0.4);
    EXPECT_EQ(controller->subscribers.Count(), pauseBefore);
    EXPECT_EQ(level->subscribers.Count(), 0u);
}
