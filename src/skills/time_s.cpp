#include "skills/time_s.h"

#include "core/game_controller.h"
#include "platform/entity/entity.h"
#include "skills/skill_upgrades.h"

namespace {
void TogglePause() {
    if (GameController::instance != nullptr) GameController::instance->Pause();
}
}  // namespace

void TimeS::DoSkill() {
    GetEntity().SetPosition({0.0f, 0.0f, 0.0f});
    TogglePause();
    StartRoutine("DestroySkill", DestroySkill());
}

platform::Routine TimeS::DestroySkill() {
    // Game time runs on during the stop; only the game state is paused.
    co_await platform::WaitForSeconds{skill_upgrades::TimeStopSeconds()};
    TogglePause();
    GetEntity().Destroy();
}
