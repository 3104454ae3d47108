#pragma once

#include <array>
#include <string>

#include "core/constants.h"
#include "platform/entity/component.h"

// The upgrade shop, and the owner of the record of bought upgrades ("UpgradeData": 24
// characters, "1" bought). The game controller makes one without an entity to fill its flags.
class UpgradeDetailHandle : public platform::Component {
public:
    static constexpr int COUNT = Constants::NUMBER_OF_UPGRADE;

    UpgradeDetailHandle();

    // Writes the all-"0" record, refills the controller's flags and returns the record.
    std::string ResetUpgrade();
    // Upgrade j is bought; -1 counts as bought. A missing record is created first.
    bool UpgradeCheck(int j);
    // The controller's UpgradedItem becomes a new set of flags from the record.
    void UpgradedItemEffect();
    int AllUpgradeCost();
    int TotalStarGained();
    int StarRemain();
    void SaveGainStar(int i);

    const std::string& UpgradeName(int k) const { return upgradeName[static_cast<std::size_t>(k)]; }
    const std::string& UpgradeDescription(int k) const {
        return upgradeDescription[static_cast<std::size_t>(k)];
    }
    int UpgradeCost(int k) const { return upgradeCost[static_cast<std::size_t>(k)]; }

private:
    std::array<std::string, COUNT> upgradeName;
    std::array<std::string, COUNT> upgradeDescription;
    int currentUpgradeItem = -1;
    std::array<int, COUNT> upgradeCost{};
};

void RegisterProgressComponents();
