#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/constants.h"
#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/registry/asset_refs.h"

// The upgrade shop, and the owner of the record of bought upgrades ("UpgradeData": 24
// characters, "1" bought). The game controller makes one without an entity to fill its flags.
class UpgradeDetailHandle : public platform::Component {
public:
    static constexpr int COUNT = Constants::NUMBER_OF_UPGRADE;

    // The detail panel: child 0 the picture, 1 the name, 2 the description, 3 shown while the
    // selected upgrade is not bought, 4 holds the price label.
    platform::EntityRef upgradeDetail;
    platform::EntityRef currentStarBanner;  // a label below it shows the stars still available
    platform::EntityRef alertUpgrade;       // the shop's message dialog
    std::vector<platform::EntityRef> upgradeIconBtn;
    std::vector<platform::SpriteRef> upgradeIcon;     // not bought
    std::vector<platform::SpriteRef> upgradeIconAlt;  // bought

    UpgradeDetailHandle();

    // The shop screen: selects upgrade 0 and draws the bought buttons and the star banner.
    void Start() override;
    // At load: the detail panel has every child the shop fills.
    static bool CheckLoaded(const UpgradeDetailHandle& handle, std::string& error);
    void Click(int i);
    void BuyUpgrade();
    void ResetUpgradeNoReturn();
    void UpgradeMessage(const std::string& message);
    int CurrentUpgradeItem() const { return currentUpgradeItem; }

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
    // The stored record, made when missing; a damaged one (not 24 characters "0" or "1") is
    // reported once and replaced by the record of nothing bought, which refunds every star.
    std::string ReadRecord();
    void ShowStarRemain();
    void SetButtonPicture(int i, bool bought);

    std::array<std::string, COUNT> upgradeName;
    std::array<std::string, COUNT> upgradeDescription;
    int currentUpgradeItem = -1;
    std::array<int, COUNT> upgradeCost{};
};

void RegisterProgressComponents();
