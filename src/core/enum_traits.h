/*
 * Specialises EnumTraits for the game's enumerations, giving the field reader a lookup by name and
 * a membership test.
 */
#pragma once

#include "core/enums.h"
#include "platform/registry/field_reader.h"

// Lets scene and template files name the game's enumeration values ("eType": "Runner").
namespace platform {

// E##FromName joins the two names, so GameStates calls GameStatesFromName. An enumeration listed
// below therefore needs that function and a NameOf that returns empty text for values outside it.
#define SOULSPIRE_ENUM_TRAITS(E)                                                              \
    template <>                                                                               \
    struct EnumTraits<E> {                                                                    \
        static std::optional<E> FromName(std::string_view name) { return E##FromName(name); } \
        static bool IsMember(E value) { return !NameOf(value).empty(); }                      \
    };

SOULSPIRE_ENUM_TRAITS(GameStates)
SOULSPIRE_ENUM_TRAITS(EnemyStates)
SOULSPIRE_ENUM_TRAITS(EnemyTypes)
SOULSPIRE_ENUM_TRAITS(TowerTypes)
SOULSPIRE_ENUM_TRAITS(ArrowTypes)
SOULSPIRE_ENUM_TRAITS(MortarTypes)
SOULSPIRE_ENUM_TRAITS(SkillTypes)
SOULSPIRE_ENUM_TRAITS(SoundState)
SOULSPIRE_ENUM_TRAITS(TrapType)

#undef SOULSPIRE_ENUM_TRAITS

}  // namespace platform
