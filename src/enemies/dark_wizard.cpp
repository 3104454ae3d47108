/*
 * Loads fixed statistics at each enabling and answers the status setters by playing "Immune",
 * discarding the value and leaving the field as it was.
 */
#include "enemies/dark_wizard.h"

#include "core/constants.h"

using C = Constants;

void DarkWizard::OnEnable() {
    // Activate also runs the common Enemy::OnEnable, so calling that here would subscribe twice.
    Activate({NameOf(EnemyTypes::Darkwizard), C::HEATH_DARKWIZARD, C::SPEED_DARKWIZARD,
              C::ARMOR_DARKWIZARD, C::REWARD_DARKWIZARD});
}

void DarkWizard::SetStunnedTime(float /*value*/) {
    PlayOnFirstAnimator("Immune");
}
float DarkWizard::StunnedTime() {
    return stunnedTime;
}
float DarkWizard::Armor() {
    return armor;
}
void DarkWizard::SetArmor(float /*value*/) {
    PlayOnFirstAnimator("Immune");
}
void DarkWizard::SetSpeedMultiply(float /*value*/) {
    PlayOnFirstAnimator("Immune");
}
float DarkWizard::SpeedMultiply() {
    return speedMultiply;
}
