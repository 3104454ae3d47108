#pragma once

#include <string>

#include "platform/render/draw_list.h"
#include "platform/ui/graphic.h"

namespace platform {

// A text label, drawn with the game's font (which adds its own dark outline), centred
// vertically in its rectangle and aligned left, centre or right. fontSize is in reference
// pixels; in the world a label keeps the size it would have on the screen (108 pixels per
// world unit), times its entity's scale, and draws by sortingOrder like a sprite. Labels
// never take the pointer.
class Text : public UiGraphic {
public:
    std::string text;
    float fontSize = 36.0f;
    TextAlign alignment = TextAlign::Center;
    // Draw smaller rather than spill out of the rectangle (counters that can grow long).
    bool shrinkToFit = false;

    Text() { raycastTarget = false; }

protected:
    void Emit(std::vector<DrawItem>& out, const GraphicPlacement& at) override;
    bool TakesPointer() const override { return false; }
};

}  // namespace platform
