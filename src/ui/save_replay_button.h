#pragma once

#include "platform/entity/component.h"

// The summary's "Save replay" button: writes the level's record to the data directory and says
// on its own face whether that worked, since the summary covers the HUD's alert line.
class SaveReplayButton : public platform::Component {
public:
    void OnEnable() override;
    void Click();
};
