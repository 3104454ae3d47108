/*
 * Turns a control's placement into a draw item. Base copies the shared fields and applies the
 * tint, then the Emit of Image, Panel or Text adds what its kind needs. Each call appends at most
 * one item, so the list keeps the order in which the controls were emitted.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite_lookup.h"
#include "platform/ui/text.h"

namespace platform {

namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;

DrawItem Base(DrawKind kind, const GraphicPlacement& at, Color color) {
    DrawItem item;
    item.kind = kind;
    item.space = at.space;
    item.center = at.center;
    item.size = at.size;
    item.rotation = at.rotation;
    item.flipX = at.flipX;
    item.sortingOrder = at.sortingOrder;
    item.z = at.z;
    item.tint = Multiply(color, at.tint);
    return item;
}

}  // namespace

void Image::Emit(std::vector<DrawItem>& out, const GraphicPlacement& at) {
    const bool filled = imageType == ImageType::Filled;
    DrawItem item = Base(filled ? DrawKind::Fill : DrawKind::Sprite, at, color);
    item.sprite = ResolveSprite(sprite);
    // A simple image gets 1 whatever fillAmount holds; for a filled one, 1.3 becomes 1 and -0.2
    // becomes 0.
    item.fill = filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    item.fillMethod = fillMethod;
    out.push_back(item);
}

void Panel::Emit(std::vector<DrawItem>& out, const GraphicPlacement& at) {
    DrawItem item = Base(DrawKind::Panel, at, color);
    // The outline takes the same tint as the body, so both fade together.
    item.outline = Multiply(outlineColor, at.tint);
    item.outlineWidth = outlineWidth;
    item.cornerRadius = cornerRadius;
    out.push_back(item);
}

void Text::Emit(std::vector<DrawItem>& out, const GraphicPlacement& at) {
    if (text.empty()) return;
    DrawItem item = Base(DrawKind::Text, at, color);
    item.align = alignment;
    // The height is the font size in the item's units, not the rectangle's height: size 36 at text
    // scale 0.5 gives 18.
    item.size = {at.size.x, fontSize * at.textScale};
    // The item points at this label's own string, which must stay alive and unchanged until the
    // list has been drawn.
    item.text = &text;
    item.shrinkToFit = shrinkToFit;
    // The anchor of a left or right aligned label is the middle of that edge.
    const float side = alignment == TextAlign::Left    ? -0.5f
                       : alignment == TextAlign::Right ? 0.5f
                                                       : 0.0f;
    if (side != 0.0f) {
        // Canvas y points down, so a turn reads the other way there.
        const float sign = at.space == DrawSpace::World ? 1.0f : -1.0f;
        const float angle = at.rotation * DEG_TO_RAD * sign;
        const float dx = side * at.size.x;
        // A left aligned label 200 wide centred at (500, 300) anchors at (400, 300). Turned 90
        // degrees on a canvas, it anchors at (500, 400), below the centre.
        item.center = at.center + Vec2{std::cos(angle) * dx, std::sin(angle) * dx};
    }
    out.push_back(item);
}

}  // namespace platform
