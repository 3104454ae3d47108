/*
 * Runs the settings dialog and keeps three things in step for each switch: the value, the tick
 * picture and what is heard or shown. The sound and music switches live in the shared
 * GameController, while full screen is read from the renderer and stored in the preferences. A
 * button handler changes the value, updates the tick, starts or stops the music where needed and
 * then stores the result. Two sound players are involved: the one on this entity makes the click,
 * and bgSound carries the music. Handlers that need the controller return early when there is
 * none.
 */
#include "ui/setting_ctrl.h"

#include "core/game_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/state_checks.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/render/renderer.h"
#include "platform/scene/load_checks.h"
#include "progress/run_recorder.h"
#include "ui/back_key.h"
#include "ui/button_manager.h"
#include "ui/scene_numbers.h"
#include "ui/screen_controls.h"

namespace {
constexpr float MUSIC_DELAY = 0.25f;

// Music plays only while both switches are on.
bool MusicAudible(const GameController& controller) {
    return controller.Sound && controller.Music;
}

// Click plays these states and CheckLoaded demands them, so both use the same constants. They must
// match the state names in the animator.
constexpr const char* OPEN_STATE = "SettingDialogOpen";
constexpr const char* CLOSE_STATE = "SettingDialogClose";

// Does nothing on an entity without an animator.
void PlayState(platform::Entity& entity, const char* state) {
    if (auto* animator = entity.GetComponent<platform::Animator>()) animator->Play(state);
}

// A changed switch is stored at once, so no setting is lost when the game is not quit cleanly.
void StoreSwitches(GameController& controller) {
    controller.SaveSoundState();
}
}  // namespace

void SettingCtrl::Start() {
    // The music is started by operation name after the delay, so "PlayBGSound" must stay
    // registered for this class.
    Invoke("PlayBGSound", MUSIC_DELAY);
}

void SettingCtrl::Update() {
    const platform::InputState& input = platform::GetEngine().Input();
    if (input.backPressed) back_key::Press(*this);
    // F11 switched the window already; the switch stores it, so both agree after a restart.
    if (input.fullscreenToggled)
        StoreFullScreen(platform::GetEngine().GetRenderer().IsFullscreen());
}

bool SettingCtrl::IsOpen() const {
    // Asks whether the panel is active in the hierarchy, so an open panel below a hidden parent
    // counts as closed.
    return screen::IsShown(GetEntity().Child(0));
}

void SettingCtrl::PlayBGSound() {
    const GameController* controller = GameController::instance;
    if (controller != nullptr && controller->Music) screen::PlaySoundPlayer(bgSound.Get());
}

// One button both opens and closes: the panel's present visibility picks the animation. The ticks
// are brought up to date on opening; the closing path returns before that.
void SettingCtrl::Click() {
    const GameController* controller = GameController::instance;
    if (controller == nullptr) return;
    if (controller->Sound) screen::PlaySoundPlayer(&GetEntity());
    if (IsOpen()) {
        PlayState(GetEntity(), CLOSE_STATE);
        return;
    }
    PlayState(GetEntity(), OPEN_STATE);
    SetTick(SoundTick(), controller->Sound);
    SetTick(MusicTick(), MusicAudible(*controller));
    // The local variable named screen does not get in the way of screen::SetShown, because a name
    // before :: is looked up without regard to variables.
    const platform::Renderer& screen = platform::GetEngine().GetRenderer();
    screen::SetShown(FullScreenRow(), screen.CanSwitchFullscreen());
    SetTick(screen::ChildOf(FullScreenRow(), 0), screen.IsFullscreen());
}

void SettingCtrl::FullScreenBtnClick() {
    platform::Renderer& screen = platform::GetEngine().GetRenderer();
    if (!screen.CanSwitchFullscreen()) return;
    const bool on = !screen.IsFullscreen();
    screen.SetFullscreen(on);
    StoreFullScreen(on);
}

// Shared by the button and the F11 path, so both leave the same preference (1 for on, 0 for off)
// and the same tick.
void SettingCtrl::StoreFullScreen(bool on) {
    platform::GetEngine().Prefs().SetInt(GameController::FULL_SCREEN_KEY, on ? 1 : 0);
    SetTick(screen::ChildOf(FullScreenRow(), 0), on);
}

