/*
 * Casts the four skills over the enemy test field and checks cost, damage, duration and the
 * upgrades that change them. Each test spawns enemies, casts with Cast (press, drag and release in
 * one call) and then runs game time to just before and just after the moment an effect should
 * change. Upgrades, game state and the time scale carry over between the rounds of a test, so the
 * loops set or reset them and take old enemies off the field.
 */
#include "skill_field.h"

#include "skills/mine.h"

namespace {

using platform::EntityRef;
using platform::Vec3;

class Skills : public SkillField {
protected:
    // The time scale is global, so a test that ends at double speed or in the middle of a drag
    // would otherwise change the pace of the next one.
    ~Skills() override { platform::Time().timeScale = 1.0f; }

    // Runs frames until the condition holds, at most the given game seconds.
    template <class F>
    bool RunUntil(F done, double seconds = 10.0) {
        // The limit is in game time, so this must not be called while a drag holds the clock at 0:
        // the end would never come.
        const double until = Now() + seconds;
        while (!done() && Now() < until) Run(1);
        // Asked once more, so a condition met by the last frame still counts.
        return done();
    }
    // Switches the enemy off without destroying it, so that it takes no part in the next round.
    void Gone(Enemy& enemy) { enemy.GetEntity().SetActive(false); }
    static float X(const Enemy& enemy) { return enemy.GetEntity().Position().x; }
};

// Place of the upgrade in UpgradedItem. It halves the time stop from 70 to 35 and frost from 40 to
// 20 mana; mine and meteor keep their price.
constexpr int FAST_COOLDOWN = 6;

}  // namespace

TEST_F(Skills, ManaIsPaidAtReleaseAndFastCooldownHalvesTimeStopAndFrost) {
    struct Case {
        SkillTypes kind;
        int cost;
        int costWithUpgrade;
    };
    const Case cases[] = {{SkillTypes::Time, 70, 35},
                          {SkillTypes::Frozen, 40, 20},
                          {SkillTypes::Mine, 60, 60},
                          {SkillTypes::Meteor, 90, 90}};
    for (bool upgraded : {false, true}) {
        controller->UpgradedItem[FAST_COOLDOWN] = upgraded;
        for (const Case& c : cases) {
            const int cost = upgraded ? c.costWithUpgrade : c.cost;
            const std::string at =
                std::string(NameOf(c.kind)) + (upgraded ? " with the upgrade" : "");
            // One mana short: nothing may be taken, and a refused time stop must not pause the
            // game.
            level->mana = cost - 1;
            const EntityRef refused = Cast(c.kind, {0, 4});
            EXPECT_EQ(level->Mana(), cost - 1) << at;
            EXPECT_EQ(controller->GameState(), GameStates::Playing) << at;
            // The refused skill is removed at the end of a frame, so one has to pass before the
            // reference reads empty.
            Run(1);
            EXPECT_FALSE(refused.Get()) << at << ": a refused skill is removed";
            level->mana = cost;
            const EntityRef cast = Cast(c.kind, {0, 4});
            EXPECT_EQ(level->Mana(), 0) << at;
            ASSERT_TRUE(cast.Get()) << at;
            // Destroyed at once, so that its effect does not reach into the next case.
            cast.Get()->Destroy();
            Run(1);
            controller->gameState = GameStates::Playing;  // a time stop cut short leaves its pause
        }
    }
}

TEST_F(Skills, ADragStopsTheClockAndRestoresTheSpeedItBeganWith) {
    for (float speed : {1.0f, 2.0f}) {
        platform::Time().timeScale = speed;
        DraggingSkill& button = Button(SkillTypes::Meteor);
        button.MouseDown(camera->WorldToScreen({0, 4}));
        EXPECT_EQ(platform::Time().timeScale, 0.0f);
        const double before = Now();
        Run(10);
        EXPECT_EQ(Now(), before) << "no game time passes during a drag";
        button.MouseDrag(camera->WorldToScreen({2, 3}));
        // The point went from world to screen and back, hence the small tolerance.
        const Vec3 at = button.newSkill->Position();
        EXPECT_NEAR(at.x, 2.0f, 1e-3f);
        EXPECT_NEAR(at.y, 3.0f, 1e-3f);
        button.MouseUp();
        // Compared with the speed of this round, since a fixed 1 would pass the first round and
        // lose double speed in the second.
        EXPECT_EQ(platform::Time().timeScale, speed);
        EXPECT_FALSE(button.isDragging);
        // Gives the released meteor time to finish before the next round.
        RunSeconds(1.5);
    }
}

