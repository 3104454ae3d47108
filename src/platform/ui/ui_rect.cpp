/*
 * Turns the tree of interface rectangles into frames in canvas pixels. LayoutChild derives a
 * child's frame from its parent's, and ComputeFrame repeats that step from the canvas down one
 * branch to answer for a single entity. No frame is stored here, so a result reflects the UIRects
 * and local transforms as they stand at the call.
 */
#include "platform/ui/ui_rect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/render/view_mapping.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The part of a UIRect that layout reads; an entity without one fills its parent.
struct Placement {
    Vec2 anchorMin{0.0f, 0.0f};
    Vec2 anchorMax{1.0f, 1.0f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
    bool safeArea = false;
};

Placement PlacementOf(const UIRect* rect) {
    // These defaults stretch over the whole parent, unlike a fresh UIRect, which is 100 by 100 at
    // the parent's centre.
    if (rect == nullptr) return {};
    return {rect->anchorMin,        rect->anchorMax, rect->pivot,
            rect->anchoredPosition, rect->sizeDelta, rect->safeArea};
}

constexpr float CORNER_MARGIN = 16.0f;
constexpr float NOTCH_MARGIN = 72.0f;  // beyond the corner margin
constexpr float TOP_MARGIN = 8.0f;

// The parent's rectangle less the safe margins, which are canvas pixels.
void ShrinkToSafeArea(const LayoutFrame& parent, Vec2& min, Vec2& size) {
    const Vec2 margins =
        SafeMargins(HasEngine() ? GetEngine().CanvasSize() : Vec2{CANVAS_WIDTH, CANVAS_HEIGHT});
    // Margins are divided by the parent's scale because the rectangle is in local units: 16 pixels
    // under a scale of 2 are 8 units. A zero scale gives no margin instead of a division by zero.
    const Vec2 local{parent.scale.x != 0.0f ? margins.x / std::fabs(parent.scale.x) : 0.0f,
                     parent.scale.y != 0.0f ? margins.y / std::fabs(parent.scale.y) : 0.0f};
    min = min + local;
    size = {std::max(0.0f, size.x - 2.0f * local.x), std::max(0.0f, size.y - 2.0f * local.y)};
}

}  // namespace

Vec2 LayoutFrame::Center() const {
    return origin + Mul(scale, rectMin + rectSize * 0.5f);
}

Vec2 LayoutFrame::Size() const {
    const Vec2 s = Mul(scale, rectSize);
    // A mirrored (negative) scale would give a negative size, and Contains would then match
    // nothing.
    return {std::fabs(s.x), std::fabs(s.y)};
}

bool LayoutFrame::Contains(Vec2 canvas) const {
    return Contains(canvas, 0.0f);
}

bool LayoutFrame::Contains(Vec2 canvas, float minSide) const {
    const Vec2 c = Center();
    const Vec2 size = Size();
    const Vec2 half = Vec2{std::max(size.x, minSide), std::max(size.y, minSide)} * 0.5f;
    return canvas.x >= c.x - half.x && canvas.x <= c.x + half.x && canvas.y >= c.y - half.y &&
           canvas.y <= c.y + half.y;
}

LayoutFrame CanvasRootFrame() {
    LayoutFrame f;
    f.rectSize = HasEngine() ? GetEngine().CanvasSize() : Vec2{CANVAS_WIDTH, CANVAS_HEIGHT};
    return f;
}

Vec2 SafeMargins(Vec2 canvas) {
    // Half the width beyond CANVAS_WIDTH goes to each side, up to NOTCH_MARGIN: 100 extra pixels
    // give 16 + 50 = 66, while 144 or more give 88. Narrower canvases keep the plain 16.
    const float wide = std::clamp((canvas.x - CANVAS_WIDTH) * 0.5f, 0.0f, NOTCH_MARGIN);
    return {CORNER_MARGIN + wide, TOP_MARGIN};
}

LayoutFrame LayoutChild(const LayoutFrame& parent, const UIRect* rect, const Transform& local) {
    const Placement r = PlacementOf(rect);
    Vec2 areaMin = parent.rectMin;
    Vec2 areaSize = parent.rectSize;
    if (r.safeArea) ShrinkToSafeArea(parent, areaMin, areaSize);
    const Vec2 lo = areaMin + Mul(areaSize, r.anchorMin);
    const Vec2 hi = areaMin + Mul(areaSize, r.anchorMax);
    const Vec2 span = hi - lo;
    // With both anchors at 0.5 in a 1920 by 1080 parent, lo and hi meet at (960, 540), the span is
    // zero and sizeDelta alone is the size.
    const Vec2 size = span + r.sizeDelta;
    // The entity's own position is a further offset, so animations can slide controls.
    const Vec2 pivotPoint = lo + Mul(span, r.pivot) + r.anchoredPosition + local.position.Xy();
    LayoutFrame child;
    child.origin = parent.origin + Mul(parent.scale, pivotPoint);
    child.scale = Mul(parent.scale, {local.scale.x, local.scale.y});
    // The rectangle is stored relative to its pivot, so local (0, 0) is the pivot and scaling
    // leaves that point in place. A size of 100 with pivot 0.5 starts at -50.
    child.rectMin = Mul(size, r.pivot) * -1.0f;
    child.rectSize = size;
    child.rotation = parent.rotation + local.rotation;
    return child;
}

Canvas* FindCanvas(const Entity& entity) {
    for (const Entity* e = &entity; e != nullptr; e = e->Parent()) {
        if (Canvas* c = e->GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

LayoutFrame ComputeFrame(const Entity& entity, const Canvas& canvas) {
    const Entity* root = &canvas.GetEntity();
    // The chain from the entity up to (not including) the canvas's own entity.
    std::vector<const Entity*> chain;
    for (const Entity* e = &entity; e != nullptr && e != root; e = e->Parent()) chain.push_back(e);
    LayoutFrame frame = canvas.RootFrame();
    // Walked backwards, since the chain was gathered from the entity upwards and each frame needs
    // its parent's first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        frame = LayoutChild(frame, (*it)->GetComponent<UIRect>(), (*it)->Local());
    }
    return frame;
}

}  // namespace platform
