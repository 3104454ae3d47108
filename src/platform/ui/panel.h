#pragma once

#include "platform/ui/graphic.h"

namespace platform {

// A rounded rectangle with an outline: the panel theme's frames and backgrounds. Sizes are in
// the rectangle's units (canvas pixels, or world units outside a canvas).
class Panel : public UiGraphic {
public:
    Color outlineColor{0.169f, 0.114f, 0.078f, 1.0f};  // the art style's outline, #2B1D14
    float outlineWidth = 0.0f;
    float cornerRadius = 16.0f;

protected:
    void Emit(std::vector<DrawItem>& out, const GraphicPlacement& at) override;
};

}  // namespace platform
