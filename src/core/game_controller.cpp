/*
 * Holds the state that outlives a scene: gems, sound settings, the game state and the pause
 * broadcast. The first controller to wake becomes the shared instance and persists, and later ones
 * destroy themselves. Start fills the sound fields from the preferences; the gem and volume
 * setters write back at once, while the sound switches are saved on quit or by SaveSoundState.
 * Level loads run as routines on this component, which report progress to the HUD if one is
 * present.
 */
#include "core/game_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/enum_traits.h"
#include "core/strings.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/prefs/preferences.h"
#include "platform/registry/type_builder.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/game_time.h"
#include "progress/stored_values.h"
#include "progress/upgrade_detail_handle.h"
#include "ui/button_manager.h"
#include "waves/wave_manager.h"

// Null until the first Awake and again once that controller is destroyed, so callers test it
// before use.
GameController* GameController::instance = nullptr;

namespace {
constexpr float FADE_SECONDS = 0.5f;
const platform::Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};
platform::Preferences& Prefs() {
    return platform::GetEngine().Prefs();
}
const std::string SOUND_VOLUME_KEY = "SoundVolume";
const std::string MUSIC_VOLUME_KEY = "MusicVolume";
constexpr int FULL = 100;  // volumes are stored in percent
}  // namespace

void GameController::Awake() {
    if (instance != nullptr) {
        // A later scene's duplicate: the first controller stays and this one never runs.
        GetEntity().Destroy();
        return;
    }
    instance = this;
    // Tells the real controller from a duplicate: without it, a duplicate's OnDestroy would clear
    // the pointer to the live one.
    isInstance_ = true;
    // The load routines belong to this component, so its entity has to survive the scene change
    // they bring about.
    GetEntity().GetWorld().MarkPersistent(GetEntity());
    UpgradeDetailHandle shop;
    shop.UpgradedItemEffect();
}

void GameController::Start() {
    gameState = GameStates::Menu;
    DecodeSoundState(LoadSoundState());
    LoadVolumes();
    platform::Renderer& screen = platform::GetEngine().GetRenderer();
    const std::string fullScreen(FULL_SCREEN_KEY);
    if (screen.CanSwitchFullscreen() && stored_values::ReadInt(Prefs(), fullScreen, 0, 1, 0) == 1)
        screen.SetFullscreen(true);
}

// Volumes are whole percents in the store and fractions in the fields: 35 loads as 0.35. With
// nothing stored, the volume is 1.0.
void GameController::LoadVolumes() {
    const auto load = [](const std::string& key) {
        const int percent = stored_values::ReadInt(Prefs(), key, 0, FULL, FULL).value_or(FULL);
        return static_cast<float>(percent) / FULL;
    };
    SoundVolume = load(SOUND_VOLUME_KEY);
    MusicVolume = load(MUSIC_VOLUME_KEY);
}

// Clamping first keeps the field and the store in agreement: 130 is stored as 100 and plays at
// 1.0.
void GameController::SetVolume(bool music, int percent) {
    const int stored = std::clamp(percent, 0, FULL);
    (music ? MusicVolume : SoundVolume) = static_cast<float>(stored) / FULL;
    Prefs().SetInt(music ? MUSIC_VOLUME_KEY : SOUND_VOLUME_KEY, stored);
}

int GameController::VolumePercent(bool music) const {
    // A fraction such as 0.35 is not exact in a float, so the product is rounded; cutting it off
    // could lose a percent.
    return static_cast<int>(std::lround((music ? MusicVolume : SoundVolume) * FULL));
}

void GameController::OnApplicationQuit() {
    if (isInstance_) SaveSoundState();
}

void GameController::OnDestroy() {
    if (isInstance_) instance = nullptr;
}

// The clamped amount is what gets stored, so -5 becomes 0 in both places.
void GameController::SetGem(int value) {
    gem = std::clamp(value, 0, stored_values::MAX_GEMS);
    Prefs().SetInt(std::string(Strings::GEM_COUNT), gem);
}

void GameController::SetGameState(GameStates state) {
    gameState = state;
    if (ButtonManager* hud = buttonManager.Get()) hud->LoadingLevel = true;
}

// Any state but Pause turns into Pause, and leaving it leads to Playing, whatever came before. The
// state changes before the broadcast, so handlers that read it see the new one.
void GameController::Pause() {
    gameState = gameState == GameStates::Pause ? GameStates::Playing : GameStates::Pause;
    subscribers.Run();
}

// Outside a level there is no wave manager and the call does nothing.
void GameController::DecreaseHealth() {
    if (WaveManager* level = waveManager.Get()) level->SetHealth(level->Health() - 1);
}

void GameController::SaveSoundState(SoundState state) {
    Prefs().SetInt(std::string(Strings::SOUND_SETTING), static_cast<int>(state));
}

// Packs two switches into one value. Sound decides first: with it off, MuteAll is stored even if
// Music is on.
void GameController::SaveSoundState() {
    if (!Sound) {
        SaveSoundState(SoundState::MuteAll);
    } else {
        SaveSoundState(Music ? SoundState::All : SoundState::SoundOn);
    }
}

SoundState GameController::LoadSoundState() {
    const std::string key(Strings::SOUND_SETTING);
    const std::optional<int> stored = stored_values::ReadInt(
        Prefs(), key, static_cast<int>(SoundState::MuteAll), static_cast<int>(SoundState::All),
        static_cast<int>(SoundState::All));
    // Writes the default when no usable value was read, so the next load finds one.
    if (!stored) SaveSoundState(SoundState::All);
    return static_cast<SoundState>(stored.value_or(static_cast<int>(SoundState::All)));
}

