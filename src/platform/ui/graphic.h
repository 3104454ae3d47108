#pragma once

#include <vector>

#include "platform/engine/draw_system.h"
#include "platform/engine/pointer_router.h"
#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/render/draw_list.h"
#include "platform/ui/control_pointer.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Canvas;

// How a button changes the look of its own entity and everything below it while drawing.
struct UiLook {
    Color tint;            // multiplies every colour
    float yOffset = 0.0f;  // canvas pixels, downwards
};

// Where one graphic draws this frame, already in the draw list's units: canvas pixels on a
// canvas, world units (y up) in the world.
struct GraphicPlacement {
    DrawSpace space = DrawSpace::Canvas;
    Vec2 center;
    Vec2 size;
    float rotation = 0.0f;
    bool flipX = false;
    float textScale = 1.0f;  // font pixels to the item's units
    int sortingOrder = 0;
    float z = 0.0f;
    Color tint;  // the look's tint times the animation tint
};

// The base of the drawn user-interface controls (Image, Panel, Text). On a canvas the canvas
// draws them in tree order; elsewhere they draw themselves in the world at their entity's
// transform, sized by their UIRect. On a canvas a raycast target takes the pointer, so presses
// on it never reach the battlefield; its entity's components hear the press, drags and release,
// and the nearest button at or above it is pressed.
class UiGraphic : public Component, public Drawable, public PointerControl {
public:
    Color color;
    int sortingOrder = 0;  // in the world only; on a canvas the tree decides
    bool raycastTarget = true;

    // The animator's tint, multiplied with color.
    void SetAnimationTint(Color tint) { animationTint_ = tint; }
    Color AnimationTint() const { return animationTint_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Called by the canvas walks: the place in the tree for the pointer, then this frame's
    // layout and look.
    void SetTreeIndex(int index) { treeIndex_ = index; }
    void DrawOnCanvas(std::vector<DrawItem>& out, const LayoutFrame& frame, const UiLook& look,
                      int canvasOrder);
    // World drawing (Drawable).
    void Draw(DrawList& list) override;

    bool HitTest(Vec2 canvas) const override;
    bool IsPartOfButton() const override;
    int PointerOrder() const override;
    void OnControlPress() override;
    void OnControlRelease(bool inside) override;

    bool IsOnCanvas() const { return canvas_.Get() != nullptr; }

protected:
    virtual void Emit(std::vector<DrawItem>& out, const GraphicPlacement& at) = 0;
    virtual bool TakesPointer() const { return raycastTarget; }

private:
    ComponentRef<Canvas> canvas_;
    Color animationTint_;
    int treeIndex_ = -1;
    ControlPointer pointer_;
    bool registeredPointer_ = false;
    bool registeredDrawable_ = false;
};

Color Multiply(Color a, Color b);

}  // namespace platform
