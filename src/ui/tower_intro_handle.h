#pragma once

#include <string>
#include <vector>

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/registry/asset_refs.h"

// The tower encyclopaedia: one page per tower form, chosen by its TowerTypes value.
class TowerIntroHandle : public platform::Component {
public:
    // Children: 0 holds the name label, 1 price, 2 damage, 3 speed, 4 range, 5 detail, 6 the
    // picture of the tower form.
    platform::EntityRef towerInfoDialog;
    std::vector<platform::SpriteRef> pagePictures;  // by page number

    // Plays the click sound and shows page i; a number with no page changes nothing more.
    void Click(int i);
    // At load: the dialog has every child a page fills.
    static bool CheckLoaded(const TowerIntroHandle& handle, std::string& error);
    void DisplayTowerInfo(const std::string& name, int price, float damage,
                          const std::string& range, const std::string& speed,
                          const std::string& detail);
};
