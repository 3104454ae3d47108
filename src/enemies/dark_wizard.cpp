/*
 * Each setter drops its value and plays a state instead, leaving armor, speedMultiply and
 * stunnedTime as they were, so the getters report figures the attempted effect never touched.
 */
#include "enemies/dark_wizard.h"

#include "enemies/enemy_kinds.h"

void DarkWizard::OnEnable() {
    Activate(StatisticsOf(EnemyTypes::Darkwizard));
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
