#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace platform {

// Sprites are named by the path of their SVG under assets/sprites without the extension
// ("enemies/runner"); the sprite library interns each name to a small id at load time.
using SpriteId = std::uint32_t;
inline constexpr SpriteId NO_SPRITE = 0;

// World items use world units with y up (the camera shows 10 units of height or more); canvas
// items use canvas pixels (1080 high, as wide as the screen's shape) with the origin at the
// top left and y down.
enum class DrawSpace : std::uint8_t { World, Canvas };

enum class DrawKind : std::uint8_t {
    Sprite,  // an SVG picture stretched to size, tinted
    Fill,    // a sprite cut by a fill fraction (health bars, progress bars, cooldowns)
    Panel,   // a rounded rectangle with an outline, the user interface's panel theme
    Text,    // a text label
    Circle,  // a filled or outlined circle (range circles)
};

enum class FillMethod : std::uint8_t { Horizontal, Radial };
enum class TextAlign : std::uint8_t { Left, Center, Right };

struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    DrawSpace space = DrawSpace::World;
    SpriteId sprite = NO_SPRITE;
    Vec2 center;  // centre of the item (text: the anchor point of its alignment)
    // Full width and height: the box a sprite fits inside keeping its aspect ratio. Text: size.y
    // is the font size in the item's units (canvas pixels, or world units in the world).
    Vec2 size;
    float rotation = 0.0f;  // degrees, counter-clockwise in world space
    Color tint;
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;
    float cornerRadius = 0.0f;  // panels, in the item's own units
    float fill = 1.0f;          // Fill items: 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    TextAlign align = TextAlign::Center;
    bool flipX = false;
    bool shrinkToFit = false;  // Text: scaled down to size.x when wider
    bool cover = false;        // Sprite: fills the whole box keeping its aspect, cut to the box
    int sortingOrder = 0;  // higher draws later; ties are broken by z (smaller z is nearer, later)
    float z = 0.0f;
    const std::string* text = nullptr;  // Text items; the label owns the string for the frame
};

// Everything one frame draws. The engine fills it each frame; a back end sorts and paints it.
// The vectors keep their capacity so steady frames allocate nothing.
struct DrawList {
    Vec2 cameraCenter;                  // world point at the centre of the view
    float cameraHeight = 10.0f;         // world units shown from bottom to top
    Vec2 canvasSize{1920.0f, 1080.0f};  // the canvas the items were laid out on
    Color clearColor{0.08f, 0.09f, 0.12f, 1.0f};
    std::vector<DrawItem> world;
    std::vector<DrawItem> canvas;  // drawn over the world, in submission order after sorting
    float overlayAlpha = 0.0f;     // the full-screen fade, drawn after everything
    Color overlayColor{0.0f, 0.0f, 0.0f, 1.0f};

    void Clear() {
        world.clear();
        canvas.clear();
        overlayAlpha = 0.0f;
    }
};

}  // namespace platform