TEST_F(Skills, AMeteorHitsEveryEnemyInItsRangeOnceAndTheUpgradeAddsHalf) {
    // Hell guarders: 1000 health, armour 10 (half of every hit gets through).
    const struct {
        // Half of a hit gets through, so a loss of 125 means a hit of 250. The upgrade makes it
        // 375, of which 187.5 would get through; the loss is the whole number 187.
        bool upgraded;
        float loss;
    } cases[] = {{false, 125}, {true, 187}};
    for (const auto& c : cases) {
        controller->UpgradedItem[Constants::UPGRADE_METEOR_DAMAGE_INDEX] = c.upgraded;
        // Two targets stand half a unit either side of the impact, the third six units away and
        // out of range.
        Enemy& near = Spawn(EnemyTypes::Hellguarder, {{0.5f, 0, 0}, {0.5f, -10, 0}});
        Enemy& other = Spawn(EnemyTypes::Hellguarder, {{-0.5f, 0, 0}, {-0.5f, -10, 0}});
        Enemy& far = Spawn(EnemyTypes::Hellguarder, {{6, 0, 0}, {6, -10, 0}});
        Run(2);
        Cast(SkillTypes::Meteor, {0, 0});
        RunSeconds(0.5);
        EXPECT_EQ(near.Heath(), 1000 - c.loss);
        EXPECT_EQ(other.Heath(), 1000 - c.loss);
        EXPECT_EQ(far.Heath(), 1000);
        // Long enough for a second hit or burning ground to show, if there were any.
        RunSeconds(1.5);
        EXPECT_EQ(near.Heath(), 1000 - c.loss) << "one hit, and no fire without its upgrade";
        for (Enemy* e : {&near, &other, &far}) Gone(*e);
    }
}

TEST_F(Skills, TheMeteorFireUpgradeBurnsTheGroundFiveSecondsThroughArmour) {
    Buy(Constants::UPGRADE_METEOR_AREA_INDEX);
    // Starts just left of the impact and walks across it, staying on the burning ground for the
    // whole five seconds.
    Enemy& walker = Spawn(EnemyTypes::Hellguarder, {{-0.6f, 0, 0}, {10, 0, 0}});
    Run(2);
    Cast(SkillTypes::Meteor, {0, 0});
    RunSeconds(0.5);
    EXPECT_EQ(walker.Heath(), 875);
    // 8 a second; armour 10 lets 4 through.
    RunSeconds(1.0);
    EXPECT_EQ(walker.Heath(), 871);
    RunSeconds(4.0);
    // Five burns of 4 in all: 875 - 20 = 855.
    EXPECT_EQ(walker.Heath(), 855);
    RunSeconds(3.0);
    EXPECT_EQ(walker.Heath(), 855) << "the fire is out after 5 s";
}

TEST_F(Skills, AMineGoesOffThreeSecondsAfterTheFirstEnemyComesAndNeverFarFromTheRoad) {
    Enemy& walker = Spawn(EnemyTypes::Hellguarder, {{-2.5f, 0, 0}, {10, 0, 0}});
    const EntityRef mine = Cast(SkillTypes::Mine, {0, 0});
    // Four units off the walker's path, so nothing ever sets it off.
    const EntityRef idle = Cast(SkillTypes::Mine, {0, 4});
    ASSERT_TRUE(mine.Get() && idle.Get());
    EXPECT_TRUE(mine->GetComponent<Mine>()->ready);
    // The fuse starts with the first enemy in range, so the times below count from here and not
    // from the cast.
    ASSERT_TRUE(RunUntil([&] { return !mine->GetComponent<Mine>()->enemiesInRange.empty(); }));
    RunSeconds(2.9);
    EXPECT_EQ(walker.Heath(), 1000) << "still burning its fuse";
    // 2.9 + 0.3 = 3.2 s, just past the fuse of three.
    RunSeconds(0.3);
    EXPECT_EQ(walker.Heath(), 925) << "150 through armour 10";
    RunSeconds(1.1);
    EXPECT_FALSE(mine.Get()) << "gone a second after the blast";
    RunSeconds(8.0);
    ASSERT_TRUE(idle.Get());
    EXPECT_TRUE(idle->GetComponent<Mine>()->ready) << "a mine nobody reaches stays armed";
}

