#pragma once

#include <string>

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"

// The HUD that serves every scene: the level-map panel (child 0), the in-level panel
// (child 1) and the loading screen. It survives scene loads under the controller's entity.
class ButtonManager : public platform::Component {
public:
    bool LoadingLevel = false;
    platform::EntityRef CanvasAsync;

    // Loading screen at progress f: hidden from 0.99 on, otherwise the bar and "NN %".
    void DisplayCanvasAsync(float f);

    void Start() override;
    void FixedUpdate() override;

private:
    void SwitchScreens();
    float loadingProgress_ = 0.0f;
};

void RegisterHudComponents();
