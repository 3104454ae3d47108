#pragma once

#include "platform/entity/component.h"

// The main menu's "Continue level N" button beside Play: shown only while a level is
// unfinished (the run recorder holds its record); its click is bound to RunRecorder.Continue.
class ContinueButton : public platform::Component {
public:
    void Start() override;
};
