#pragma once

#include "core/enums.h"
#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/math/vec.h"

namespace platform {
class Camera;
}

// A skill button of the skill book. Pressing it stops the game and makes the skill from its
// template; the skill follows the finger; releasing pays the mana and casts it, or, when mana
// is short, removes it with the alert "Not Enought Mana".
class DraggingSkill : public platform::Component {
public:
    platform::ComponentRef<platform::Camera> mainCamera;
    bool isDragging = false;
    platform::EntityRef newSkill;
    int manaCost = 0;
    float storeTimeScale = 1.0f;
    SkillTypes skillTypes = SkillTypes::Time;

    void MouseDown(platform::Vec2 canvas);
    void MouseDrag(platform::Vec2 canvas);
    void MouseUp();

    void Start() override;
    void OnDisable() override;
    void OnPointerDown(const platform::PointerEvent& event) override { MouseDown(event.canvas); }
    void OnPointerDrag(const platform::PointerEvent& event) override { MouseDrag(event.canvas); }
    void OnPointerUp(const platform::PointerEvent& /*event*/) override { MouseUp(); }

    // Skill templates live in the skills folder under their kind's name ("skills/Meteor").
    static constexpr const char* TEMPLATE_FOLDER = "skills/";

private:
    platform::Vec3 WorldPoint(platform::Vec2 canvas) const;
    void CloseSkillBook();
};

void RegisterSkillComponents();
