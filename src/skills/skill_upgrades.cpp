#include "skills/skill_upgrades.h"

#include "core/enums.h"
#include "core/game_controller.h"

namespace skill_upgrades {

bool Bought(int upgrade) {
    const GameController* controller = GameController::instance;
    return controller != nullptr && upgrade >= 0 && upgrade < Constants::NUMBER_OF_UPGRADE &&
           controller->UpgradedItem[static_cast<std::size_t>(upgrade)];
}

int MeteorDamage() {
    if (!Bought(Constants::UPGRADE_METEOR_DAMAGE_INDEX)) return Constants::METEOR_DAMAGE;
    return Constants::METEOR_DAMAGE + Constants::METEOR_DAMAGE / 2;
}

float TimeStopSeconds() {
    const int extra = Bought(VOID_DURATION_INDEX) ? Constants::UPGRADE_VOID_DURATION_TIME : 0;
    return static_cast<float>(Constants::TIMESKILLDURATION + extra);
}

float FreezeSeconds() {
    const int extra = Bought(FREEZE_DURATION_INDEX) ? Constants::UPGRADE_FREEZE_DURATION_TIME : 0;
    return static_cast<float>(Constants::FROZENSKILLDURATION + extra);
}

int ManaCost(int skillType) {
    const bool halved = Bought(FAST_COOLDOWN_INDEX);
    auto half = [&](int cost) {
        return halved ? static_cast<int>(static_cast<float>(cost) *
                                         Constants::UPGRADE_FAST_COOLDOWN_MULTIPLY)
                      : cost;
    };
    switch (static_cast<SkillTypes>(skillType)) {
        case SkillTypes::Time:
            return half(Constants::TIME_COST);
        case SkillTypes::Frozen:
            return half(Constants::FROZEN_COST);
        case SkillTypes::Mine:
            return Constants::MINE_COST;
        case SkillTypes::Meteor:
            return Constants::METEOR_COST;
    }
    return 0;
}

}  // namespace skill_upgrades
