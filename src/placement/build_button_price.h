#pragma once

#include "platform/entity/component.h"

// The price on a build button's tag: the price the button's kind costs now, lowered by the
// upgrade shop for the basic tower (#8) and the archer tower (#18). It sits on the label entity
// below a DraggingTower button and writes the price each time the button is shown.
class BuildButtonPrice : public platform::Component {
public:
    void OnEnable() override;
};
