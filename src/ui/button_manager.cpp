/*
 * Picks which HUD panel is on screen after a scene change and drives the loading screen.
 * LoadingLevel is the request flag: Start, EnterScene, Replay and Update set it, FixedUpdate polls
 * it, and SwitchScreens clears it once the panels match the current scene. The map's stars and
 * gems are filled in by delayed calls, while a level goes through PrepareLevelPanel. CheckLoaded
 * verifies the child layout that the display code addresses by index.
 */
#include "ui/button_manager.h"

#include "core/game_controller.h"
#include "platform/entity/entity.h"
#include "platform/registry/type_builder.h"
#include "platform/scene/load_checks.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/scene_numbers.h"

namespace {
void ShowChild(platform::Entity& e, std::size_t index, bool show) {
    if (platform::Entity* child = e.Child(index)) child->SetActive(show);
}
}  // namespace

void ButtonManager::Start() {
    LoadingLevel = true;
}

void ButtonManager::FixedUpdate() {
    if (LoadingLevel) SwitchScreens();
}

void ButtonManager::SwitchScreens() {
    const int scene = platform::Scenes() != nullptr ? platform::Scenes()->CurrentScene() : -1;
    platform::Entity& hud = GetEntity();
    const GameController* controller = GameController::instance;
    // Any screen change away from a running level drops that level's summary calls.
    if (controller == nullptr || (controller->GameState() != GameStates::Playing &&
                                  controller->GameState() != GameStates::Pause)) {
        DropLevelCalls();
    }
    if (scene == MAP_SCENE) {
        // Ends a countdown left running by the level; the map shows no countdown banner.
        StopAllRoutines();
        LoadingLevel = false;
        ShowChild(hud, 1, false);
        // DisplayLevelStar is what shows child 0, so the map panel stays as it was until this call
        // runs. Both names must match those passed to Invokes in RegisterLevelMapOperations.
        Invoke("DisplayLevelStar", 0.005f);
        Invoke("DisplayGem", 0.05f);
        return;
    }
    // EnterScene sets the state before the load ends, so the state can say level map while another
    // scene is still current. LoadingLevel stays true here and the next FixedUpdate tries again.
    if (controller != nullptr && controller->GameState() == GameStates::LevelMap) return;
    StopAllRoutines();
    LoadingLevel = false;
    ShowChild(hud, 0, false);
    // Only a level shows the in-level panel; the menu and the other screens hide it.
    ShowChild(hud, 1, scene >= FIRST_LEVEL_SCENE);
    if (scene >= FIRST_LEVEL_SCENE) PrepareLevelPanel();
}

void ButtonManager::DisplayCanvasAsync(float f) {
    platform::Entity* screen = CanvasAsync.Get();
    if (screen == nullptr) return;
    if (f >= 0.99f) {
        screen->SetActive(false);
        return;
    }
    // A NaN fails the comparison above, so it reaches this point and shows the screen.
    if (!screen->ActiveSelf()) screen->SetActive(true);
    // A load reports 0..1; anything else (a NaN, a negative value) shows as an empty bar.
    const float progress = f > 0.0f ? f : 0.0f;
    // The bar is child 0 of child 2. A progress of 0.25 fills a quarter of it and prints "25 %";
    // the cast drops the fraction.
    platform::Entity* bar = screen->Child(2) != nullptr ? screen->Child(2)->Child(0) : nullptr;
    if (auto* fill = bar != nullptr ? bar->GetComponent<platform::Image>() : nullptr) {
        fill->fillAmount = progress;
    }
    platform::Entity* label = screen->Child(3);
    if (auto* text = label != nullptr ? label->GetComponent<platform::Text>() : nullptr) {
        text->text = std::to_string(static_cast<int>(progress * 100.0f)) + " %";
    }
}

bool ButtonManager::CheckLoaded(const ButtonManager& hud, std::string& error) {
    const platform::Entity* self = &hud.GetEntity();
    if (platform::NeedChild(self, 0, error) == nullptr ||
        platform::NeedChild(self, 1, error) == nullptr)
        return false;
    // The loading screen may be left unset, as DisplayCanvasAsync then does nothing; once set, it
    // must have both its bar and its label.
    if (const platform::Entity* loading = hud.CanvasAsync.Get()) {
        const platform::Entity* track = platform::NeedChild(loading, 2, error);
        if (track == nullptr ||
            platform::NeedChildWith<platform::Image>(track, 0, error) == nullptr ||
            platform::NeedChildWith<platform::Text>(loading, 3, error) == nullptr) {
            return false;
        }
    }
    if (hud.gemField.Get() != nullptr &&
        platform::NeedChildWith<platform::Text>(hud.gemField.Get(), 0, error) == nullptr) {
        return false;
    }
    for (const platform::EntityRef& level : hud.levels) {
        const platform::Entity* slots = platform::NeedChild(level.Get(), 0, error);
        // Asking for the last slot, index 2, is enough: children are numbered from 0, so slots 0
        // and 1 exist too.
        if (slots == nullptr || platform::NeedChild(slots, STAR_SLOTS - 1, error) == nullptr)
            return false;
    }
    return true;
}

void RegisterHudComponents() {
    auto type = platform::Register<ButtonManager>("ButtonManager");
    type.Field("CanvasAsync", &ButtonManager::CanvasAsync);
    type.Needs(&ButtonManager::CheckLoaded);
    AddLevelHudMembers(type);
}
