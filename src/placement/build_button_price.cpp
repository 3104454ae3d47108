#include "placement/build_button_price.h"

#include <string>

#include "core/constants.h"
#include "core/game_controller.h"
#include "placement/dragging_tower.h"
#include "platform/entity/entity.h"
#include "platform/ui/text.h"

namespace {

constexpr int BLOCK_PRICE = 3;  // a block's activation sets this cost; there is no constant for it

bool Bought(int index) {
    const GameController* controller = GameController::instance;
    return controller != nullptr && controller->UpgradedItem[static_cast<std::size_t>(index)];
}

// The purchase price each kind sets on activation.
int PriceOf(TowerTypes kind) {
    switch (kind) {
        case TowerTypes::Normal:
            return Bought(Constants::UPGRADE_BASIC_COST_INDEX)
                       ? static_cast<int>(Constants::NORMAL_TOWER_COST *
                                          Constants::UPGRADE_BASIC_COST_MULTIPLY)
                       : Constants::NORMAL_TOWER_COST;
        case TowerTypes::Canon:
            return Constants::CANON_TOWER_COST;
        case TowerTypes::LongRange:
            return Bought(Constants::UPGRADE_ARCHER_COST_INDEX)
                       ? static_cast<int>(Constants::LONG_RANGE_TOWER_COST *
                                          Constants::UPGRADE_ARCHER_COST_MULTIPLY)
                       : Constants::LONG_RANGE_TOWER_COST;
        case TowerTypes::Magic:
            return Constants::MAGIC_TOWER_COST;
        case TowerTypes::Soul:
            return Constants::SOUL_TOWER_COST;
        case TowerTypes::Block:
            return BLOCK_PRICE;
        default:
            return 0;
    }
}

const DraggingTower* ButtonAbove(const platform::Entity& entity) {
    for (const platform::Entity* e = &entity; e != nullptr; e = e->Parent()) {
        if (const auto* button = e->GetComponent<DraggingTower>()) return button;
    }
    return nullptr;
}

}  // namespace

void BuildButtonPrice::OnEnable() {
    const DraggingTower* button = ButtonAbove(GetEntity());
    auto* label = GetEntity().GetComponent<platform::Text>();
    if (button == nullptr || label == nullptr) return;
    label->text = std::to_string(PriceOf(button->towerTypes));
}
