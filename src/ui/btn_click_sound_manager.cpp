/*
 * Plays the click sound and, on a button marked SkillBook, toggles the book between its opening
 * and closing animations. The isOpen flag decides which comes next, and it flips even when there
 * is no animator.
 */
#include "ui/btn_click_sound_manager.h"

#include "core/constants.h"
#include "platform/animation/animator.h"
#include "platform/entity/entity.h"
#include "ui/screen_controls.h"

void BtnClickSoundManager::SoundOnClick() {
    screen::PlaySound(Constants::BUTTON_CLICK);
    if (!SkillBook) return;
    auto* animator = GetEntity().GetComponent<platform::Animator>();
    if (!isOpen) {
        isOpen = true;
        if (animator != nullptr) animator->Play("SkillBook");
    } else {
        if (animator != nullptr) animator->Play("SkillBookClose");
        isOpen = false;
    }
}

void BtnClickSoundManager::SkillBookClosed() {
    isOpen = false;
}

void BtnClickSoundManager::SkillBookClosed(platform::Entity& skillButton) {
    // The search starts at the button itself and climbs, passing over click components not marked
    // as the skill book.
    for (platform::Entity* e = &skillButton; e != nullptr; e = e->Parent()) {
        auto* book = e->GetComponent<BtnClickSoundManager>();
        if (book != nullptr && book->SkillBook) {
            book->SkillBookClosed();
            return;
        }
    }
}
