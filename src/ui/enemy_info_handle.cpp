/*
 * Fills the enemy dialog from a fixed table of pages. Click finds the row for the requested type
 * and picks the DisplayEnemyInfo overload by whether that row has a skill; both overloads leave
 * the four common labels to FillStatistics, and Click then sets the picture. The dialog's parts
 * are reached by child index, which is why CheckLoaded tests for them at load.
 */
#include "ui/enemy_info_handle.h"

#include "core/constants.h"
#include "core/enums.h"
#include "ui/screen_controls.h"

namespace {

struct EnemyPage {
    EnemyTypes type;
    const char* name;
    float health;
    float armor;
    float speed;
    const char* skill;  // nullptr: the kind has no skill
};

using C = Constants;
using E = EnemyTypes;
constexpr const char* EXPLODE = "Explode upon dead";
// The figures come from Constants, so a changed constant shows on its page without an edit here,
// while names and skills are plain text. Click searches by type, so the order of the rows does not
// matter.
constexpr EnemyPage PAGES[] = {
    {E::Runner, "Runner", C::HEATH_RUNNER, C::ARMOR_RUNNER, C::SPEED_RUNNER, nullptr},
    {E::DarkWarrior, "DarkWarrior", C::HEATH_DARKWARRIOR, C::ARMOR_DARKWARRIOR,
     C::SPEED_DARKWARRIOR, nullptr},
    {E::Butcher, "Butcher", C::HEATH_BUTCHER, C::ARMOR_BUTCHER, C::SPEED_BUTCHER, nullptr},
    {E::Ghost, "Ghost", C::HEATH_GHOST, C::ARMOR_GHOST, C::SPEED_GHOST,
     "Invisible 3 seconds after being attacked"},
    {E::Hellguarder, "Hellguarder", C::HEATH_HELLGUARDER, C::ARMOR_HELLGUARDER,
     C::SPEED_HELLGUARDER, EXPLODE},
    {E::Darkwizard, "DarkWizard", C::HEATH_DARKWIZARD, C::ARMOR_DARKWIZARD, C::SPEED_DARKWIZARD,
     "Immune every types of spell"},
    {E::Necromancer, "Necromancer", C::HEATH_NECROMANCER, C::ARMOR_NECROMANCER,
     C::SPEED_NECROMANCER, "Has a second chance to revive"},
    {E::UndeadWorm, "UndeadWorm", C::HEATH_UNDEADWORM, C::ARMOR_UNDEADWORM, C::SPEED_UNDEADWORM,
     nullptr},
    {E::Carrier, "Carrier", C::HEATH_CARRIER, C::ARMOR_CARRIER, C::SPEED_CARRIER,
     "Spawn another flying friends every 3 seconds"},
    {E::Tyrantdragon, "Tyrantdragon", C::HEATH_TYRANTDRAGON, C::ARMOR_TYRANTDRAGON,
     C::SPEED_TYRANTDRAGON, EXPLODE},
    {E::Nightmareshipper, "Nightmareshipper", C::HEATH_NIGHTMARESHIPPER, C::ARMOR_NIGHTMARESHIPPER,
     C::SPEED_NIGHTMARESHIPPER, "Can dodge an attack"},
    {E::Immortaldevil, "Immortaldevil", C::HEATH_IMMORTALDEVIL, C::ARMOR_IMMORTALDEVIL,
     C::SPEED_IMMORTALDEVIL, "Spawns Undead Worm"},
};

// Positions among the dialog's children: reordering them in the scene means changing these values
// too. The enum is unscoped so that its values pass as indices without a cast.
enum DialogChild : std::size_t {
    NAME = 0,
    HEALTH = 1,
    ARMOR = 2,
    SPEED = 3,
    SKILL = 4,
    PICTURE = 5
};

}  // namespace

bool EnemyInfoHandle::CheckLoaded(const EnemyInfoHandle& handle, std::string& error) {
    const platform::Entity* dialog = handle.enemyInfoDialog.Get();
    // The picture is checked only once the labels have passed, so a failure among the labels is
    // reported first.
    return screen::NeedLabels(dialog, {NAME, HEALTH, ARMOR, SPEED, SKILL}, error) &&
           screen::NeedPicture(dialog, PICTURE, error);
}

void EnemyInfoHandle::Click(int i) {
    screen::PlaySound(Constants::BUTTON_CLICK);
    for (const EnemyPage& page : PAGES) {
        // The enum is turned into a number, not i into an enum, so a number that matches no row
        // simply runs off the end of the loop.
        if (static_cast<int>(page.type) != i) continue;
        if (page.skill == nullptr) {
            DisplayEnemyInfo(page.name, page.health, page.armor, page.speed);
        } else {
            DisplayEnemyInfo(page.name, page.health, page.armor, page.speed, page.skill);
        }
        // The picture is chosen with i, the enum's value, and not with the row's position in
        // PAGES.
        screen::ShowPicture(screen::ChildOf(enemyInfoDialog.Get(), PICTURE),
                            screen::PagePicture(pagePictures, i));
        return;
    }
}

void EnemyInfoHandle::DisplayEnemyInfo(const std::string& name, float health, float armor,
                                       float speed) {
    FillStatistics(name, health, armor, speed);
    // The same dialog serves all pages, so without this the Runner page opened after Ghost would
    // still show Ghost's skill.
    screen::SetShown(screen::ChildOf(enemyInfoDialog.Get(), SKILL), false);
}

void EnemyInfoHandle::DisplayEnemyInfo(const std::string& name, float health, float armor,
                                       float speed, const std::string& skill) {
    FillStatistics(name, health, armor, speed);
    platform::Entity* label = screen::ChildOf(enemyInfoDialog.Get(), SKILL);
    // An earlier page without a skill may have left this label hidden.
    screen::SetShown(label, true);
    screen::SetLabel(label, skill);
}

void EnemyInfoHandle::FillStatistics(const std::string& name, float health, float armor,
                                     float speed) {
    platform::Entity* dialog = enemyInfoDialog.Get();
    screen::SetLabel(screen::ChildOf(dialog, NAME), name);
    screen::SetLabel(screen::ChildOf(dialog, HEALTH), "Health: " + screen::NumberText(health));
    screen::SetLabel(screen::ChildOf(dialog, ARMOR), "Armor: " + screen::NumberText(armor));
    screen::SetLabel(screen::ChildOf(dialog, SPEED), "Speed: " + screen::NumberText(speed));
}
