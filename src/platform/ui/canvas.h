#pragma once

#include <vector>

#include "platform/engine/draw_system.h"
#include "platform/entity/component.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"

namespace platform {

// The root of a user-interface tree on the 1920x1080 reference canvas. Each frame it walks its
// tree depth first (an entity, then its children in order) and draws every control it meets,
// so later siblings draw over earlier ones and a child over its parent. Canvases draw by
// sortingOrder (higher on top), canvases of equal order in the order they were enabled. A
// canvas below another canvas is drawn by itself, not by the outer walk.
class Canvas : public Component, public Drawable {
public:
    int sortingOrder = 0;
    // The narrowest canvas the layout is designed for (0: any). On a narrower screen (a 4:3
    // tablet showing a 16:9 board) the whole tree shrinks evenly to fit that width.
    float minWidth = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    // Numbers the tree for the pointer each frame, drawn or not.
    void Arrange() override;
    void Draw(DrawList& list) override;

    // The pointer order of a control at this tree index: above every control of a canvas with a
    // lower sortingOrder; within the canvas, later in the tree is on top.
    int PointerOrderOf(int treeIndex, bool isButton) const;
    // The frame the tree is laid out in: the screen's canvas, or a wider one scaled to it.
    LayoutFrame RootFrame() const;

private:
    bool IsOwnNode(const Entity& entity) const;
    void Number(Entity& entity);
    void Walk(Entity& entity, const LayoutFrame& parentFrame, UiLook look, DrawList& list);

    int nextIndex_ = 0;
};

}  // namespace platform
