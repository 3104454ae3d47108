#pragma once

#include "platform/registry/asset_refs.h"
#include "platform/render/draw_list.h"
#include "platform/ui/graphic.h"

namespace platform {

enum class ImageType : std::uint8_t { Simple, Filled };

// A picture stretched to its rectangle (keeping its aspect), tinted by color. A Filled image
// shows only fillAmount of itself, cut from the left (Horizontal) or as a clock hand sweeping
// from the top (Radial): health bars, progress bars, cooldowns. Without a sprite it is a
// plain box of its colour.
class Image : public UiGraphic {
public:
    SpriteRef sprite;
    ImageType imageType = ImageType::Simple;  // "type" names the component in data
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;

protected:
    void Emit(std::vector<DrawItem>& out, const GraphicPlacement& at) override;
};

}  // namespace platform
