#pragma once

#include "platform/entity/component.h"

// A pop-up that hides itself: shown, it plays its sound player (while sound is on) and hides
// its entity timeDisplay seconds of game time later.
class AutoDisable : public platform::Component {
public:
    float timeDisplay = 1.0f;

    void DisableEntity();
    void OnEnable() override;
};
