#pragma once

#include <string>

#include "platform/entity/component.h"

struct OpInfo;

// Lets a button inside a HUD template call an operation of the HUD (the game controller's
// ButtonManager), which lies outside the template and so cannot be a button's target there.
// The operation is named in data and checked against ButtonManager when the file loads.
class HudButton : public platform::Component {
public:
    std::string op;

    // The button's click: runs the operation on the HUD.
    void Click();
};

void RegisterHudButton();
