#include "ui/back_key.h"

#include "core/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/scene/scene_manager.h"
#include "ui/button_manager.h"
#include "ui/scene_numbers.h"
#include "ui/screen_controls.h"
#include "ui/setting_ctrl.h"

namespace {

// In a level: an open next-wave panel closes first (it holds its own pause); over the summary
// the key leaves for the level map, as the summary's map button does; otherwise it toggles the
// pause dialog.
void BackInLevel(ButtonManager& hud) {
    if (screen::IsShown(hud.sumaryDialog.Get())) {
        hud.SwitchToLevelChoose();
    } else if (screen::IsShown(hud.waveInfo.Get())) {
        hud.WaveInfoBtn();
    } else {
        hud.PauseBtnHandle();
    }
}

// The screen a screen goes back to: the map goes to the main menu; the shop and the
// encyclopaedias to the menu or the map they were opened from, else to the map.
int ScreenBefore(int scene) {
    if (scene == MAP_SCENE) return MAIN_MENU_SCENE;
    const int before = platform::Scenes()->PreviousScene();
    return before == MAIN_MENU_SCENE || before == MAP_SCENE ? before : MAP_SCENE;
}

void GoToScreen(GameController& controller, int scene) {
    if (const auto state = StateOfScene(scene)) controller.SetGameState(*state);
    controller.LoadLevelAsync(scene);
}

}  // namespace

namespace back_key {

void Press(SettingCtrl& settings) {
    GameController* controller = GameController::instance;
    platform::SceneManager* scenes = platform::Scenes();
    // A screen change under way has already answered the last press.
    if (controller == nullptr || scenes == nullptr || controller->IsRoutineRunning("LoadAsync"))
        return;
    if (settings.IsOpen()) {
        settings.Click();
        return;
    }
    const int scene = scenes->CurrentScene();
    if (scene >= FIRST_LEVEL_SCENE) {
        if (ButtonManager* hud = controller->buttonManager.Get()) BackInLevel(*hud);
    } else if (scene == MAIN_MENU_SCENE) {
        platform::GetEngine().Os().RequestQuit();
    } else {
        GoToScreen(*controller, ScreenBefore(scene));
    }
}

}  // namespace back_key