void SettingCtrl::MusicBtnClick() {
    GameController* controller = GameController::instance;
    if (controller == nullptr) return;
    controller->Music = !controller->Music;
    // The tick shows whether music can be heard, not the bare switch. With Sound off, a press that
    // turns Music on leaves the box unticked until sound returns.
    SetTick(MusicTick(), MusicAudible(*controller));
    FollowMusicSwitch();
    StoreSwitches(*controller);
}

// Switching sound off clears Music as well, and switching it on does not bring Music back. From
// both on, two presses give Sound on and Music off.
void SettingCtrl::SoundBtnClick() {
    GameController* controller = GameController::instance;
    if (controller == nullptr) return;
    controller->Sound = !controller->Sound;
    if (controller->Sound) {
        SetTick(SoundTick(), true);
        // Music can be on here if its button was pressed while sound was off; its box was left
        // unticked then, so it is ticked now.
        if (controller->Music) SetTick(MusicTick(), true);
    } else {
        // Without sound there is no music either.
        SetTick(SoundTick(), false);
        controller->Music = false;
        SetTick(MusicTick(), false);
    }
    FollowMusicSwitch();
    StoreSwitches(*controller);
}

// Leaves the menu for the level map. The advertisement comes first and does not depend on the
// controller; everything after it does.
void SettingCtrl::Play() {
    platform::AdProvider& ads = platform::GetEngine().Ads();
    if (ads.IsReady()) ads.Show();
    GameController* controller = GameController::instance;
    if (controller == nullptr) return;
    if (controller->Sound) screen::PlaySoundPlayer(&GetEntity());
    // Playing anew declines the unfinished level the menu offers beside this button.
    if (RunRecorder* recorder = RunRecorder::Find()) recorder->Decline();
    // The state and the HUD's loading flag are set before the load is requested. The HUD is
    // optional, and a screen without one still loads the map.
    controller->gameState = GameStates::LevelMap;
    if (ButtonManager* hud = controller->buttonManager.Get()) hud->LoadingLevel = true;
    controller->LoadLevelAsync(MAP_SCENE);
}

// Stops at the first problem, with error set by the failing check. The full-screen row is not
// looked for here; the code that fills it goes through screen helpers that accept a missing
// entity.
bool SettingCtrl::CheckLoaded(const SettingCtrl& settings, std::string& error) {
    const platform::Entity* self = &settings.GetEntity();
    if (!platform::NeedStates(self, {OPEN_STATE, CLOSE_STATE}, error)) return false;
    const platform::Entity* panel = platform::NeedChild(self, 0, error);
    if (panel == nullptr) return false;
    for (std::size_t box : {0u, 1u}) {  // music, sound
        const platform::Entity* row = platform::NeedChild(panel, box, error);
        if (row == nullptr || platform::NeedChild(row, 0, error) == nullptr) return false;
    }
    return true;
}

// Follows the path 0/0/0, and SoundTick follows 0/1/0. CheckLoaded walks the same children, so a
// changed dialog layout has to be matched in all three.
platform::Entity* SettingCtrl::MusicTick() const {
    return screen::ChildOf(screen::ChildOf(GetEntity().Child(0), 0), 0);
}

// The dialog's fifth child, after the two switch rows, the banner and the close button.
platform::Entity* SettingCtrl::FullScreenRow() const {
    return screen::ChildOf(GetEntity().Child(0), 4);
}

platform::Entity* SettingCtrl::SoundTick() const {
    return screen::ChildOf(screen::ChildOf(GetEntity().Child(0), 1), 0);
}

// The list index is the tick state: 0 unticked, 1 ticked. If the list is too short for the wanted
// index, the old picture stays.
void SettingCtrl::SetTick(platform::Entity* box, bool ticked) {
    const std::size_t index = ticked ? 1 : 0;
    if (index < checkBoxSprite.size()) screen::SetPicture(box, checkBoxSprite[index]);
}

// Call it after the switches have changed, since it reads them afresh. SoundPlayer::Play stops its
// old voice first, so music that is switched on again starts a new playback.
void SettingCtrl::FollowMusicSwitch() {
    const GameController* controller = GameController::instance;
    if (controller != nullptr && MusicAudible(*controller)) {
        screen::PlaySoundPlayer(bgSound.Get());
    } else {
        screen::StopSoundPlayer(bgSound.Get());
    }
}
