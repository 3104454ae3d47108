/*
 * Reads the enemy, tower and skill numbers through their lookup functions and gathers them in one
 * JSON tree. Each helper builds an object keyed by the kind's name, and GameData joins the three
 * with the health added per wave. No result is kept, so each call builds the tree anew.
 */
#include "game/game_data.h"

#include <string>

#include "core/constants.h"
#include "core/enums.h"
#include "enemies/enemy_kinds.h"
#include "skills/skill_upgrades.h"
#include "towers/tower_kinds.h"

namespace {

using nlohmann::json;

json Enemies() {
    json enemies = json::object();
    for (EnemyTypes kind : ALL_ENEMY_TYPES) {
        const EnemyStatistics& s = StatisticsOf(kind);
        enemies[std::string(NameOf(kind))] = {
            {"health", s.health}, {"speed", s.speed}, {"armor", s.armor}, {"reward", s.reward}};
    }
    return enemies;
}

json Towers() {
    json towers = json::object();
    // The kinds are listed by hand: a new tower kind appears in the dump only once it is added
    // here.
    for (TowerTypes kind : {TowerTypes::Normal, TowerTypes::Canon, TowerTypes::LongRange,
                            TowerTypes::Magic, TowerTypes::Soul, TowerTypes::Block}) {
        // Made an array explicitly, so a kind without upgrade stages prints [] and not null.
        json upgrades = json::array();
        for (const UpgradeStage& stage : UpgradeStagesOf(kind))
            upgrades.push_back(
                {{"level", stage.level}, {"from", stage.from}, {"price", stage.price}});
        towers[std::string(NameOf(kind))] = {{"price", BuildPrice(kind, {})},
                                             {"upgrades", upgrades}};
    }
    return towers;
}

json Skills() {
    json skills = json::object();
    for (SkillTypes kind :
         {SkillTypes::Time, SkillTypes::Frozen, SkillTypes::Mine, SkillTypes::Meteor})
        skills[std::string(NameOf(kind))] = {
            {"mana", skill_upgrades::ManaCost(static_cast<int>(kind))}};
    return skills;
}

}  // namespace

nlohmann::json GameData() {
    return {{"enemies", Enemies()},
            {"enemyHealthPerWave", Constants::AMOUNT_HEALTH_INCREASE_PER_WAVE},
            {"towers", Towers()},
            {"skills", Skills()}};
}
