#pragma once

#include <vector>

#include "enemies/enemy_field.h"
#include "platform/ui/camera.h"
#include "skills/dragging_skill.h"
#include "skills/frozen_effect.h"
#include "skills/skill.h"

// The enemy test field with a main camera and the skill book's buttons: skills are cast the way
// the player casts them, by pressing a button, dragging and releasing over the field.
class SkillField : public EnemyField {
protected:
    SkillField() {
        platform::Entity& eye = game.World().CreateEntity("Main Camera");
        eye.Local().position = {0.0f, 0.0f, -10.0f};
        camera = eye.AddComponent<platform::Camera>();
        for (SkillTypes kind :
             {SkillTypes::Time, SkillTypes::Frozen, SkillTypes::Mine, SkillTypes::Meteor}) {
            DraggingSkill* button =
                game.World().CreateEntity("SkillButton").AddComponent<DraggingSkill>();
            button->skillTypes = kind;
            buttons.push_back(button);
        }
        level->mana = 1000;
        Run(1);
    }

    DraggingSkill& Button(SkillTypes kind) { return *buttons[static_cast<std::size_t>(kind)]; }

    // Presses the kind's button, drags to the world point and releases there; returns the skill
    // entity made (it reads empty once destroyed; a refused skill goes at the end of the frame).
    platform::EntityRef Cast(SkillTypes kind, platform::Vec2 at = {}) {
        DraggingSkill& button = Button(kind);
        const platform::Vec2 canvas = camera->WorldToScreen(at);
        button.MouseDown(canvas);
        const platform::EntityRef made = button.newSkill;
        button.MouseDrag(canvas);
        button.MouseUp();
        return made;
    }

    void Buy(int upgrade) { controller->UpgradedItem[static_cast<std::size_t>(upgrade)] = true; }

    // Every frost effect in the world that is not on its way out.
    std::vector<FrozenEffect*> Ice() {
        std::vector<FrozenEffect*> found;
        for (platform::Component* c : game.World().AllComponents()) {
            auto* ice = dynamic_cast<FrozenEffect*>(c);
            if (ice != nullptr && !ice->GetEntity().IsDestroyPending()) found.push_back(ice);
        }
        return found;
    }

    platform::Camera* camera = nullptr;
    std::vector<DraggingSkill*> buttons;
};
