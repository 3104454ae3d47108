/*
 * Fills the tower encyclopaedia's dialog from a fixed table when a tower's button is clicked. The
 * button's number is a TowerTypes value: it selects both the table row with the texts and the
 * entry of pagePictures with the picture. Click finds the row, DisplayTowerInfo writes the labels,
 * and the picture is set last. The dialog's children are addressed by position, and CheckLoaded
 * tests those same positions.
 */
#include "ui/tower_intro_handle.h"

#include <string_view>

#include "core/constants.h"
#include "core/enums.h"
#include "core/strings.h"
#include "ui/screen_controls.h"

namespace {

// One page's content. Range and speed are words shown as they are, while price and damage are
// numbers turned into text on display.
struct TowerPage {
    TowerTypes type;
    const char* name;
    int price;
    float damage;
    const char* range;
    const char* speed;
    std::string_view detail;
};

// The sealed and frozen soul towers' pages carry fuller texts than their Strings constants.
constexpr std::string_view SEALED_DETAIL =
    "Brings ice and frost to enemy, causing slows their movement speed. Special skill: Increases "
    "towers\u2019 "
    "damage by 25% and attack speed by 25% and reduces enemy movement speed by 30%";
// Neighbouring literals are joined with nothing between them, so each piece that ends inside the
// text carries its own trailing space. SetLabel also needs those spaces, as it breaks lines only
// there.
constexpr std::string_view BLACK_SEALED_DETAIL =
    "The masters of freeze, enemy that is near these tower will be slowed and hardly to move. "
    "Special skill: "
    "Increases towers\u2019 damage by 25% and attack speed by 25% and reduces enemy movement speed "
    "by 60%";
constexpr std::string_view FROZEN_DETAIL =
    "Radiating the strong light, causing pushs the shadow back and makes enemy becoming weakness. "
    "Special "
    "skill: Increases towers\u2019 damage by 25% and attack speed by 25%, reduces enemy\u2019s "
    "armor by 4";
constexpr std::string_view BIG_FROZEN_DETAIL =
    "Summons a magical black hole, shadow will be got to the center. Enemy lost shadow and becomes "
    "weakness. "
    "Special skill: Increases towers\u2019 damage by 25% and attack speed by 25%, reduces "
    "enemy\u2019s armor by 8";

using S = Strings;
using T = TowerTypes;
constexpr TowerPage PAGES[] = {
    {T::Normal, "Small Tower", 15, 30.0f, "Short", "Very Slow", S::NORMAL_TOWER_DETAIL},
    {T::Canon, "Small Canon Tower", 50, 40.0f, "Short", "Very Slow", S::CANON_TOWER_DETAIL},
    {T::LongRange, "Small Archer Tower", 45, 60.0f, "Long", "Fast", S::SMALL_ARCHER_TOWER_DETAIL},
    {T::Magic, "Small Magic Tower", 35, 35.0f, "Short", "Averange", S::SMALL_MAGIC_TOWER_DETAIL},
    {T::Soul, "Soul Tower", 60, 0.0f, "Short", "Averange", S::SOUL_TOWER_DETAIL},
    {T::NormalIceLv1, "Small Ice Tower", 15, 30.0f, "Short", "Slow", S::FROZENLV1_TOWER_DETAIL},
    {T::NormalIceLv2, "Big Ice Tower", 20, 30.0f, "Short", "Averange", S::FROZENLV2_TOWER_DETAIL},
    {T::NormalFireLv1, "Small Fire Tower", 15, 45.0f, "Short", "Slow", S::FIRELV1_TOWER_DETAIL},
    {T::NormalFireLv2, "Big Fire Tower", 20, 60.0f, "Short", "Averange", S::FIRELV2_TOWER_DETAIL},
    {T::CanonLv2, "Big Canon Tower", 50, 80.0f, "Short", "Very Slow", S::CANONLV2_TOWER_DETAIL},
    {T::CanonGoldLv1, "Golden Canon Tower", 95, 100.0f, "Short", "Very Slow",
     S::GOLDEN_CANON_TOWER_DETAIL},
    {T::CanonGoldLv2, "Super Canon Tower", 100, 120.0f, "Short", "Slow",
     S::SUPER_CANON_TOWER_DETAIL},
    {T::CanonBloodLv1, "Bloody Canon Tower", 95, 100.0f, "Short", "Slow",
     S::BLOODY_CANON_TOWER_DETAIL},
    {T::CanonBloodLv2, "Fury Canon Tower", 100, 120.0f, "Short", "Slow",
     S::FURY_CANON_TOWER_DETAIL},
    {T::LongRangeLv2, "Big Archer Tower", 45, 69.99f, "Long", "Very Fast",
     S::BIG_ARCHER_TOWER_DETAIL},
    {T::LongRangeMarkLv1, "Markman Tower", 75, 90.0f, "Long", "Very Fast", S::MARKMEN_TOWER_DETAIL},
    {T::LongRangeMarkLv2, "God Tower", 125, 99.99f, "Long", "Very Fast", S::GOD_TOWER_DETAIL},
    {T::LongRangeSuperLv1, "Super Archer Tower", 75, 90.0f, "Long", "Very Fast",
     S::SUPER_ARCHER_TOWER_DETAIL},
    {T::LongRangeSuperLv2, "War Tower", 125, 99.99f, "Long", "Very Fast",
     S::WAR_ARCHER_TOWER_DETAIL},
    {T::MagicLv2, "Big Magic Tower", 35, 46.55f, "Averange", "Fast", S::BIG_MAGIC_TOWER_DETAIL},
    {T::MagicMysteriousLv1, "Mysterious Tower", 100, 61.25f, "Very Long", "Fast",
     S::MYSTERIOUS_TOWER_DETAIL},
    {T::MagicMysteriousLv2, "Retributive Tower", 125, 61.25f, "Very Long", "Fast",
     S::RETRIBUTIVE_TOWER_DETAIL},
    {T::MagicStormLv1, "Stormy Tower", 100, 52.5f, "Averange", "Fast", S::STORMY_DETAIL},
    {T::MagicStormLv2, "War God Tower", 125, 52.5f, "Averange", "Fast", S::WAR_GOD_TOWER_DETAIL},
    {T::SoulLv2, "Dark Soul Tower", 60, 0.0f, "Averange", "Averange", S::DARK_SOUL_TOWER_DETAIL},
    {T::SoulSealLv1, "Sealed Tower", 90, 0.0f, "Averange", "Fast", SEALED_DETAIL},
    {T::SoulSealLv2, "Black Sealed Tower", 160, 0.0f, "Averange", "Fast", BLACK_SEALED_DETAIL},
    {T::SoulFrozenLv1, "Frozen Tower", 90, 0.0f, "Averange", "Fast", FROZEN_DETAIL},
    {T::SoulFrozenLv2, "Big Frozen Tower", 160, 0.0f, "Averange", "Fast", BIG_FROZEN_DETAIL},
};

// Compares the number with each row's enum value, not with the row's position. A number without a
// row gives null.
const TowerPage* FindPage(int i) {
    for (const TowerPage& page : PAGES) {
        if (static_cast<int>(page.type) == i) return &page;
    }
    return nullptr;
}

// Positions of the dialog's children, which must follow the scene's order. Speed comes before
// range here, although DisplayTowerInfo takes range first. The enum is unscoped, so its values
// convert to the std::size_t index that ChildOf expects.
enum DialogChild : std::size_t {
    NAME = 0,
    PRICE = 1,
    DAMAGE = 2,
    SPEED = 3,
    RANGE = 4,
    DETAIL = 5,
    PICTURE = 6
};

}  // namespace

