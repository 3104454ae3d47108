#pragma once

#include "platform/entity/component.h"

// A scene button: goes to a scene by number, charging 10 gems for a level (scene 6 and up).
class LoadLevel : public platform::Component {
public:
    void LoadLvl(int i);
};
