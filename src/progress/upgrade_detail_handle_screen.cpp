// The shop screen's side of UpgradeDetailHandle: selecting, buying and resetting upgrades.
#include <string>

#include "core/constants.h"
#include "core/strings.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/load_checks.h"
#include "progress/upgrade_detail_handle.h"
#include "ui/screen_controls.h"

namespace {

// Upgrades 0, 4, 8 and so on open a group and can be bought without an earlier one.
constexpr int GROUP_SIZE = 4;
// The values are child positions in the detail panel, so they must follow the order of its
// children in the scene.
enum DetailChild : std::size_t {
    PICTURE = 0,
    NAME = 1,
    DESCRIPTION = 2,
    NOT_BOUGHT = 3,
    PRICE = 4
};

platform::Preferences& Prefs() {
    return platform::GetEngine().Prefs();
}
const std::string UPGRADE_KEY(Strings::UPGRADE_DATA);

// The result points into the list and is good only while the list is unchanged; an index outside
// it gives null, which lets callers skip a missing picture or button.
template <class T>
const T* At(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)]
                                                               : nullptr;
}

}  // namespace

bool UpgradeDetailHandle::CheckLoaded(const UpgradeDetailHandle& handle, std::string& error) {
    const platform::Entity* detail = handle.upgradeDetail.Get();
    if (!screen::NeedLabels(detail, {NAME, DESCRIPTION, PRICE}, error) ||
        platform::NeedChild(detail, NOT_BOUGHT, error) == nullptr ||
        !screen::NeedPicture(detail, PICTURE, error)) {
        return false;
    }
    // Comes last because it goes through the detail panel and its picture child, which the checks
    // before it have to find first.
    return screen::NeedPicture(detail->Child(PICTURE), 0, error);  // takes the button's emblem
}

void UpgradeDetailHandle::Start() {
    currentUpgradeItem = 0;
    // A mismatch is only reported. The shop goes on, since At turns every missing button or
    // picture into a null that is skipped.
    if (upgradeIcon.size() != static_cast<std::size_t>(COUNT) ||
        upgradeIconAlt.size() != upgradeIcon.size() ||
        upgradeIconBtn.size() != upgradeIcon.size()) {
        platform::LogWarning(
            "%s: the shop needs %d upgrade buttons and pictures of each kind "
            "(%zu, %zu, %zu)",
            GetEntity().Path().c_str(), COUNT, upgradeIconBtn.size(), upgradeIcon.size(),
            upgradeIconAlt.size());
    }
    for (int i = 0; i < static_cast<int>(upgradeIcon.size()); ++i) {
        // Only bought upgrades are redrawn; the other buttons keep the picture they came with.
        if (UpgradeCheck(i)) SetButtonPicture(i, true);
    }
    ShowStarRemain();
}

void UpgradeDetailHandle::Click(int i) {
    screen::PlaySound(Constants::BUTTON_CLICK);
    if (i < 0 || i >= COUNT) {
        platform::LogWarning("%s: there is no upgrade %d", GetEntity().Path().c_str(), i);
        return;
    }
    // Set only after the range check, so a bad number leaves the earlier selection in place for
    // BuyUpgrade.
    currentUpgradeItem = i;
    platform::Entity* detail = upgradeDetail.Get();
    const bool bought = UpgradeCheck(i);
    // BuyUpgrade ends in Click, so this is also where a button changes its picture right after the
    // purchase.
    if (bought) SetButtonPicture(i, true);
    screen::SetShown(screen::ChildOf(detail, NOT_BOUGHT), !bought);
    platform::Entity* picture = screen::ChildOf(detail, PICTURE);
    if (const platform::SpriteRef* sprite = At(bought ? upgradeIconAlt : upgradeIcon, i)) {
        screen::SetPicture(picture, *sprite);
    }
    // The button's own emblem (its child 0) goes onto the detail picture's child 0 as well.
    const platform::EntityRef* button = At(upgradeIconBtn, i);
    screen::CopyPicture(screen::ChildOf(button != nullptr ? button->Get() : nullptr, 0),
                        screen::ChildOf(picture, 0));
    screen::SetLabel(screen::ChildOf(detail, NAME), UpgradeName(i));
    screen::SetLabel(screen::ChildOf(detail, DESCRIPTION), UpgradeDescription(i));
    screen::SetLabel(screen::ChildOf(detail, PRICE), std::to_string(UpgradeCost(i)));
    ShowStarRemain();
}

void UpgradeDetailHandle::BuyUpgrade() {
    // Before any upgrade button was pressed the first upgrade is the selected one.
    const int k = currentUpgradeItem < 0 ? 0 : currentUpgradeItem;
    // A working copy: the checks below read the store again, so they see the state before this
    // purchase until the copy is written back.
    std::string record = ReadRecord();
    const int available = TotalStarGained() - AllUpgradeCost();
    const bool firstOfGroup = k % GROUP_SIZE == 0;
    // For k = 5 the remainder is 1, so upgrade 4 must be bought first; for k = 4 it is 0 and
    // upgrade 3 does not matter.
    const bool previousBought = firstOfGroup || UpgradeCheck(k - 1);
    const bool bought = UpgradeCheck(k);
    // A cost equal to the stars available is enough: 3 stars buy an upgrade that costs 3.
    if (UpgradeCost(k) <= available && previousBought && !bought) {
        screen::PlaySound(Constants::UPGRADE_SUCCESSFULL);
        record[static_cast<std::size_t>(k)] = '1';
        UpgradeMessage(std::string(Strings::UPGRADE_SUCESSFULS));
    } else if (available < UpgradeCost(k)) {
        // Tested before the missing earlier upgrade, so when both stand in the way the player is
        // told about the stars.
        UpgradeMessage(std::string(Strings::NOT_ENOUGH_STAR));
    } else if (!previousBought) {
        UpgradeMessage(std::string(Strings::REQUIRED_UPGRADE_PREVIOUS_ITEM_FIRST));
    }
    // A refusal writes the record back unchanged.
    Prefs().SetString(UPGRADE_KEY, record);
    // The flags are built from the stored text, so this has to follow the write.
    UpgradedItemEffect();
    // Redraws the button, the detail panel and the star banner from the new record, and makes k
    // the selected upgrade.
    Click(k);
}

void UpgradeDetailHandle::ResetUpgradeNoReturn() {
    screen::PlaySound(Constants::BUTTON_CLICK);
    // Written before the banner and the flags are refreshed, as both are worked out from the
    // stored record.
    Prefs().SetString(UPGRADE_KEY, std::string(static_cast<std::size_t>(COUNT), '0'));
    for (int i = 0; i < static_cast<int>(upgradeIconBtn.size()); ++i) SetButtonPicture(i, false);
    ShowStarRemain();
    UpgradedItemEffect();
}

void UpgradeDetailHandle::UpgradeMessage(const std::string& message) {
    platform::Entity* dialog = alertUpgrade.Get();
    screen::SetShown(dialog, true);
    screen::SetLabel(dialog, message);
}

void UpgradeDetailHandle::ShowStarRemain() {
    screen::SetLabel(currentStarBanner.Get(), std::to_string(StarRemain()));
}

void UpgradeDetailHandle::SetButtonPicture(int i, bool bought) {
    const platform::EntityRef* button = At(upgradeIconBtn, i);
    const platform::SpriteRef* picture = At(bought ? upgradeIconAlt : upgradeIcon, i);
    // Both must exist; with a list that is too short the button keeps its present picture.
    if (button != nullptr && picture != nullptr) screen::SetPicture(button->Get(), *picture);
}
