#pragma once

#include "platform/entity/component.h"
#include "platform/entity/transform.h"
#include "platform/math/vec.h"

namespace platform {

class Entity;
class Canvas;

// Where a user-interface entity sits inside its parent's rectangle, in canvas pixels (1080
// high, as wide as the screen's shape; origin at the top left, x right, y down). Every point below
// is measured from the top left: anchor (0, 0) is the parent's top-left corner and (1, 1) its
// bottom-right one.
//  - anchorMin/anchorMax: the part of the parent the rectangle hangs on (0..1 of its size);
//  - sizeDelta: the size added to the anchors' span (with equal anchors, the size itself);
//  - pivot: the point of the rectangle (0..1 of its own size) that sits at the anchors'
//    reference point plus anchoredPosition; the entity's scale and rotation apply about it.
// The entity's local position (canvas pixels, y down too) adds to anchoredPosition; data leaves
// it at zero and animations use it to slide controls.
//  - safeArea: the rectangle hangs on its parent's rectangle less the screen's safe margins
//    (a phone's rounded corners and notch), for controls anchored to the screen's edges.
// Outside a canvas (a label or bar in the world) only sizeDelta (in world units) and the pivot
// count; the entity's transform places the rectangle.
class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};
    bool safeArea = false;
};

// The margins kept free at each side of the canvas: a little everywhere for rounded corners,
// and room for a notch or camera hole on the long sides of phones wider than 16:9.
Vec2 SafeMargins(Vec2 canvas);

// A placement on the canvas: local coordinates of an entity's rectangle and the mapping of
// that local space to canvas pixels (a scale, then an offset; rotation only turns drawings).
struct LayoutFrame {
    Vec2 origin;                      // canvas point of local (0, 0): the pivot
    Vec2 scale{1.0f, 1.0f};           // canvas pixels per local unit (the entity scales)
    Vec2 rectMin;                     // top-left corner of the rectangle, local units
    Vec2 rectSize{1920.0f, 1080.0f};  // local units
    float rotation = 0.0f;            // degrees, the sum down the tree

    Vec2 Center() const;               // canvas pixels
    Vec2 Size() const;                 // canvas pixels, never negative
    bool Contains(Vec2 canvas) const;  // axis-aligned, ignoring rotation
    // The same over the rectangle grown, about its centre, to at least minSide on each side.
    bool Contains(Vec2 canvas, float minSide) const;
};

// The whole canvas of the screen (1080 high, as wide as the screen's shape), the frame of a
// Canvas entity.
LayoutFrame CanvasRootFrame();

// The frame of a child laid out by its UIRect (nullptr: it fills the parent, as if anchored to
// both corners with no size change) in its parent's frame, with its local scale and rotation.
LayoutFrame LayoutChild(const LayoutFrame& parent, const UIRect* rect, const Transform& local);

// The Canvas an entity draws on: the nearest one on the entity or its ancestors (nullptr: the
// entity is in the world).
Canvas* FindCanvas(const Entity& entity);

// The frame of an entity on its canvas, computed from the canvas down (for hit tests).
LayoutFrame ComputeFrame(const Entity& entity, const Canvas& canvas);

}  // namespace platform
