/*
 * Pins down the values that the enumerations, constants and strings must keep: member numbers and
 * names, numeric constants with their types, preference keys and message texts. The expected
 * values are written out by hand here, so a change in a header fails until the same change is made
 * in the test. Enumerations go through ExpectMembers, which checks a table of rows in both
 * directions, from member to name and from name back to member. Restore protects the few constants
 * that can be written, because a test that changes one would otherwise affect those that run after
 * it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/constants.h"
#include "core/enums.h"
#include "core/strings.h"

namespace {

// One expected row of an enumeration table. The number is kept beside the member so that a
// reordering in the header is noticed even when the names stay the same.
template <class E>
struct Member {
    E member;
    std::int32_t value;
    std::string_view name;
};

// Each member has its fixed number and its name, and the name reads back to the same member.
template <class E>
void ExpectMembers(const std::vector<Member<E>>& table,
                   std::optional<E> (*fromName)(std::string_view)) {
    // Checked at compile time for each enumeration passed in. A different underlying type stops
    // the build instead of failing a test.
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
    for (const Member<E>& row : table) {
        // The number check prints the name on failure and the name check prints the number, so the
        // row can be found in a long table.
        EXPECT_EQ(static_cast<std::int32_t>(row.member), row.value) << row.name;
        EXPECT_EQ(NameOf(row.member), row.name) << row.value;
        // Comparing whole optionals covers two failures at once: a name that is not recognised
        // gives nullopt, and a name bound to another member gives a different value.
        EXPECT_EQ(fromName(row.name), std::optional<E>(row.member)) << row.name;
    }
}

TEST(Enumerations, SmallEnumerationsHaveTheirNumbersAndNames) {
    // The type is named explicitly because a braced list gives the compiler nothing from which to
    // deduce E. Where a test declares its table as a typed vector first, the argument can be left
    // out.
    ExpectMembers<GameStates>({{GameStates::Menu, 0, "Menu"},
                               {GameStates::LevelMap, 1, "LevelMap"},
                               {GameStates::Upgrade, 2, "Upgrade"},
                               {GameStates::Playing, 3, "Playing"},
                               {GameStates::Pause, 4, "Pause"},
                               {GameStates::End, 5, "End"}},
                              GameStatesFromName);
    ExpectMembers<EnemyStates>({{EnemyStates::Run, 0, "Run"}, {EnemyStates::Die, 1, "Die"}},
                               EnemyStatesFromName);
    ExpectMembers<ArrowTypes>({{ArrowTypes::Normal, 0, "Normal"},
                               {ArrowTypes::FrozenLevel1, 1, "FrozenLevel1"},
                               {ArrowTypes::FrozenLevel2, 2, "FrozenLevel2"},
                               {ArrowTypes::FireLevel1, 3, "FireLevel1"},
                               {ArrowTypes::FireLevel2, 4, "FireLevel2"}},
                              ArrowTypesFromName);
    ExpectMembers<MortarTypes>({{MortarTypes::Normal, 0, "Normal"},
                                {MortarTypes::StunnedLevel1, 1, "StunnedLevel1"},
                                {MortarTypes::StunnedLevel2, 2, "StunnedLevel2"}},
                               MortarTypesFromName);
    ExpectMembers<SkillTypes>({{SkillTypes::Time, 0, "Time"},
                               {SkillTypes::Frozen, 1, "Frozen"},
                               {SkillTypes::Mine, 2, "Mine"},
                               {SkillTypes::Meteor, 3, "Meteor"}},
                              SkillTypesFromName);
    // The numbers agree with the stored sound preference, where 0 means both off, 1 means sound
    // alone and 3 means both on.
    ExpectMembers<SoundState>({{SoundState::MuteAll, 0, "MuteAll"},
                               {SoundState::SoundOn, 1, "SoundOn"},
                               {SoundState::MusicOn, 2, "MusicOn"},
                               {SoundState::All, 3, "All"}},
                              SoundStateFromName);
    ExpectMembers<TrapType>(
        {{TrapType::Poison, 0, "Poison"}, {TrapType::Fire, 1, "Fire"}, {TrapType::Ice, 2, "Ice"}},
        TrapTypeFromName);
}

// The numbers run without a gap from 0 to 14, so here a row's position in the table equals its
// value. That does not hold for the tower table.
TEST(Enumerations, EnemyTypesAreFifteenKindsZeroToFourteenWithoutYvern) {
    const std::vector<Member<EnemyTypes>> table = {
        {EnemyTypes::Runner, 0, "Runner"},
        {EnemyTypes::DarkWarrior, 1, "DarkWarrior"},
        {EnemyTypes::Butcher, 2, "Butcher"},
        {EnemyTypes::Ghost, 3, "Ghost"},
        {EnemyTypes::Hellguarder, 4, "Hellguarder"},
        {EnemyTypes::Darkwizard, 5, "Darkwizard"},
        {EnemyTypes::Necromancer, 6, "Necromancer"},
        {EnemyTypes::UndeadWorm, 7, "UndeadWorm"},
        {EnemyTypes::Shadow, 8, "Shadow"},
        {EnemyTypes::Glutondragon, 9, "Glutondragon"},
        {EnemyTypes::Wyvern, 10, "Wyvern"},
        {EnemyTypes::Carrier, 11, "Carrier"},
        {EnemyTypes::Tyrantdragon, 12, "Tyrantdragon"},
        {EnemyTypes::Nightmareshipper, 13, "Nightmareshipper"},
        {EnemyTypes::Immortaldevil, 14, "Immortaldevil"},
    };
    ExpectMembers(table, EnemyTypesFromName);

    // The size check is an ASSERT because the loop below indexes both lists with the same i; going
    // on with a shorter list would read past its end.
    ASSERT_EQ(ALL_ENEMY_TYPES.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(ALL_ENEMY_TYPES[i], table[i].member);
    // A name that belongs to no member must give an empty optional and not fall back to some
    // default kind.
    EXPECT_EQ(EnemyTypesFromName("Yvern"), std::nullopt);
}

// The numbers follow a pattern: Canon is 1 and its upgrades are 10 to 14, LongRange is 2 with 20
// to 24, Magic is 3 with 30 to 34, and Soul is 4 with 40 to 44. Normal breaks the pattern, with 0
// for itself and 5 to 8 for its upgrades.
TEST(Enumerations, TowerTypesFollowTheFamilyCodesWithBlockFirstAt99) {
    // The row order is part of the test, since it is compared with ALL_TOWER_TYPES below. Block
    // comes first although its number is the highest, so sorting these rows by number would break
    // the comparison.
    const std::vector<Member<TowerTypes>> table = {
        {TowerTypes::Block, 99, "Block"},
        {TowerTypes::Normal, 0, "Normal"},
        {TowerTypes::NormalIceLv1, 5, "NormalIceLv1"},
        {TowerTypes::NormalIceLv2, 6, "NormalIceLv2"},
        {TowerTypes::NormalFireLv1, 7, "NormalFireLv1"},
        {TowerTypes::NormalFireLv2, 8, "NormalFireLv2"},
        {TowerTypes::Canon, 1, "Canon"},
        {TowerTypes::CanonLv2, 10, "CanonLv2"},
        {TowerTypes::CanonGoldLv1, 11, "CanonGoldLv1"},
        {TowerTypes::CanonGoldLv2, 12, "CanonGoldLv2"},
        {TowerTypes::CanonBloodLv1, 13, "CanonBloodLv1"},
        {TowerTypes::CanonBloodLv2, 14, "CanonBloodLv2"},
        {TowerTypes::LongRange, 2, "LongRange"},
        {TowerTypes::LongRangeLv2, 20, "LongRangeLv2"},
        {TowerTypes::LongRangeMarkLv1, 21, "LongRangeMarkLv1"},
        {TowerTypes::LongRangeMarkLv2, 22, "LongRangeMarkLv2"},
        {TowerTypes::LongRangeSuperLv1, 23, "LongRangeSuperLv1"},
        {TowerTypes::LongRangeSuperLv2, 24, "LongRangeSuperLv2"},
        {TowerTypes::Magic, 3, "Magic"},
        {TowerTypes::MagicLv2, 30, "MagicLv2"},
        {TowerTypes::MagicMysteriousLv1, 31, "MagicMysteriousLv1"},
        {TowerTypes::MagicMysteriousLv2, 32, "MagicMysteriousLv2"},
        {TowerTypes::MagicStormLv1, 33, "MagicStormLv1"},
        {TowerTypes::MagicStormLv2, 34, "MagicStormLv2"},
        {TowerTypes::Soul, 4, "Soul"},
        {TowerTypes::SoulLv2, 40, "SoulLv2"},
        {TowerTypes::SoulSealLv1, 41, "SoulSealLv1"},
        {TowerTypes::SoulSealLv2, 42, "SoulSealLv2"},
        {TowerTypes::SoulFrozenLv1, 43, "SoulFrozenLv1"},
        {TowerTypes::SoulFrozenLv2, 44, "SoulFrozenLv2"},
    };
    ExpectMembers(table, TowerTypesFromName);

    ASSERT_EQ(ALL_TOWER_TYPES.size(), table.size());
    // Position and number differ here: index 1 holds Normal, whose number is 0, and index 6 holds
    // Canon, whose number is 1. Code that walks the list must not use the index as the tower's
    // number.
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(ALL_TOWER_TYPES[i], table[i].member);
    EXPECT_EQ(static_cast<std::int32_t>(TowerTypes::Block), 99);
}

TEST(Enumerations, NumbersAndNamesOutsideTheMembersAreRefused) {
    // The gaps in the tower codes name nothing.
    for (std::int32_t gap : {9, 15, 19, 25, 45, 98, 100, -1}) {
        // The cast is well defined for every number tried, because the underlying type is a fixed
        // 32-bit integer. NameOf therefore has to cope with values that match no member, and it
        // answers with an empty name.
        EXPECT_EQ(NameOf(static_cast<TowerTypes>(gap)), "") << gap;
    }
    // 15 and 4 are each one past the last member, the values an off-by-one error would produce.
    EXPECT_EQ(NameOf(static_cast<EnemyTypes>(15)), "");
    EXPECT_EQ(NameOf(static_cast<SoundState>(4)), "");

    // Names match exactly, with no case folding or trimming.
    EXPECT_EQ(GameStatesFromName("playing"), std::nullopt);
    EXPECT_EQ(GameStatesFromName("Playing "), std::nullopt);
    // Empty text is refused like any other unknown name, even though NameOf returns an empty name
    // for an unknown number. The two functions therefore do not turn an unknown value into a
    // member.
    EXPECT_EQ(TowerTypesFromName(""), std::nullopt);
    EXPECT_EQ(TowerTypesFromName("Cannon"), std::nullopt);
    EXPECT_EQ(EnemyTypesFromName("runner"), std::nullopt);
    // Digits are not accepted in place of a name, although 3 is the number of SoundState::All.
    EXPECT_EQ(SoundStateFromName("3"), std::nullopt);
}

TEST(Constants, ValuesThatOtherCodeLeansOnAndOddSpellings) {
    // The type checks keep integer and floating-point constants apart. Turning an int constant
    // into a float, or the reverse, could change the result of a division or a rounding where it
    // is used without any error from the compiler. The const in each type also shows that these
    // cannot be written, unlike the statics tested further down.
    static_assert(std::is_same_v<decltype(Constants::HEATH_RUNNER), const float>);
    static_assert(std::is_same_v<decltype(Constants::REWARD_HELLGUARD), const int>);
    static_assert(std::is_same_v<decltype(Constants::GRAVITATIONAL_ACCELERATION), const float>);
    static_assert(std::is_same_v<decltype(Constants::TIME_BETWEEN_WAVE), const int>);
    static_assert(std::is_same_v<decltype(Constants::ICE_TRAP_FREEZE), const float>);
    static_assert(std::is_same_v<decltype(Constants::NORMAL_TOWER_FROZEN_LEVEL2), const int>);

    // This is the amount that a call to FreeGem without an argument adds in the controller test,
    // where 7 gems become 57.
    EXPECT_EQ(Constants::GEM_REWARD, 50);
    EXPECT_EQ(Constants::POOLER_LENGTH, 1);
    EXPECT_EQ(Constants::LEVEL_COUNT, 49);
    EXPECT_EQ(Constants::TIME_BETWEEN_WAVE, 15);
    // The same 24 is the length of the stored upgrade record and the number of prices in the shop
    // test below.
    EXPECT_EQ(Constants::NUMBER_OF_UPGRADE, 24);
    // The growth is added for each wave: at wave 4 it makes 4 times 5, or 20 extra health, which
    // takes a Necromancer from 150 to 170.
    EXPECT_EQ(Constants::AMOUNT_HEALTH_INCREASE_PER_WAVE, 5);
    EXPECT_FLOAT_EQ(Constants::GRAVITATIONAL_ACCELERATION, 39.3f);
    EXPECT_EQ(Constants::TOWER_PLACED, 0);
    EXPECT_EQ(Constants::BUTTON_CLICK, 1);
    EXPECT_EQ(Constants::UPGRADE_SUCCESSFULL, 2);

    EXPECT_FLOAT_EQ(Constants::SPEED_RUNNER, 1.75f);
    EXPECT_FLOAT_EQ(Constants::HEATH_RUNNER, 60.0f);
    EXPECT_EQ(Constants::REWARD_HELLGUARD, 20);
    // These two constants exist although EnemyTypes has no Yvern member, so they cannot be matched
    // to an enemy through its type name.
    EXPECT_FLOAT_EQ(Constants::HEATH_YVERN, 150.0f);
    EXPECT_EQ(Constants::REWARD_YVERN, 15);
    EXPECT_FLOAT_EQ(Constants::HEATH_IMMORTALDEVIL, 3000.0f);
    EXPECT_EQ(Constants::CARIER_SPAWN_MINION_INTERVAL, 10);
    EXPECT_FLOAT_EQ(Constants::AMOUNT_HEALTH_REGENARATE_GLUTONDRAGON, 20.0f);
    EXPECT_EQ(Constants::DODGE_PERCENT_NIGHTMARESHIPPER, 30);

    EXPECT_EQ(Constants::ARROW_DAMAGE, 30);
    EXPECT_EQ(Constants::MORTAR_DAMAGE, 40);
    EXPECT_EQ(Constants::MAGIC_BALL_DAMAGE, 35);
    // The level 2 codes are ten times the level 1 codes: 10 gives 100 and 11 gives 110. They
    // differ from the TowerTypes numbers for the same towers, which are 5 to 8, so the two sets
    // must not be mixed.
    EXPECT_EQ(Constants::NORMAL_TOWER_FROZEN_LEVEL1, 10);
    EXPECT_EQ(Constants::NORMAL_TOWER_FROZEN_LEVEL2, 100);
    EXPECT_EQ(Constants::NORMAL_TOWER_FIRE_LEVEL1, 11);
    EXPECT_EQ(Constants::NORMAL_TOWER_FIRE_LEVEL2, 110);
    EXPECT_FLOAT_EQ(Constants::LONG_RANGE_TOWER_DAMAGE_MULTIPLIER_LEVEL2, 2.333f);
    EXPECT_FLOAT_EQ(Constants::MAGIC_TOWER_SPEED_MULTIPLIER_LEVEL200, 1.33f);

    EXPECT_EQ(Constants::TRAP_DAMAGE, 8);
    EXPECT_FLOAT_EQ(Constants::ICE_TRAP_FREEZE, 0.8f);
    EXPECT_EQ(Constants::FIRE_TRAP_AMOR_PIERCE, 5);
    EXPECT_EQ(Constants::TIMESKILLDURATION, 7);
    EXPECT_EQ(Constants::FROZENSKILLDURATION, 5);
}

// The shop's 24 prices in entry order, and every index constant equal to its entry's position.
TEST(Constants, UpgradeShopPricesAndIndicesFollowTheEntryOrder) {
    // The list is written in entry order, so a price's place in it is the index of its upgrade.
    // For example, UPGRADE_BASIC_COST_COST stands ninth and belongs to index 8.
    const std::vector<int> prices = {
        Constants::UPGRADE_STARTING_GOLD_COST,       Constants::UPGRADE_BONUS_GOLD_COST,
        Constants::UPGRADE_METEOR_AREA_COST,         Constants::UPGRADE_METEOR_DAMAGE_COST,
        Constants::UPGRADE_FREEZE_DURATION_COST,     Constants::UPGRADE_VOID_DURATION_COST,
        Constants::UPGRADE_FAST_COOLDOWN_COST,       Constants::UPGRADE_STARTING_MANA_COST,
        Constants::UPGRADE_BASIC_COST_COST,          Constants::UPGRADE_BASIC_ATTACK_SPEED_COST,
        Constants::UPGRADE_BASIC_DOUBLE_DAMAGE_COST, Constants::UPGRADE_BASIC_RANGE_COST,
        Constants::UPGRADE_CANON_MAX_DAMAGE_COST,    Constants::UPGRADE_CANON_ATTACK_DAMAGE_COST,
        Constants::UPGRADE_CANON_ATTACK_SPEED_COST,  Constants::UPGRADE_CANON_MINI_STUN_COST,
        Constants::UPGRADE_ARCHER_ATTACK_SPEED_COST, Constants::UPGRADE_ARCHER_ATTACK_DAMAGE_COST,
        Constants::UPGRADE_ARCHER_COST_COST,         Constants::UPGRADE_ARCHER_DOUBLE_ARROW_COST,
        Constants::UPGRADE_MAGIC_CHAOS_DAMAGE_COST,  Constants::UPGRADE_MAGIC_RANGE_COST,
        Constants::UPGRADE_MAGIC_DAMAGE_COST,        Constants::UPGRADE_MAGIC_UNITED_COST,
    };
    // The first eight prices are irregular. From index 8 on, the basic, canon, archer and magic
    // groups have four entries each and repeat 3, 5, 7, 10, so index 14, the third canon entry,
    // costs 7.
    EXPECT_EQ(prices, (std::vector<int>{6, 9, 3, 6,  4, 4, 9, 6,  3, 5, 7, 10,  //
                                        3, 5, 7, 10, 3, 5, 7, 10, 3, 5, 7, 10}));

    // Pairs a constant with the position it must have, so that one loop can check them all.
    struct Index {
        int value;
        int position;
    };
    // The positions skip 4, 5, 6, 12, 15 and 20. The entries there are freeze duration, void
    // duration, fast cooldown, canon maximum damage, canon mini stun and magic chaos damage.
    for (const Index& index : {Index{Constants::UPGRADE_STARTING_GOLD_INDEX, 0},
                               Index{Constants::UPGRADE_BONUS_GOLD_INDEX, 1},
                               Index{Constants::UPGRADE_METEOR_AREA_INDEX, 2},
                               Index{Constants::UPGRADE_METEOR_DAMAGE_INDEX, 3},
                               Index{Constants::UPGRADE_STARTING_MANA_INDEX, 7},
                               Index{Constants::UPGRADE_BASIC_COST_INDEX, 8},
                               Index{Constants::UPGRADE_BASIC_ATTACK_SPEED_INDEX, 9},
                               Index{Constants::UPGRADE_BASIC_DOUBLE_DAMAGE_INDEX, 10},
                               Index{Constants::UPGRADE_BASIC_RANGE_INDEX, 11},
                               Index{Constants::UPGRADE_CANON_ATTACK_DAMAGE_INDEX, 13},
                               Index{Constants::UPGRADE_CANON_ATTACK_SPEED_INDEX, 14},
                               Index{Constants::UPGRADE_ARCHER_ATTACK_SPEED_INDEX, 16},
                               Index{Constants::UPGRADE_ARCHER_ATTACK_DAMAGE_INDEX, 17},
                               Index{Constants::UPGRADE_ARCHER_COST_INDEX, 18},
                               Index{Constants::UPGRADE_ARCHER_DOUBLE_ARROW_INDEX, 19},
                               Index{Constants::UPGRADE_MAGIC_RANGE_INDEX, 21},
                               Index{Constants::UPGRADE_MAGIC_DAMAGE_INDEX, 22},
                               Index{Constants::UPGRADE_MAGIC_UNITED_INDEX, 23}}) {
        EXPECT_EQ(index.value, index.position);
    }
    EXPECT_FLOAT_EQ(Constants::STARTING_GOLD_MULTIPLY, 1.2f);
    EXPECT_FLOAT_EQ(Constants::UPGRADE_BASIC_COST_MULTIPLY, 0.7f);
    EXPECT_FLOAT_EQ(Constants::UPGRADE_MAGIC_UNITED_MULTIPLY, 10.0f);
}

// Restores a first-use static after a test writes it, so other tests see the listed value.
template <class T>
class Restore {
public:
    // Takes its copy on construction, so it has to be created before the test writes the value.
    // Created afterwards, it would save and later restore the changed value.
    explicit Restore(T& value) : ref(value), saved(value) {}
    // Runs on every way out of the block, including an early return from a failed ASSERT.
    ~Restore() { ref = saved; }
    // A copy would write the saved value back a second time when it is destroyed, possibly over a
    // later change, so copying is ruled out.
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    // Refers to the variable itself, which must outlive this object. The statics used here last
    // for the whole program.
    T& ref;
    T saved;
};

TEST(Constants, FirstUseValuesAreWritableStaticsWithTheirValues) {
    // A plain int or float, with no const, is what allows these values to be assigned at run time.
    // Adding const in the header would stop the build here.
    static_assert(std::is_same_v<decltype(Constants::METEOR_AREA_MULTIPLY), int>);
    static_assert(std::is_same_v<decltype(Constants::METEOR_DAMAGE_MULTIPLY), int>);
    static_assert(std::is_same_v<decltype(Constants::UPGRADE_FREEZE_DURATION_TIME), int>);
    static_assert(std::is_same_v<decltype(Constants::UPGRADE_VOID_DURATION_TIME), int>);
    static_assert(std::is_same_v<decltype(Constants::UPGRADE_FAST_COOLDOWN_MULTIPLY), float>);
    static_assert(std::is_same_v<decltype(Constants::UPGRADE_BASIC_DOUBLE_DAMAGE_PERCENT), float>);
    static_assert(std::is_same_v<decltype(Constants::UPGRADE_CANON_MAX_DAMAGE_MULTIPLY), float>);
    static_assert(std::is_same_v<decltype(Constants::UPGRADE_CANON_MINI_STUN_MULTIPLY), float>);
    static_assert(std::is_same_v<decltype(Constants::UPGRADE_ARCHER_DOUBLE_ARROW_MULTIPLY), float>);
    static_assert(std::is_same_v<decltype(Constants::UPGRADE_MAGIC_CHAOS_DAMAGE_MULTIPLY), float>);

    EXPECT_EQ(Constants::METEOR_AREA_MULTIPLY, 1);
    EXPECT_EQ(Constants::METEOR_DAMAGE_MULTIPLY, 1);
    EXPECT_EQ(Constants::UPGRADE_FREEZE_DURATION_TIME, 4);
    EXPECT_EQ(Constants::UPGRADE_VOID_DURATION_TIME, 4);
    EXPECT_FLOAT_EQ(Constants::UPGRADE_FAST_COOLDOWN_MULTIPLY, 0.5f);
    EXPECT_FLOAT_EQ(Constants::UPGRADE_BASIC_DOUBLE_DAMAGE_PERCENT, 15.0f);
    EXPECT_FLOAT_EQ(Constants::UPGRADE_CANON_MAX_DAMAGE_MULTIPLY, 3.0f);
    EXPECT_FLOAT_EQ(Constants::UPGRADE_CANON_MINI_STUN_MULTIPLY, 10.0f);
    EXPECT_FLOAT_EQ(Constants::UPGRADE_ARCHER_DOUBLE_ARROW_MULTIPLY, 10.0f);
    EXPECT_FLOAT_EQ(Constants::UPGRADE_MAGIC_CHAOS_DAMAGE_MULTIPLY, 3.0f);

    // One shared variable, not a per-use copy: a write is seen through every access.
    {
        // The extra block ends the guard's life before the last check of the test, which then
        // confirms that the old value is back.
        Restore<float> restore(Constants::UPGRADE_BASIC_DOUBLE_DAMAGE_PERCENT);
        Constants::UPGRADE_BASIC_DOUBLE_DAMAGE_PERCENT = 40.0f;
        // The reference binds to the static itself, so it shows the value written on the line
        // above.
        const float& seen = Constants::UPGRADE_BASIC_DOUBLE_DAMAGE_PERCENT;
        EXPECT_FLOAT_EQ(seen, 40.0f);
    }
    EXPECT_FLOAT_EQ(Constants::UPGRADE_BASIC_DOUBLE_DAMAGE_PERCENT, 15.0f);
}

// The comparison is by content and is sensitive to case and to trailing spaces, so each near miss
// below must count as a different tag.
TEST(Strings, TagsMatchOnlyExactly) {
    EXPECT_EQ(Strings::ENEMY, "Enemy");
    EXPECT_EQ(Strings::TOWER, "Tower");
    EXPECT_EQ(Strings::PLACE_HOLDER, "PlaceHolder");
    EXPECT_NE(Strings::ENEMY, "enemy");
    EXPECT_NE(Strings::TOWER, "Tower ");
    EXPECT_NE(Strings::PLACE_HOLDER, "Placeholder");
}

TEST(Strings, AdvertisementPlacementsAreEmptyNotMissing) {
    // A default-constructed string view has a null data pointer. Requiring a pointer here means
    // that each placement must view real storage.
    EXPECT_NE(Strings::bannerID.data(), nullptr);
    EXPECT_TRUE(Strings::bannerID.empty());
    EXPECT_NE(Strings::fullID.data(), nullptr);
    EXPECT_TRUE(Strings::fullID.empty());
}

TEST(Strings, PreferenceKeysAndMessages) {
    // Keys are checked letter by letter because a changed key would no longer find values stored
    // under the old one. The lower-case p in LastplayedDay is part of that key.
    EXPECT_EQ(Strings::UPGRADE_DATA, "UpgradeData");
    EXPECT_EQ(Strings::STAR_COUNT, "StarCount");
    EXPECT_EQ(Strings::LEVEL_STAR_DATA, "LevelStarData");
    EXPECT_EQ(Strings::LAST_PLAYED_DAY, "LastplayedDay");
    EXPECT_EQ(Strings::GEM_COUNT, "GemCount");
    EXPECT_EQ(Strings::SOUND_SETTING, "SoundSetting");

    // The spelling of the messages is pinned as it stands, so correcting a word in the header also
    // means changing the expected text here.
    EXPECT_EQ(Strings::UPGRADE_SUCESSFULS, "Upgrade Sucessfuls");
    EXPECT_EQ(Strings::NOT_ENOUGH_STAR, "Not enough star");
    EXPECT_EQ(Strings::REQUIRED_UPGRADE_PREVIOUS_ITEM_FIRST, "Required to upgrade previous item");
    EXPECT_EQ(Strings::DAILY_GEM_BONUS_MESSAGE,
              "Thank you for playing to day. We give you 50 gems.");
    EXPECT_EQ(Strings::OUT_OF_GEM, "Not enough gem to start level! Come back tomorrow.");
}

// Double spaces, trailing spaces and the typographic apostrophe (U+2019) are part of the texts.
TEST(Strings, DescriptionsKeepTheirSpacesAndApostrophesByteForByte) {
    // Adjacent literals are joined with nothing between them, so the space at the end of a piece
    // is the one that separates the words. The two spaces after the first full stop belong to the
    // text.
    EXPECT_EQ(Strings::FIRELV1_TOWER_DETAIL,
              "Small fire tower burns up armor of enemy and reduce their defense.  Reduces armor "
              "of enemy by 5");
    EXPECT_EQ(Strings::SMALL_MAGIC_TOWER_DETAIL,
              "Mages use their energy ball to attacks enemy with a big damage ");
    EXPECT_EQ(Strings::SUPER_CANON_TOWER_DETAIL,
              "Super canon tower deals a intense splash damage and gets a chance stunning enemy at "
              "a small arear. Special skill : 15% chance stunning enemy for 2s");
    // The apostrophe is given as its three UTF-8 bytes. A hex escape takes in every hex digit that
    // follows it, so a letter from a to f directly after the last byte would need a new literal;
    // the space and the s used here end the escape.
    EXPECT_EQ(Strings::SEALED_TOWER_DETAIL,
              "Brings ice and frost to enemy, causing slows their movement speed. Special skill: "
              "Increases towers\xE2\x80\x99 damage by 25% and attack speed by 25% and reduces "
              "enemy movement speed by 3");
    EXPECT_EQ(Strings::BLACK_SEALED_TOWER_DETAIL,
              "The masters of freeze, enemy that is near these tower will be slowed and hardly to "
              "move. Special skill: Increases towers\xE2\x80\x99 damage by 25% and attack speed by "
              "25% and reduces enemy movement speed by 6");
    // This text and the next end in a space, which the comparison requires.
    EXPECT_EQ(Strings::FROZEN_TOWER_DETAIL,
              "Radiating the strong light, causing pushs the shadow back and makes enemy becoming "
              "weakness. Special skill: Increases towers\xE2\x80\x99 damage by 25% and attack "
              "speed by 25%, reduces enemy\xE2\x80\x99s armor ");
    EXPECT_EQ(Strings::BIG_FROZEN_TOWER_DETAIL,
              "Summons a magical black hole, shadow will be got to the center. Enemy lost shadow "
              "and becomes weakness. Special skill: Increases towers\xE2\x80\x99 damage by 25% "
              "and attack speed by 25%, reduces enemy\xE2\x80\x99s armor ");
}

}  // namespace