TEST_F(Skills, FrostHoldsEnemiesFiveSecondsOrNineWithTheUpgrade) {
    for (const auto& [upgraded, hold] : {std::pair{false, 5.0}, std::pair{true, 9.0}}) {
        controller->UpgradedItem[4] = upgraded;
        Enemy& runner = Spawn(EnemyTypes::Runner, {{-3, 0, 0}, {10, 0, 0}});
        Run(2);
        // Cast well away from the runner: frost reaches enemies wherever it is dropped.
        Cast(SkillTypes::Frozen, {5, 3});
        ASSERT_TRUE(RunUntil([&] { return runner.SpeedMultiply() == 0.0f; }, 1.0));
        const float x = X(runner);
        EXPECT_EQ(Ice().size(), 1u) << "the ice shows on the frozen enemy";
        // Looks 0.2 s before the end of the freeze, and after the next 0.4 s as much past it. The
        // position may be compared exactly because a speed of 0 moves nothing.
        RunSeconds(hold - 0.2);
        EXPECT_EQ(X(runner), x);
        EXPECT_EQ(Ice().size(), 1u);
        RunSeconds(0.4);
        EXPECT_GT(X(runner), x) << "walking again after " << hold << " s";
        EXPECT_TRUE(Ice().empty());
        Gone(runner);
    }
}

TEST_F(Skills, FrostSparesSlowedAndImmuneEnemiesAndNeverLengthensAFreeze) {
    Enemy& slowed = Spawn(EnemyTypes::Runner, {{-3, 1, 0}, {10, 1, 0}});
    Enemy& wizard = Spawn(EnemyTypes::Darkwizard, {{-3, -1, 0}, {10, -1, 0}});
    Run(2);
    slowed.SetSpeedMultiply(0.4f);  // a frost arrow's slow, for 2 s
    RunSeconds(1.0);
    Cast(SkillTypes::Frozen);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(slowed.SpeedMultiply(), 0.4f);
    EXPECT_FLOAT_EQ(wizard.SpeedMultiply(), 1.0f);
    EXPECT_TRUE(Ice().empty());
    // 1.0 + 0.2 + 1.0 = 2.2 s since the arrow, so its 2 s are over; had frost taken hold, the
    // speed would not be back at 1.
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(slowed.SpeedMultiply(), 1.0f) << "the arrow's slow ends on its own schedule";
    Gone(slowed);
    Gone(wizard);

    // The upgraded freeze of 9 s leaves room for a second cast while the first still holds.
    Buy(4);
    Enemy& runner = Spawn(EnemyTypes::Runner, {{-3, 0, 0}, {10, 0, 0}});
    Run(2);
    Cast(SkillTypes::Frozen);
    ASSERT_TRUE(RunUntil([&] { return runner.SpeedMultiply() == 0.0f; }, 1.0));
    RunSeconds(3.0);
    Cast(SkillTypes::Frozen);
    // 3.0 + 5.8 = 8.8 s into the freeze, and 9.2 after the next 0.4. A second frost that started
    // the time again would hold until 12.
    RunSeconds(5.8);
    EXPECT_EQ(runner.SpeedMultiply(), 0.0f);
    EXPECT_EQ(Ice().size(), 1u);
    RunSeconds(0.4);
    EXPECT_EQ(runner.SpeedMultiply(), 1.0f) << "the second frost did not lengthen the freeze";
}

TEST_F(Skills, TimeStopPausesSevenSecondsOrElevenWithTheUpgradeThenToggles) {
    // The third case casts into a paused game: the skill toggles the state, so the game plays for
    // seven seconds and then returns to its pause.
    const struct {
        bool upgraded;
        bool pausedBefore;
        double hold;
    } cases[] = {{false, false, 7.0}, {true, false, 11.0}, {false, true, 7.0}};
    for (const auto& c : cases) {
        controller->UpgradedItem[5] = c.upgraded;
        Enemy& runner = Spawn(EnemyTypes::Runner, {{-3, 0, 0}, {10, 0, 0}});
        Run(2);
        if (c.pausedBefore) controller->Pause();
        const GameStates during = c.pausedBefore ? GameStates::Playing : GameStates::Pause;
        const GameStates after = c.pausedBefore ? GameStates::Pause : GameStates::Playing;
        Cast(SkillTypes::Time, {3, 3});
        EXPECT_EQ(controller->GameState(), during);
        const float x = X(runner);
        RunSeconds(c.hold - 0.1);
        EXPECT_EQ(controller->GameState(), during);
        // In the paused case the game plays during the skill and the runner walks, so its position
        // is compared only when time is stopped.
        if (!c.pausedBefore) {
            EXPECT_EQ(X(runner), x) << "enemies stand still during the stop";
        }
        RunSeconds(0.2);
        EXPECT_EQ(controller->GameState(), after);
        Gone(runner);
        // The third case ends paused, and the state must be back at Playing for whatever runs
        // next.
        controller->gameState = GameStates::Playing;
    }
}