void GameController::SoundManager() {
    DecodeSoundState(LoadSoundState());
}

void GameController::DecodeSoundState(SoundState state) {
    switch (state) {
        case SoundState::MuteAll:
            Sound = false, Music = false;
            break;
        case SoundState::SoundOn:
            Sound = true, Music = false;
            break;
        case SoundState::MusicOn:
            Sound = false, Music = false;
            break;
        case SoundState::All:
            Sound = true, Music = true;
            break;
        default:
            break;  // an unknown stored value leaves both switches as they are
    }
}

void GameController::LoadLevelAsync(int level) {
    StartRoutine("LoadAsync", LoadAsync(level));
}
void GameController::LoadLevelAsync(const std::string& level) {
    StartRoutine("LoadAsync", LoadAsync(level));
}

void GameController::ShowLoading(float progress) {
    if (ButtonManager* hud = buttonManager.Get()) hud->DisplayCanvasAsync(progress);
}

// The screen goes black, the loading canvas is put up behind the black, and the fade-out reveals
// it. Only then is the scene requested, so the load cannot replace the scene in mid-fade.
platform::Routine GameController::LoadAsync(int level) {
    co_await FadeIn();
    ShowLoading(0.0f);
    co_await FadeOut();
    platform::SceneLoad* load = platform::Scenes()->LoadAsync(level);
    if (load == nullptr) co_return;
    while (true) {
        if (load->IsDone()) {
            ShowLoading(1.0f);
            co_return;
        }
        ShowLoading(load->Progress());
        co_await platform::WaitForSeconds{0.01};
    }
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
platform::Routine GameController::LoadAsync(std::string level) {
    platform::SceneLoad* load = platform::Scenes()->LoadAsync(level);
    if (load == nullptr) co_return;
    while (!load->IsDone()) {
        co_await platform::WaitForSeconds{0.05};
        ShowLoading(load->Progress());
    }
    co_await platform::WaitForSeconds{0.2};
}

// Each frame adds deltaTime / 0.5 to the opacity: at 60 frames a second that is 1/30, so black is
// reached in about 30 frames. The clamp makes the last step land on exactly 1.
platform::Routine GameController::FadeIn() {
    float t = 0.0f;
    co_await platform::EndOfFrame{};
    while (true) {
        t = std::clamp(t + platform::Time().deltaTime / FADE_SECONDS, 0.0f, 1.0f);
        DrawingUtilities::DrawQuad(BLACK, t);
        if (t >= 1.0f) co_return;
        co_await platform::EndOfFrame{};
    }
}

// The mirror of FadeIn. The last pass draws with opacity 0, which leaves no black over the screen.
platform::Routine GameController::FadeOut() {
    float t = 1.0f;
    co_await platform::EndOfFrame{};
    while (true) {
        t = std::clamp(t - platform::Time().deltaTime / FADE_SECONDS, 0.0f, 1.0f);
        DrawingUtilities::DrawQuad(BLACK, t);
        if (t <= 0.0f) co_return;
        co_await platform::EndOfFrame{};
    }
}

void GameController::FreeGem() {
    SetGem(stored_values::AddGems(Gem(), Constants::GEM_REWARD));
}
void GameController::FreeGem(int amount) {
    SetGem(stored_values::AddGems(Gem(), amount));
}

// Sets the frame's one overlay, so a second call on the same draw list replaces the first. Opacity
// travels in overlayAlpha alone; the colour's own alpha is replaced by 1.
void GameController::DrawingUtilities::DrawQuad(platform::Color aColor, float aAlpha) {
    platform::DrawList& list = platform::GetEngine().CurrentDrawList();
    list.overlayColor = {aColor.r, aColor.g, aColor.b, 1.0f};
    list.overlayAlpha = aAlpha;
}

void RegisterCoreComponents() {
    using GC = GameController;
    // Overloads share one op name, and the casts choose which member function each entry binds,
    // since the bare address would be ambiguous.
    platform::Register<GC>("GameController")
        .Field("buttonManager", &GC::buttonManager)
        .Op("Pause", &GC::Pause)
        .Op("IsPause", &GC::IsPause)
        .Op("DecreaseHealth", &GC::DecreaseHealth)
        .Op("SaveSoundState", static_cast<void (GC::*)()>(&GC::SaveSoundState))
        .Op("SaveSoundState", static_cast<void (GC::*)(SoundState)>(&GC::SaveSoundState))
        .Op("LoadSoundState", &GC::LoadSoundState)
        .Op("SoundManager", &GC::SoundManager)
        .Op("LoadLevelAsync", static_cast<void (GC::*)(int)>(&GC::LoadLevelAsync))
        .Op("LoadLevelAsync", static_cast<void (GC::*)(const std::string&)>(&GC::LoadLevelAsync))
        .Op("FreeGem", static_cast<void (GC::*)()>(&GC::FreeGem))
        .Op("FreeGem", static_cast<void (GC::*)(int)>(&GC::FreeGem))
        .Op("Gem", &GC::Gem)
        .Op("SetGem", &GC::SetGem)
        .Op("GameState", &GC::GameState)
        .Op("SetGameState", &GC::SetGameState);
}
