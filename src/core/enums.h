/*
 * Defines the game's enum codes together with their conversion to and from text. NameOf turns a
 * value into its name, and the FromName functions search the member lists for the value whose
 * NameOf text equals the input. A new member therefore needs three edits: the enum, its NameOf
 * switch and its list, which for enemies and towers is in this header. Renaming a string in NameOf
 * also changes which names data files may use.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The game's enumerations. Their numbers are fixed: some are stored (the sound setting) and some
// are compared as plain numbers elsewhere (game states 3 and 4, tower type 99).

enum class GameStates : std::int32_t {
    Menu = 0,
    LevelMap = 1,
    Upgrade = 2,
    Playing = 3,
    Pause = 4,
    End = 5
};

enum class EnemyStates : std::int32_t { Run = 0, Die = 1 };

// The Yvern has statistics in Constants but no member here, so no wave can name it.
enum class EnemyTypes : std::int32_t {
    // Codes run from 0 to 14 without gaps and in the same order as ALL_ENEMY_TYPES, so a code is
    // also a position in that array: Ghost is 3 and ALL_ENEMY_TYPES[3] is Ghost. Adding a kind at
    // the end keeps this true; inserting one renumbers the rest.
    Runner = 0,
    DarkWarrior = 1,
    Butcher = 2,
    Ghost = 3,
    Hellguarder = 4,
    Darkwizard = 5,
    Necromancer = 6,
    UndeadWorm = 7,
    Shadow = 8,
    Glutondragon = 9,
    Wyvern = 10,
    Carrier = 11,
    Tyrantdragon = 12,
    Nightmareshipper = 13,
    Immortaldevil = 14,
};

// Families have codes 0 to 4; family f's second level is 10*f and its branches 10*f+1 to 10*f+4.
// The basic arrow tower has no second level, so its branches take 5 to 8. Not contiguous.
enum class TowerTypes : std::int32_t {
    // Lies outside the family scheme: 99 / 10 gives 9, which is no family, so code that derives a
    // family must test for Block first. It is first in ALL_TOWER_TYPES despite its high code, so a
    // position there is not a code: position 6 holds Canon, whose code is 1.
    Block = 99,
    // Being 0, this is what a value-initialised TowerTypes holds, so an unset type looks like a
    // basic tower and not like Block.
    Normal = 0,
    // To find the family of a code other than Block, take codes 0 to 4 as they are, map 5 to 8 to
    // 0, and divide the rest by 10. Division alone fails for base codes: 3 / 10 is 0, which would
    // make Magic a basic tower.
    NormalIceLv1 = 5,
    NormalIceLv2 = 6,
    NormalFireLv1 = 7,
    NormalFireLv2 = 8,
    // Family 1 as an example: the second level is 10 * 1 = 10, the first branch is 11 and 12, and
    // the second branch is 13 and 14.
    Canon = 1,
    CanonLv2 = 10,
    CanonGoldLv1 = 11,
    CanonGoldLv2 = 12,
    CanonBloodLv1 = 13,
    CanonBloodLv2 = 14,
    // These codes are not the level numbers that Constants uses in names such as
    // LONG_RANGE_TOWER_COST_LEVEL20. There 20 is the third stage of a tower, while here 20 is its
    // second level, so the two must not be mixed or cast into each other.
    LongRange = 2,
    LongRangeLv2 = 20,
    LongRangeMarkLv1 = 21,
    LongRangeMarkLv2 = 22,
    LongRangeSuperLv1 = 23,
    LongRangeSuperLv2 = 24,
    Magic = 3,
    MagicLv2 = 30,
    MagicMysteriousLv1 = 31,
    MagicMysteriousLv2 = 32,
    MagicStormLv1 = 33,
    MagicStormLv2 = 34,
    // The highest family, ending at 44. An array indexed by code would need 100 slots because of
    // Block, most of them empty.
    Soul = 4,
    SoulLv2 = 40,
    SoulSealLv1 = 41,
    SoulSealLv2 = 42,
    SoulFrozenLv1 = 43,
    SoulFrozenLv2 = 44,
};

// Packed from 0 to 4. The frozen and fire level numbers in Constants are 10, 100, 11 and 110, so
// going from a level number to an arrow type takes a mapping and not a cast.
enum class ArrowTypes : std::int32_t {
    Normal = 0,
    FrozenLevel1 = 1,
    FrozenLevel2 = 2,
    FireLevel1 = 3,
    FireLevel2 = 4,
};

enum class MortarTypes : std::int32_t { Normal = 0, StunnedLevel1 = 1, StunnedLevel2 = 2 };

// Time, Frozen, Mine, Meteor is also the order of the mana costs in Constants.
enum class SkillTypes : std::int32_t { Time = 0, Frozen = 1, Mine = 2, Meteor = 3 };

// MusicOn (2) is a valid value that the game never stores itself.
enum class SoundState : std::int32_t { MuteAll = 0, SoundOn = 1, MusicOn = 2, All = 3 };

enum class TrapType : std::int32_t { Poison = 0, Fire = 1, Ice = 2 };

// As an inline constexpr variable the list is one object shared by every file that includes this
// header, and it can be used at compile time, for example for its size.
inline constexpr std::array<EnemyTypes, 15> ALL_ENEMY_TYPES = {
    EnemyTypes::Runner,       EnemyTypes::DarkWarrior,      EnemyTypes::Butcher,
    EnemyTypes::Ghost,        EnemyTypes::Hellguarder,      EnemyTypes::Darkwizard,
    EnemyTypes::Necromancer,  EnemyTypes::UndeadWorm,       EnemyTypes::Shadow,
    EnemyTypes::Glutondragon, EnemyTypes::Wyvern,           EnemyTypes::Carrier,
    EnemyTypes::Tyrantdragon, EnemyTypes::Nightmareshipper, EnemyTypes::Immortaldevil,
};

// In declaration order: Block first, then each family from its base to its last branch stage.
inline constexpr std::array<TowerTypes, 30> ALL_TOWER_TYPES = {
    TowerTypes::Block,
    TowerTypes::Normal,
    TowerTypes::NormalIceLv1,
    TowerTypes::NormalIceLv2,
    TowerTypes::NormalFireLv1,
    TowerTypes::NormalFireLv2,
    TowerTypes::Canon,
    TowerTypes::CanonLv2,
    TowerTypes::CanonGoldLv1,
    TowerTypes::CanonGoldLv2,
    TowerTypes::CanonBloodLv1,
    TowerTypes::CanonBloodLv2,
    TowerTypes::LongRange,
    TowerTypes::LongRangeLv2,
    TowerTypes::LongRangeMarkLv1,
    TowerTypes::LongRangeMarkLv2,
    TowerTypes::LongRangeSuperLv1,
    TowerTypes::LongRangeSuperLv2,
    TowerTypes::Magic,
    TowerTypes::MagicLv2,
    TowerTypes::MagicMysteriousLv1,
    TowerTypes::MagicMysteriousLv2,
    TowerTypes::MagicStormLv1,
    TowerTypes::MagicStormLv2,
    TowerTypes::Soul,
    TowerTypes::SoulLv2,
    TowerTypes::SoulSealLv1,
    TowerTypes::SoulSealLv2,
    TowerTypes::SoulFrozenLv1,
    TowerTypes::SoulFrozenLv2,
};

// Member names as text, for writing enum values by name; a value that names no member gives "".
constexpr std::string_view NameOf(GameStates v) {
    // The switch has no default, which lets a compiler warn when a new member has no case. The
    // views point at string literals, so they stay valid for the whole run and may be kept.
    switch (v) {
        case GameStates::Menu:
            return "Menu";
        case GameStates::LevelMap:
            return "LevelMap";
        case GameStates::Upgrade:
            return "Upgrade";
        case GameStates::Playing:
            return "Playing";
        case GameStates::Pause:
            return "Pause";
        case GameStates::End:
            return "End";
    }
    // Reached by a number cast to the enum without a member behind it, such as 6. The view has
    // length 0 and a null data pointer, so use its size and do not hand data() to a function that
    // expects a C string.
    return {};
}

constexpr std::string_view NameOf(EnemyStates v) {
    switch (v) {
        case EnemyStates::Run:
            return "Run";
        case EnemyStates::Die:
            return "Die";
    }
    return {};
}

constexpr std::string_view NameOf(EnemyTypes v) {
    switch (v) {
        case EnemyTypes::Runner:
            return "Runner";
        case EnemyTypes::DarkWarrior:
            return "DarkWarrior";
        case EnemyTypes::Butcher:
            return "Butcher";
        case EnemyTypes::Ghost:
            return "Ghost";
        case EnemyTypes::Hellguarder:
            return "Hellguarder";
        case EnemyTypes::Darkwizard:
            return "Darkwizard";
        case EnemyTypes::Necromancer:
            return "Necromancer";
        case EnemyTypes::UndeadWorm:
            return "UndeadWorm";
        case EnemyTypes::Shadow:
            return "Shadow";
        case EnemyTypes::Glutondragon:
            return "Glutondragon";
        case EnemyTypes::Wyvern:
            return "Wyvern";
        case EnemyTypes::Carrier:
            return "Carrier";
        case EnemyTypes::Tyrantdragon:
            return "Tyrantdragon";
        case EnemyTypes::Nightmareshipper:
            return "Nightmareshipper";
        case EnemyTypes::Immortaldevil:
            return "Immortaldevil";
    }
    return {};
}

// The text is the member name itself and not the code, so saved names survive a renumbering but
// not a renaming.
constexpr std::string_view NameOf(TowerTypes v) {
    switch (v) {
        case TowerTypes::Block:
            return "Block";
        case TowerTypes::Normal:
            return "Normal";
        case TowerTypes::NormalIceLv1:
            return "NormalIceLv1";
        case TowerTypes::NormalIceLv2:
            return "NormalIceLv2";
        case TowerTypes::NormalFireLv1:
            return "NormalFireLv1";
        case TowerTypes::NormalFireLv2:
            return "NormalFireLv2";
        case TowerTypes::Canon:
            return "Canon";
        case TowerTypes::CanonLv2:
            return "CanonLv2";
        case TowerTypes::CanonGoldLv1:
            return "CanonGoldLv1";
        case TowerTypes::CanonGoldLv2:
            return "CanonGoldLv2";
        case TowerTypes::CanonBloodLv1:
            return "CanonBloodLv1";
        case TowerTypes::CanonBloodLv2:
            return "CanonBloodLv2";
        case TowerTypes::LongRange:
            return "LongRange";
        case TowerTypes::LongRangeLv2:
            return "LongRangeLv2";
        case TowerTypes::LongRangeMarkLv1:
            return "LongRangeMarkLv1";
        case TowerTypes::LongRangeMarkLv2:
            return "LongRangeMarkLv2";
        case TowerTypes::LongRangeSuperLv1:
            return "LongRangeSuperLv1";
        case TowerTypes::LongRangeSuperLv2:
            return "LongRangeSuperLv2";
        case TowerTypes::Magic:
            return "Magic";
        case TowerTypes::MagicLv2:
            return "MagicLv2";
        case TowerTypes::MagicMysteriousLv1:
            return "MagicMysteriousLv1";
        case TowerTypes::MagicMysteriousLv2:
            return "MagicMysteriousLv2";
        case TowerTypes::MagicStormLv1:
            return "MagicStormLv1";
        case TowerTypes::MagicStormLv2:
            return "MagicStormLv2";
        case TowerTypes::Soul:
            return "Soul";
        case TowerTypes::SoulLv2:
            return "SoulLv2";
        case TowerTypes::SoulSealLv1:
            return "SoulSealLv1";
        case TowerTypes::SoulSealLv2:
            return "SoulSealLv2";
        case TowerTypes::SoulFrozenLv1:
            return "SoulFrozenLv1";
        case TowerTypes::SoulFrozenLv2:
            return "SoulFrozenLv2";
    }
    return {};
}

// "Normal" is also a name in TowerTypes and MortarTypes, so the text alone does not tell which
// enum it belongs to; the reader has to know the type first.
constexpr std::string_view NameOf(ArrowTypes v) {
    switch (v) {
        case ArrowTypes::Normal:
            return "Normal";
        case ArrowTypes::FrozenLevel1:
            return "FrozenLevel1";
        case ArrowTypes::FrozenLevel2:
            return "FrozenLevel2";
        case ArrowTypes::FireLevel1:
            return "FireLevel1";
        case ArrowTypes::FireLevel2:
            return "FireLevel2";
    }
    return {};
}

constexpr std::string_view NameOf(MortarTypes v) {
    switch (v) {
        case MortarTypes::Normal:
            return "Normal";
        case MortarTypes::StunnedLevel1:
            return "StunnedLevel1";
        case MortarTypes::StunnedLevel2:
            return "StunnedLevel2";
    }
    return {};
}

constexpr std::string_view NameOf(SkillTypes v) {
    switch (v) {
        case SkillTypes::Time:
            return "Time";
        case SkillTypes::Frozen:
            return "Frozen";
        case SkillTypes::Mine:
            return "Mine";
        case SkillTypes::Meteor:
            return "Meteor";
    }
    return {};
}

// The codes combine like two bits: SoundOn is 1, MusicOn is 2, and All is 1 | 2 = 3. An enum class
// has no bit operators, so testing one part takes a cast to an integer.
constexpr std::string_view NameOf(SoundState v) {
    switch (v) {
        case SoundState::MuteAll:
            return "MuteAll";
        case SoundState::SoundOn:
            return "SoundOn";
        case SoundState::MusicOn:
            return "MusicOn";
        case SoundState::All:
            return "All";
    }
    return {};
}

constexpr std::string_view NameOf(TrapType v) {
    switch (v) {
        case TrapType::Poison:
            return "Poison";
        case TrapType::Fire:
            return "Fire";
        case TrapType::Ice:
            return "Ice";
    }
    return {};
}

// The member with exactly this name (case-sensitive), or nothing.
std::optional<GameStates> GameStatesFromName(std::string_view name);
std::optional<EnemyStates> EnemyStatesFromName(std::string_view name);
std::optional<EnemyTypes> EnemyTypesFromName(std::string_view name);
// For example, "CanonLv2" gives the member with code 10, while "canonlv2", "10" and an empty name
// give nothing. Callers have to check the optional before using it.
std::optional<TowerTypes> TowerTypesFromName(std::string_view name);
std::optional<ArrowTypes> ArrowTypesFromName(std::string_view name);
std::optional<MortarTypes> MortarTypesFromName(std::string_view name);
std::optional<SkillTypes> SkillTypesFromName(std::string_view name);
// Accepts all four names, "MusicOn" included, so a caller has to be ready for that value.
std::optional<SoundState> SoundStateFromName(std::string_view name);
std::optional<TrapType> TrapTypeFromName(std::string_view name);
