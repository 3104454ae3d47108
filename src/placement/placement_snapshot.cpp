/*
 * Builds JSON arrays from the live world, afresh on each call. Both functions return an empty
 * array when there is no engine, so a caller can iterate the result without a null check.
 */
#include "placement/placement_snapshot.h"

#include <string>

#include "core/enum_traits.h"
#include "placement/dragging_tower.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"

using nlohmann::json;

namespace {

json Pos(const platform::Entity& e) {
    const platform::Vec3 p = e.Position();
    return json::array({p.x, p.y});
}

}  // namespace

json PlaceHoldersSnapshot() {
    json spots = json::array();
    if (!platform::HasEngine()) return spots;
    const platform::Entity* holders = platform::GetEngine().GetWorld().Find("PlaceHolders");
    if (holders == nullptr) return spots;
    for (std::size_t i = 0; i < holders->ChildCount(); ++i) {
        const platform::Entity* spot = holders->Child(i);
        // An entity waiting to be destroyed can still be in the child list. Inactive spots are
        // kept and reported with active false.
        if (spot == nullptr || spot->IsDestroyPending()) continue;
        spots.push_back({{"pos", Pos(*spot)}, {"active", spot->ActiveSelf()}});
    }
    return spots;
}

json BuildButtonsSnapshot() {
    json buttons = json::array();
    if (!platform::HasEngine()) return buttons;
    platform::GetEngine().GetWorld().EachOf<DraggingTower>([&buttons](const DraggingTower& button) {
        // Unlike the spots above, a disabled or inactive button is left out altogether.
        if (!button.IsActiveAndEnabled()) return;
        buttons.push_back({{"towerTypes", std::string(NameOf(button.towerTypes))},
                           {"pos", Pos(button.GetEntity())},
                           {"canBuild", button.canBuild}});
    });
    return buttons;
}