bool TowerIntroHandle::CheckLoaded(const TowerIntroHandle& handle, std::string& error) {
    const platform::Entity* dialog = handle.towerInfoDialog.Get();
    // The labels are checked first; && skips the picture check if one is missing, so error keeps
    // the first problem found.
    return screen::NeedLabels(dialog, {NAME, PRICE, DAMAGE, SPEED, RANGE, DETAIL}, error) &&
           screen::NeedPicture(dialog, PICTURE, error);
}

// The click is heard even for a number without a page; the dialog then keeps what it showed
// before.
void TowerIntroHandle::Click(int i) {
    screen::PlaySound(Constants::BUTTON_CLICK);
    const TowerPage* page = FindPage(i);
    if (page == nullptr) return;
    DisplayTowerInfo(page->name, page->price, page->damage, page->range, page->speed,
                     std::string(page->detail));
    // Here i indexes the picture list directly, so entry i must belong to the tower type with
    // value i, whatever its row in PAGES. Past the end of the list, or at an entry without a name,
    // the picture's entity is hidden while the texts stay.
    screen::ShowPicture(screen::ChildOf(towerInfoDialog.Get(), PICTURE),
                        screen::PagePicture(pagePictures, i));
}

// Writes the six labels and leaves the picture to Click. Missing children are skipped, since
// ChildOf and SetLabel both accept null.
void TowerIntroHandle::DisplayTowerInfo(const std::string& name, int price, float damage,
                                        const std::string& range, const std::string& speed,
                                        const std::string& detail) {
    platform::Entity* dialog = towerInfoDialog.Get();
    screen::SetLabel(screen::ChildOf(dialog, NAME), name);
    screen::SetLabel(screen::ChildOf(dialog, PRICE), "Price: " + std::to_string(price));
    screen::SetLabel(screen::ChildOf(dialog, DAMAGE), "Damage: " + screen::NumberText(damage));
    screen::SetLabel(screen::ChildOf(dialog, RANGE), "Range: " + range);
    screen::SetLabel(screen::ChildOf(dialog, SPEED), "Speed: " + speed);
    platform::Entity* detailLabel = screen::ChildOf(dialog, DETAIL);
    // Switched on for every page, in case the label was hidden before.
    screen::SetShown(detailLabel, true);
    // The longest text of the page, which SetLabel wraps unless the label shrinks to fit. At font
    // size 20 a letter is taken as 12.4 wide, so a label 320 wide gets lines of at most 25
    // letters.
    screen::SetLabel(detailLabel, detail);
}
