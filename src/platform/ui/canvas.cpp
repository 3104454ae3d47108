/*
 * Lays out, draws and numbers one tree of user-interface entities. Arrange gives each entity a
 * depth-first index, which PointerOrderOf later turns into a single number for comparing controls;
 * Draw walks the same tree in the same order, passing frame and look from parent to child. Both
 * walks use IsOwnNode to decide where to stop, so what is drawn on top also comes first for the
 * pointer.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/ui/button.h"

namespace platform {

namespace {
// Pointer orders pack the canvas order above the tree index, so the canvas order is bounded.
constexpr int MAX_CANVAS_ORDER = 1000;
// Each tree index takes two values, so this leaves room for 524288 indices. At order 1000 the
// largest result is 1049624575, which still fits a 32-bit int.
constexpr int INDICES_PER_CANVAS = 1 << 20;
}  // namespace

void Canvas::OnEnable() {
    GetEngine().Drawing().Add(*this);
}

void Canvas::OnDisable() {
    GetEngine().Drawing().Remove(*this);
}

int Canvas::PointerOrderOf(int treeIndex, bool isButton) const {
    const int order = std::clamp(sortingOrder, -MAX_CANVAS_ORDER, MAX_CANVAS_ORDER);
    const int index = std::clamp(treeIndex, -1, INDICES_PER_CANVAS / 2 - 1);
    // Order 2 and index 5 give 2097152 + 10 = 2097162 for a graphic and 2097163 for a button, so a
    // button beats a graphic on its own entity but not one later in the tree.
    return order * INDICES_PER_CANVAS + index * 2 + (isButton ? 1 : 0);
}

void Canvas::Arrange() {
    nextIndex_ = 0;
    Number(GetEntity());
}

LayoutFrame Canvas::RootFrame() const {
    LayoutFrame frame = CanvasRootFrame();
    if (minWidth <= frame.rectSize.x || frame.rectSize.x <= 0.0f) return frame;
    // A 1440x1080 frame with minWidth 1920 gets scale 0.75 and a layout size of 1920x1440, which
    // covers the same screen area once scaled.
    const float scale = frame.rectSize.x / minWidth;
    frame.scale = {scale, scale};
    frame.rectSize = frame.rectSize * (1.0f / scale);
    return frame;
}

void Canvas::Draw(DrawList& list) {
    Walk(GetEntity(), RootFrame(), UiLook{}, list);
}

// The canvas's own entity must pass although it carries a Canvas; any other entity with one is
// left out together with everything below it.
bool Canvas::IsOwnNode(const Entity& entity) const {
    return entity.ActiveInHierarchy() &&
           (&entity == &GetEntity() || entity.GetComponent<Canvas>() == nullptr);
}

void Canvas::Number(Entity& entity) {
    if (!IsOwnNode(entity)) return;
    // Buttons and graphics on one entity share its index; inactive entities use none up.
    const int index = nextIndex_++;
    for (const auto& c : entity.Components()) {
        if (auto* button = ComponentCast<Button>(c.get());
            button != nullptr && button->IsActiveAndEnabled()) {
            button->SetTreeIndex(index);
        }
        if (auto* graphic = ComponentCast<UiGraphic>(c.get());
            graphic != nullptr && graphic->IsActiveAndEnabled()) {
            graphic->SetTreeIndex(index);
        }
    }
    for (std::size_t i = 0; i < entity.ChildCount(); ++i) {
        if (Entity* child = entity.Child(i)) Number(*child);
    }
}

// The look is passed by value, so a button's change reaches its descendants but not its siblings.
// Buttons are applied in a loop of their own, so their place among the components does not matter.
void Canvas::Walk(Entity& entity, const LayoutFrame& parentFrame, UiLook look, DrawList& list) {
    if (!IsOwnNode(entity)) return;
    const LayoutFrame frame = &entity == &GetEntity()
                                  ? parentFrame
                                  : LayoutChild(parentFrame, entity.GetComponent<UIRect>(),
                                                std::as_const(entity).Local());
    // A button changes the look of its own entity's graphics as well as its children's.
    for (const auto& c : entity.Components()) {
        if (auto* button = ComponentCast<Button>(c.get());
            button != nullptr && button->IsActiveAndEnabled()) {
            look = button->ApplyLook(look);
        }
    }
    for (const auto& c : entity.Components()) {
        if (auto* graphic = ComponentCast<UiGraphic>(c.get());
            graphic != nullptr && graphic->IsActiveAndEnabled()) {
            graphic->DrawOnCanvas(list.canvas, frame, look, sortingOrder);
        }
    }
    for (std::size_t i = 0; i < entity.ChildCount(); ++i) {
        if (Entity* child = entity.Child(i)) Walk(*child, frame, look, list);
    }
}

}  // namespace platform
