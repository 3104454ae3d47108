#pragma once

#include "platform/entity/component.h"

// Draws a world label just in front of its parent's picture: on its first frame the label takes
// the parent's drawing order plus one.
class TextLabelRenderLayer : public platform::Component {
public:
    void Start() override;
};
