#pragma once

#include "platform/entity/component.h"

namespace platform {
class Entity;
}

// A button's click sound; on the skill book button it also opens and closes the book.
class BtnClickSoundManager : public platform::Component {
public:
    bool SkillBook = false;

    void SoundOnClick();
    // The book was closed by something else (a skill release): the next press opens it again.
    void SkillBookClosed();
    // For the skills: the skill book button at or above a skill button learns that the book
    // closed. Nothing happens when there is none.
    static void SkillBookClosed(platform::Entity& skillButton);
    bool IsOpen() const { return isOpen; }

    // Each time the button is shown again the book starts closed, as its animator does.
    void OnEnable() override { isOpen = false; }

private:
    bool isOpen = false;
};
