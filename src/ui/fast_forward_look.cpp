/*
 * Copies whether the time scale is above 1.5 to the visibility of the lit child on update. IsLit
 * reads that visibility back, so there is no separate flag to keep in step.
 */
#include "ui/fast_forward_look.h"

#include "platform/registry/type_builder.h"
#include "platform/time/game_time.h"
#include "ui/screen_controls.h"

namespace {
constexpr float FAST = 1.5f;  // the fast-forward button's own test
}

void FastForwardLook::Update() {
    const float scale = platform::Time().timeScale;
    if (scale <= 0.0f) return;
    screen::SetShown(lit.Get(), scale > FAST);
}

bool FastForwardLook::IsLit() const {
    return screen::IsShown(lit.Get());
}

void RegisterFastForwardLook() {
    platform::Register<FastForwardLook>("FastForwardLook")
        .Field("lit", &FastForwardLook::lit)
        .Op("IsLit", &FastForwardLook::IsLit);
}
