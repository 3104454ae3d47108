/*
 * Carries one press of a control from start to end, passing it both to the nearest button and to
 * the components of the control's entity. Press begins it, Drag repeats it each frame, and either
 * Release or Cancel ends it; held_ makes calls outside a press do nothing.
 */
#include "platform/ui/control_pointer.h"

#include <vector>

#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {

enum class Phase { Down, Drag, Up };

void Send(Entity& entity, Phase phase) {
    const Vec2 canvas = GetEngine().Input().current.canvas;
    const PointerEvent event{GetEngine().Pointer().WorldPoint(canvas), canvas};
    // Copied: a hook may add components.
    std::vector<Component*> targets;
    for (const auto& c : entity.Components()) targets.push_back(c.get());
    for (Component* c : targets) {
        // Tested at each component's turn, as an earlier hook may have switched it off.
        if (!c->IsActiveAndEnabled()) continue;
        if (phase == Phase::Down) c->OnPointerDown(event);
        if (phase == Phase::Drag) c->OnPointerDrag(event);
        if (phase == Phase::Up) c->OnPointerUp(event);
    }
}

}  // namespace

Button* NearestButton(const Entity& entity) {
    for (const Entity* e = &entity; e != nullptr; e = e->Parent()) {
        if (Button* b = e->GetComponent<Button>(); b != nullptr && b->IsActiveAndEnabled())
            return b;
        // Checked after the button, so a button on the canvas entity itself still counts. Disabled
        // buttons are passed over and the search goes on upward.
        if (e->GetComponent<Canvas>() != nullptr) break;
    }
    return nullptr;
}

void ControlPointer::Press(Entity& entity) {
    held_ = true;
    pressFrame_ = true;
    Button* button = NearestButton(entity);
    button_ = button != nullptr ? ComponentRef<Button>(button->EntityHandle(), button)
                                : ComponentRef<Button>{};
    if (button != nullptr) button->Press();
    Send(entity, Phase::Down);
}

void ControlPointer::Drag(Entity& entity) {
    if (!held_) return;
    if (pressFrame_) {
        pressFrame_ = false;
        return;
    }
    if (GetEngine().Input().current.down) Send(entity, Phase::Drag);
}

void ControlPointer::Release(Entity& entity) {
    if (!held_) return;
    held_ = false;
    pressFrame_ = false;
    if (Button* button = button_.Get()) {
        // State is cleared before the button hears of the release, because its click may disable
        // this control and so call Cancel.
        button_ = {};
        button->Release(button->ContainsPoint(GetEngine().Input().current.canvas));
    }
    Send(entity, Phase::Up);
}

void ControlPointer::Cancel() {
    // Releasing as outside means no click follows, and the components get no pointer-up.
    if (Button* button = button_.Get()) button->Release(false);
    button_ = {};
    held_ = false;
    pressFrame_ = false;
}

}  // namespace platform
