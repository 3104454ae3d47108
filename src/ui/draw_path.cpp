/*
 * Draws a row of dots from a stored start point to the pointer while the component is enabled.
 * Update records the pointer and, when space is pressed, the start; Draw turns the two into canvas
 * sprites. The start is a fraction of the canvas and the pointer is in canvas pixels, so Draw
 * scales the start before it subtracts.
 */
#include "ui/draw_path.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/render/draw_list.h"
#include "platform/ui/sprite_lookup.h"

namespace {
constexpr float DOT_SPACING = 10.0f;  // canvas pixels between the dots of the line
constexpr float DOT_SIZE = 8.0f;
constexpr int MAX_DOTS = 400;
constexpr int ON_TOP = 1 << 20;
const platform::Color RED{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void DrawPath::Example() {
    startVertex = {0.0f, 0.0f};
}

void DrawPath::Update() {
    const platform::InputState& input = platform::GetEngine().Input();
    mousePos = input.current.canvas;
    const platform::Vec2 screen = platform::GetEngine().CanvasSize();
    if (input.spacePressed) startVertex = {mousePos.x / screen.x, mousePos.y / screen.y};
}

void DrawPath::OnEnable() {
    platform::GetEngine().Drawing().Add(*this);
}
void DrawPath::OnDisable() {
    platform::GetEngine().Drawing().Remove(*this);
}

void DrawPath::Draw(platform::DrawList& list) {
    if (mat.name.empty()) {
        platform::LogNote("Please Assign a material on the inspector");
        return;
    }
    const platform::Vec2 screen = list.canvasSize;
    const platform::Vec2 from{startVertex.x * screen.x, startVertex.y * screen.y};
    const platform::Vec2 span = mousePos - from;
    const float length = std::sqrt(span.x * span.x + span.y * span.y);
    // One dot more than the whole spacings: 95 pixels give 1 + 9 = 10 dots. From 3990 pixels on
    // the count stays at 400 and the gaps widen instead.
    const int dots = std::min(MAX_DOTS, 1 + static_cast<int>(length / DOT_SPACING));
    platform::DrawItem dot;
    dot.kind = platform::DrawKind::Sprite;
    dot.space = platform::DrawSpace::Canvas;
    dot.sprite = platform::ResolveSprite(mat);
    dot.size = {DOT_SIZE, DOT_SIZE};
    dot.tint = RED;
    dot.sortingOrder = ON_TOP;
    for (int i = 0; i < dots; ++i) {
        // Dividing by dots - 1 puts the first dot on the start and the last on the pointer. A
        // single dot would divide by zero, so it sits at the start.
        const float t = dots > 1 ? static_cast<float>(i) / static_cast<float>(dots - 1) : 0.0f;
        dot.center = from + span * t;
        list.canvas.push_back(dot);
    }
    platform::LogNote("Draw");
}
