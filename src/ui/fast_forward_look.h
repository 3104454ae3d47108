#pragma once

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"

// Shows on the fast-forward button whether fast forward is on: its `lit` child (a bright ring)
// is shown while the time scale is above 1. While a drag holds time still (scale 0) the look
// stays as it was, since the drag gives the speed back on release.
class FastForwardLook : public platform::Component {
public:
    platform::EntityRef lit;

    void Update() override;
    bool IsLit() const;
};

void RegisterFastForwardLook();
