/*
 * Turns text into enum values by walking a list of an enum's members and comparing the input with
 * NameOf for each. Reading and writing therefore share one set of spellings, kept in the NameOf
 * switches. The enemy and tower lists come from enums.h; the others are private to this file.
 */
#include "core/enums.h"

namespace {

// The size is written out. With too many members the code does not compile, but with too few the
// spare slots are filled with 0, a second Menu, without an error. A member missing from its list
// can still be written by name but is not found again.
constexpr std::array<GameStates, 6> ALL_GAME_STATES = {
    GameStates::Menu,    GameStates::LevelMap, GameStates::Upgrade,
    GameStates::Playing, GameStates::Pause,    GameStates::End,
};
constexpr std::array<EnemyStates, 2> ALL_ENEMY_STATES = {EnemyStates::Run, EnemyStates::Die};
constexpr std::array<ArrowTypes, 5> ALL_ARROW_TYPES = {
    ArrowTypes::Normal,     ArrowTypes::FrozenLevel1, ArrowTypes::FrozenLevel2,
    ArrowTypes::FireLevel1, ArrowTypes::FireLevel2,
};
constexpr std::array<MortarTypes, 3> ALL_MORTAR_TYPES = {
    MortarTypes::Normal, MortarTypes::StunnedLevel1, MortarTypes::StunnedLevel2};
constexpr std::array<SkillTypes, 4> ALL_SKILL_TYPES = {SkillTypes::Time, SkillTypes::Frozen,
                                                       SkillTypes::Mine, SkillTypes::Meteor};
constexpr std::array<SoundState, 4> ALL_SOUND_STATES = {SoundState::MuteAll, SoundState::SoundOn,
                                                        SoundState::MusicOn, SoundState::All};
constexpr std::array<TrapType, 3> ALL_TRAP_TYPES = {TrapType::Poison, TrapType::Fire,
                                                    TrapType::Ice};

// The element type of the array picks the NameOf overload, so one template serves all the enums.
// The search is linear, at most 30 comparisons for towers, and the first match wins.
template <class E, std::size_t N>
std::optional<E> FindByName(const std::array<E, N>& members, std::string_view name) {
    for (E member : members) {
        if (NameOf(member) == name) return member;
    }
    return std::nullopt;
}

}  // namespace

// Each enum has its own named function because a return type alone cannot select an overload.
std::optional<GameStates> GameStatesFromName(std::string_view name) {
    return FindByName(ALL_GAME_STATES, name);
}

std::optional<EnemyStates> EnemyStatesFromName(std::string_view name) {
    return FindByName(ALL_ENEMY_STATES, name);
}

std::optional<EnemyTypes> EnemyTypesFromName(std::string_view name) {
    return FindByName(ALL_ENEMY_TYPES, name);
}

std::optional<TowerTypes> TowerTypesFromName(std::string_view name) {
    return FindByName(ALL_TOWER_TYPES, name);
}

std::optional<ArrowTypes> ArrowTypesFromName(std::string_view name) {
    return FindByName(ALL_ARROW_TYPES, name);
}

std::optional<MortarTypes> MortarTypesFromName(std::string_view name) {
    return FindByName(ALL_MORTAR_TYPES, name);
}

std::optional<SkillTypes> SkillTypesFromName(std::string_view name) {
    return FindByName(ALL_SKILL_TYPES, name);
}

std::optional<SoundState> SoundStateFromName(std::string_view name) {
    return FindByName(ALL_SOUND_STATES, name);
}

std::optional<TrapType> TrapTypeFromName(std::string_view name) {
    return FindByName(ALL_TRAP_TYPES, name);
}
