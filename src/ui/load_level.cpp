#include "ui/load_level.h"

#include <string>

#include "core/game_controller.h"
#include "core/strings.h"
#include "ui/button_manager.h"

namespace {
constexpr int MAIN_MENU_SCENE = 0;
constexpr int MAP_SCENE = 1;
constexpr int LAST_SCREEN_SCENE = 5;
constexpr int FIRST_LEVEL_SCENE = 6;
constexpr int LEVEL_PRICE = 10;
}  // namespace

void LoadLevel::LoadLvl(int i) {
    GameController* controller = GameController::instance;
    if (controller == nullptr) return;
    if (i == MAP_SCENE) controller->SetGameState(GameStates::LevelMap);
    if (i == MAIN_MENU_SCENE) controller->SetGameState(GameStates::Menu);
    if (i > MAP_SCENE && i <= LAST_SCREEN_SCENE) controller->SetGameState(GameStates::Upgrade);
    if (i >= FIRST_LEVEL_SCENE) {
        if (controller->Gem() <= LEVEL_PRICE - 1) {
            if (ButtonManager* hud = controller->buttonManager.Get())
                hud->GemAlert(std::string(Strings::OUT_OF_GEM));
            return;
        }
        controller->SetGameState(GameStates::Playing);
        controller->SetGem(controller->Gem() - LEVEL_PRICE);
    }
    controller->LoadLevelAsync(i);
}
