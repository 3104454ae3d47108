#pragma once

#include <string>
#include <vector>

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/registry/asset_refs.h"

// The enemy encyclopaedia: one page per enemy kind, chosen by its EnemyTypes value.
class EnemyInfoHandle : public platform::Component {
public:
    // Children: 0 holds the name label, 1 health, 2 armour, 3 speed, 4 skill, 5 the picture of
    // the kind.
    platform::EntityRef enemyInfoDialog;
    std::vector<platform::SpriteRef> pagePictures;  // by page number

    // Plays the click sound and shows page i; a number with no page changes nothing more.
    void Click(int i);
    // At load: the dialog has every child a page fills.
    static bool CheckLoaded(const EnemyInfoHandle& handle, std::string& error);
    // A kind without a skill: the skill label is hidden.
    void DisplayEnemyInfo(const std::string& name, float health, float armor, float speed);
    void DisplayEnemyInfo(const std::string& name, float health, float armor, float speed,
                          const std::string& skill);

private:
    void FillStatistics(const std::string& name, float health, float armor, float speed);
};
