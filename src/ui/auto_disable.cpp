#include "ui/auto_disable.h"

#include "platform/entity/entity.h"
#include "ui/screen_controls.h"

void AutoDisable::OnEnable() {
    if (screen::SoundOn()) screen::PlaySoundPlayer(&GetEntity());
    // Delayed calls outlive a hiding, so an earlier showing's call must not cut this one short.
    CancelInvoke("DisableEntity");
    Invoke("DisableEntity", timeDisplay);
}

void AutoDisable::DisableEntity() {
    GetEntity().SetActive(false);
}
