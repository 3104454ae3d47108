#pragma once

#include <array>
#include <string>

#include "core/constants.h"
#include "core/enums.h"
#include "core/event.h"
#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/math/vec.h"
#include "platform/scheduler/routine.h"

class WaveManager;
class ButtonManager;

// The one long-lived component: game state, pause broadcast, gems, bought upgrades, sound
// switches and scene loading behind a fade. It survives every scene load.
class GameController : public platform::Component {
public:
    static GameController* instance;
    // The stored full-screen switch of the settings (1 on), where the game has a window.
    static constexpr const char* FULL_SCREEN_KEY = "FullScreen";

    Broadcast subscribers;
    int gem = 0;
    platform::ComponentRef<WaveManager> waveManager;
    platform::ComponentRef<ButtonManager> buttonManager;
    std::array<bool, Constants::NUMBER_OF_UPGRADE> UpgradedItem{};
    bool Sound = false;
    bool Music = false;
    // The volume sliders' settings, 0 to 1: they scale the sound effects and the music.
    float SoundVolume = 1.0f;
    float MusicVolume = 1.0f;
    GameStates gameState = GameStates::Menu;
    // The level being entered (or replayed) is its veteran challenge: set by the level map's
    // buttons, read by the level's wave manager when it starts.
    bool veteranRun = false;

    int Gem() const { return gem; }
    // Kept within 0 to stored_values::MAX_GEMS, so no later addition can overflow.
    void SetGem(int value);
    GameStates GameState() const { return gameState; }
    void SetGameState(GameStates state);

    // Handlers are bound to an object, so a subscriber has to leave before it goes away, as Enemy
    // does in OnDisable.
    void Subscribe(Broadcast::Handler handler) { subscribers.Subscribe(handler); }
    void UnSubscribe(Broadcast::Handler handler) { subscribers.UnSubscribe(handler); }
    void ClearAllSubscribers() { subscribers.ClearAllSubscribers(); }
    void Pause();
    bool IsPause() const { return gameState == GameStates::Pause; }
    void DecreaseHealth();

    void SaveSoundState(SoundState state);
    void SaveSoundState();
    SoundState LoadSoundState();
    void SoundManager();
    // Sets and stores (as a percent, under "SoundVolume" or "MusicVolume") a volume.
    void SetVolume(bool music, int percent);
    int VolumePercent(bool music) const;
    // Reads both stored volumes (a bad one is reported and replaced by the full 100).
    void LoadVolumes();

    void LoadLevelAsync(int level);
    void LoadLevelAsync(const std::string& level);
    platform::Routine LoadAsync(int level);
    platform::Routine LoadAsync(std::string level);
    platform::Routine FadeIn();
    platform::Routine FadeOut();

    void FreeGem();
    void FreeGem(int amount);

    struct DrawingUtilities {
        // Paints the whole screen with the colour at the given opacity, over everything drawn.
        static void DrawQuad(platform::Color aColor, float aAlpha);
    };

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void DecodeSoundState(SoundState state);
    void ShowLoading(float progress);
    // True only for the controller that claimed the instance. It stops a duplicate from saving
    // sound settings or clearing the pointer on its way out.
    bool isInstance_ = false;
};

void RegisterCoreComponents();
