/*
 * Runs the registration function of each area of the game in one fixed sequence, behind a
 * function-local flag that turns a second call into a no-op.
 */
#include "game/game_components.h"

#include "core/game_controller.h"
#include "enemies/enemy_components.h"
#include "placement/placement_components.h"
#include "pools/object_pooler_manager.h"
#include "progress/run_recorder.h"
#include "progress/upgrade_detail_handle.h"
#include "skills/dragging_skill.h"
#include "towers/towers.h"
#include "ui/audio_manager.h"
#include "ui/button_manager.h"
#include "ui/hud_button.h"
#include "ui/screen_components.h"
#include "waves/wave_manager.h"

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    // Set before the first registration, so a call made from inside one of them would return at
    // once instead of starting the sequence again.
    done = true;
    RegisterCoreComponents();
    RegisterPoolComponents();
    RegisterWaveComponents();
    RegisterTowerComponents();
    RegisterEnemyComponents();
    RegisterProgressComponents();
    RegisterRunRecorder();
    RegisterHudComponents();
    RegisterAudioComponents();
    RegisterPlacementComponents();
    RegisterHudButton();
    RegisterSkillComponents();
    RegisterScreenComponents();
}
