/*
 * Goes to a scene, first checking and taking the gem price if it is a level. A refused level
 * leaves gems, state and scene untouched.
 */
#include "ui/load_level.h"

#include <string>

#include "core/game_controller.h"
#include "core/strings.h"
#include "ui/button_manager.h"
#include "ui/scene_numbers.h"

void LoadLevel::LoadLvl(int i) {
    GameController* controller = GameController::instance;
    if (controller == nullptr) return;
    // With a price of 10, 9 gems are refused and 10 are enough.
    if (i >= FIRST_LEVEL_SCENE && controller->Gem() <= LEVEL_PRICE - 1) {
        if (ButtonManager* hud = controller->buttonManager.Get())
            hud->GemAlert(std::string(Strings::OUT_OF_GEM));
        return;
    }
    if (const auto state = StateOfScene(i)) controller->SetGameState(*state);
    if (i >= FIRST_LEVEL_SCENE) controller->SetGem(controller->Gem() - LEVEL_PRICE);
    controller->LoadLevelAsync(i);
}
