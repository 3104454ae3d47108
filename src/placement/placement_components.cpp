/*
 * Ties registry names to the placement types, so that fields and operations can be reached through
 * the strings given here; the tower menu's types are registered first through their own function.
 */
#include "placement/placement_components.h"

#include "core/enum_traits.h"
#include "placement/build_button_price.h"
#include "placement/dragging_tower.h"
#include "platform/registry/type_builder.h"
#include "towers/tower_sprite_manager.h"

void RegisterPlacementComponents() {
    RegisterTowerMenuComponents();
    // CheckLoaded goes to Needs, which takes a type's load check, so it is no callable operation
    // like those above.
    platform::Register<DraggingTower>("DraggingTower")
        .Field("canBuild", &DraggingTower::canBuild)
        .Field("isDragging", &DraggingTower::isDragging)
        .Field("storeTimeScale", &DraggingTower::storeTimeScale)
        .Field("towerTypes", &DraggingTower::towerTypes)
        .Op("BuildStateManager", &DraggingTower::BuildStateManager)
        .Op("SpriteManager", &DraggingTower::SpriteManager)
        .Op("PlaceHolderDisplay", &DraggingTower::PlaceHolderDisplay)
        .Op("OnDisale", &DraggingTower::OnDisale)
        .Needs(&DraggingTower::CheckLoaded);
    platform::Register<BuildButtonPrice>("BuildButtonPrice");
}
