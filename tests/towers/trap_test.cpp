// Traps: a tick a second on every enemy inside, fire burning armour after the damage, ice
// slowing, poison marking green, and working on while the game is paused.
#include <string>

#include "battlefield.h"
#include "platform/scene/template_library.h"
#include "platform/ui/sprite_renderer.h"
#include "towers/trap.h"

namespace {

using M = ObjectPoolerManager;
using Assets::Scripts::Entity::Tower::Trap;

// Traps are made straight from their templates, without a purchase or a building spot, and are
// never activated by hand: they work as soon as they exist.
class Traps : public Battlefield {
protected:
    // `kind` is the end of the template's name, so "fire" loads "towers/trap_fire".
    Trap& Lay(const std::string& kind, platform::Vec2 at) {
        std::string error;
        platform::Entity* e =
            platform::Templates()->Instantiate("towers/trap_" + kind, nullptr, error);
        EXPECT_NE(e, nullptr) << error;
        e->SetPosition({at.x, at.y, 0.0f});
        return *e->GetComponent<Trap>();
    }
    // Reads the colour from the enemy's first child, which carries the sprite, and not from its
    // root.
    static platform::Color Tint(Enemy& enemy) {
        return enemy.GetEntity().Child(0)->GetComponent<platform::SpriteRenderer>()->color;
    }
    // A trap ticks once a second, so 2 s always leave room for one. A failed ASSERT leaves only
    // this helper, and the calling test goes on with the failure recorded.
    void UntilTick(const Trap& trap) { ASSERT_TRUE(UntilVolley(trap, 2.0f)); }
};

TEST_F(Traps, AFireTrapHurtsThroughArmourAndThenBurnsIt) {
    Enemy& butcher = Spawn({0.0f, 0.0f}, 1000.0f, &M::eButcherPooler);
    ASSERT_FLOAT_EQ(butcher.Armor(), 8.0f);
    Trap& trap = Lay("fire", {0.0f, 0.0f});
    EXPECT_EQ(trap.trapType, TrapType::Fire);
    UntilTick(trap);
    // Armour 8 leaves a factor of 0.6: 4.8 truncates to 4. Had the burn come first, the factor
    // would be 0.85 and the loss 6.
    EXPECT_FLOAT_EQ(butcher.Heath(), 996.0f);  // truncate(0.6 x 8)
    EXPECT_FLOAT_EQ(butcher.Armor(), 3.0f);
    UntilTick(trap);
    EXPECT_FLOAT_EQ(butcher.Heath(), 990.0f);  // truncate(0.85 x 8); the burn still holds
    EXPECT_FLOAT_EQ(butcher.Armor(), 3.0f);
    // The burn lasts more than one tick and less than two. The second tick did not prolong it,
    // otherwise armour 3 would still hold here and the loss would be 6 instead of 4.
    UntilTick(trap);  // the burn has ended: full armour meets the tick, then burns again
    EXPECT_FLOAT_EQ(butcher.Heath(), 986.0f);
    EXPECT_FLOAT_EQ(butcher.Armor(), 3.0f);
}

TEST_F(Traps, AnIceTrapSlowsAndItsLaterTicksOnlyHurt) {
    Enemy& runner = Spawn({0.0f, 0.0f}, 1000.0f);
    Trap& trap = Lay("ice", {0.0f, 0.0f});
    UntilTick(trap);
    EXPECT_FLOAT_EQ(runner.SpeedMultiply(), 0.8f);
    EXPECT_FLOAT_EQ(runner.Heath(), 992.0f);
    UntilTick(trap);
    // A second slow on top of the first would give 0.64. The tick still takes its 8.
    EXPECT_FLOAT_EQ(runner.SpeedMultiply(), 0.8f);
    EXPECT_FLOAT_EQ(runner.Heath(), 984.0f);
}

TEST_F(Traps, ATickThatKillsTheFirstEnemyStillHurtsTheSecond) {
    Enemy& weak = Spawn({0.0f, 0.1f}, 5.0f);
    Enemy& strong = Spawn({0.1f, 0.0f}, 100.0f);
    Trap& trap = Lay("poison", {0.0f, 0.0f});
    // Three frames let the trap notice both enemies before the size of its list is checked.
    Frames(3);
    ASSERT_EQ(trap.enemiesInRange.size(), 2u);
    // The tick's 8 damage kills the enemy with 5 health, and the dead one leaves `enemiesInRange`.
    // The pass over the list has to survive that change without skipping the second enemy.
    UntilTick(trap);
    EXPECT_EQ(weak.State(), EnemyStates::Die);
    EXPECT_FLOAT_EQ(strong.Heath(), 92.0f);
    ASSERT_EQ(trap.enemiesInRange.size(), 1u);
    EXPECT_EQ(trap.enemiesInRange[0], strong.GetEntity().Ref());
}

TEST_F(Traps, PoisonMarksEnemiesGreenWhileTheyAreInside) {
    Enemy& runner = Spawn({3.0f, 0.0f}, 1000.0f);
    Lay("poison", {0.0f, 0.0f});
    Frames(3);
    // White means untinted. The extra parentheses keep the commas inside the braces from splitting
    // the macro's arguments.
    EXPECT_EQ(Tint(runner), (platform::Color{1, 1, 1, 1}));
    runner.GetEntity().SetPosition({0.2f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(Tint(runner), (platform::Color{0, 1, 0, 1}));
    // Moving out again has to bring the white back, so the tint depends on being inside and is not
    // a lasting effect.
    runner.GetEntity().SetPosition({3.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(Tint(runner), (platform::Color{1, 1, 1, 1}));
}

TEST_F(Traps, TrapsWorkOnWhileTheGameIsPaused) {
    Enemy& runner = Spawn({0.0f, 0.0f}, 1000.0f);
    Trap& trap = Lay("poison", {0.0f, 0.0f});
    // Pausing does not stop game time, so two ticks still arrive and take 2 x 8 = 16.
    Controller().Pause();
    UntilTick(trap);
    UntilTick(trap);
    EXPECT_FLOAT_EQ(runner.Heath(), 984.0f);
}

TEST_F(Traps, AnEnemyArrivingAtALongEmptyTrapIsHitAtOnce) {
    Trap& trap = Lay("poison", {0.0f, 0.0f});
    // While the trap is empty its wait between ticks runs out and no tick is spent on nobody. The
    // enemy is therefore hit within 3 frames instead of up to a second later.
    Seconds(3.0f);
    Enemy& runner = Spawn({0.0f, 0.0f}, 1000.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(runner.Heath(), 992.0f);
    EXPECT_EQ(trap.enemiesInRange.size(), 1u);
}

}  // namespace
