#include "skills/dragging_skill.h"

#include <string>

#include "core/game_controller.h"
#include "platform/animation/animator.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "platform/scene/template_library.h"
#include "platform/time/game_time.h"
#include "platform/ui/camera.h"
#include "skills/skill.h"
#include "skills/skill_upgrades.h"
#include "ui/button_manager.h"
#include "waves/wave_manager.h"

namespace {
constexpr const char* NOT_ENOUGH_MANA = "Not Enought Mana";

void Alert(const std::string& text) {
    ButtonManager* hud = GameController::instance != nullptr
                             ? GameController::instance->buttonManager.Get()
                             : nullptr;
    if (hud != nullptr) hud->AlertDisplay(text);
}
}  // namespace

void DraggingSkill::Start() {
    if (platform::Camera* camera = platform::Camera::Main())
        mainCamera = camera->GetEntity().GetRef<platform::Camera>();
}

platform::Vec3 DraggingSkill::WorldPoint(platform::Vec2 canvas) const {
    const platform::Camera* camera = mainCamera.Get();
    if (camera == nullptr) camera = platform::Camera::Main();
    const platform::Vec2 world =
        camera != nullptr ? camera->ScreenToWorld(canvas) : platform::Vec2{};
    return {world.x, world.y, 0.0f};
}

void DraggingSkill::MouseDown(platform::Vec2 canvas) {
    // A second press during a drag must not take the stopped clock as the one to restore.
    if (isDragging) return;
    storeTimeScale = platform::Time().timeScale;
    platform::Time().timeScale = 0.0f;
    const std::string name = TEMPLATE_FOLDER + std::string(NameOf(skillTypes));
    std::string error;
    platform::Entity* skill = platform::Templates()->Instantiate(name, nullptr, error);
    if (skill == nullptr) {
        platform::LogWarning("skill button: %s", error.c_str());
        platform::Time().timeScale = storeTimeScale;
        return;
    }
    skill->SetPosition(skillTypes == SkillTypes::Time ? platform::Vec3{} : WorldPoint(canvas));
    newSkill = skill->Ref();
    manaCost = skill_upgrades::ManaCost(static_cast<int>(skillTypes));
    isDragging = true;
}

void DraggingSkill::MouseDrag(platform::Vec2 canvas) {
    if (!isDragging) return;
    if (platform::Entity* skill = newSkill.Get()) skill->SetPosition(WorldPoint(canvas));
}

void DraggingSkill::MouseUp() {
    if (!isDragging) return;
    platform::Time().timeScale = storeTimeScale;
    WaveManager* level = CurrentWaveManager();
    platform::Entity* skill = newSkill.Get();
    if (level == nullptr || level->Mana() < manaCost) {
        Alert(NOT_ENOUGH_MANA);
        if (skill != nullptr) skill->Destroy();
    } else {
        level->SetMana(level->Mana() - manaCost);
        if (Skill* cast = skill != nullptr ? skill->GetComponent<Skill>() : nullptr)
            cast->DoSkill();
    }
    isDragging = false;
    newSkill = {};
    // Closing the book hides this button; the cast skill is no longer ours to remove then.
    CloseSkillBook();
}

void DraggingSkill::CloseSkillBook() {
    for (platform::Entity* e = &GetEntity(); e != nullptr; e = e->Parent()) {
        if (auto* animator = e->GetComponent<platform::Animator>()) {
            animator->Play("SkillBookClose");
            return;
        }
    }
}

void DraggingSkill::OnDisable() {
    isDragging = false;
    if (platform::Entity* skill = newSkill.Get()) skill->Destroy();
    newSkill = {};
}
