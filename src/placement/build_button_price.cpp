/*
 * Fills a price label each time it is enabled: it climbs from the label to the build button, takes
 * the button's tower kind and asks BuildPrice for the cost with the upgrades bought so far.
 */
#include "placement/build_button_price.h"

#include <span>
#include <string>

#include "core/game_controller.h"
#include "placement/dragging_tower.h"
#include "platform/entity/entity.h"
#include "platform/ui/text.h"
#include "towers/tower_kinds.h"

namespace {

// Starts at the entity itself and returns the nearest button, or null once the root is passed.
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
    const GameController* controller = GameController::instance;
    // Without a controller the span is empty and the label shows the price with no upgrades
    // bought, as in GameData.
    const std::span<const bool> bought = controller != nullptr
                                             ? std::span<const bool>(controller->UpgradedItem)
                                             : std::span<const bool>();
    label->text = std::to_string(BuildPrice(button->towerTypes, bought));
}
