/*
 * Registers the component types of the game's modules by calling each module's own function; the
 * static flag turns repeated calls into no-ops.
 */
#include "core/game_components.h"

#include "core/game_controller.h"
#include "pools/object_pooler_manager.h"
#include "progress/upgrade_detail_handle.h"
#include "ui/button_manager.h"
#include "ui/screen_components.h"
#include "waves/wave_manager.h"

void RegisterGameComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCoreComponents();
    RegisterPoolComponents();
    RegisterWaveComponents();
    RegisterProgressComponents();
    RegisterHudComponents();
    RegisterScreenComponents();
}
