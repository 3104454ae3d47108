/*
 * Follows one press at a time from start to release. Route picks the target when the press begins,
 * a control first and otherwise an entity found by the picker, and remembers it so that later
 * frames go to the same target wherever the pointer moves. Controls are held as plain pointers, so
 * they must be removed before they are destroyed.
 */
#include "platform/engine/pointer_router.h"

#include <algorithm>

#include "platform/entity/entity.h"

namespace platform {

void PointerRouter::AddControl(PointerControl& control) {
    controls_.push_back(&control);
}

void PointerRouter::RemoveControl(PointerControl& control) {
    std::erase(controls_, &control);
    // Forgetting the press keeps Route from calling a removed control on release.
    if (pressedControl_ == &control) pressedControl_ = nullptr;
}

Vec2 PointerRouter::WorldPoint(Vec2 canvas) const {
    return CanvasToWorld(view_, canvas);
}

// One pass finds the highest touch area and the highest picture under the point. If a badge of
// order 5 is hit only on its touch area and a marker of order 3 on its picture, the marker wins if
// it is part of a button; otherwise the badge keeps the press.
PointerControl* PointerRouter::TopControl(Vec2 canvas) const {
    PointerControl* top = nullptr;
    PointerControl* topPicture = nullptr;
    for (PointerControl* c : controls_) {
        if (!c->HitTest(canvas)) continue;
        // Ties go to the control enabled last, which draws on top.
        if (top == nullptr || c->PointerOrder() >= top->PointerOrder()) top = c;
        if (c->HitsPicture(canvas) &&
            (topPicture == nullptr || c->PointerOrder() >= topPicture->PointerOrder())) {
            topPicture = c;
        }
    }
    if (top == nullptr || top == topPicture || topPicture == nullptr) return top;
    return topPicture->IsPartOfButton() ? topPicture : top;
}

bool PointerRouter::IsOverControl(Vec2 canvas) const {
    return TopControl(canvas) != nullptr;
}

// Phase 0 is down, 1 is drag, 2 is up. An entity that no longer exists gets nothing.
void PointerRouter::SendToEntity(int phase, const InputState& input) {
    Entity* e = pressedEntity_.Get();
    if (e == nullptr) return;
    const PointerEvent event{WorldPoint(input.current.canvas), input.current.canvas};
    // Copy the list: a hook may add components.
    std::vector<Component*> targets;
    for (const auto& c : e->Components()) targets.push_back(c.get());
    for (Component* c : targets) {
        // Asked just before each call, because an earlier hook may have disabled this component.
        if (!c->IsActiveAndEnabled()) continue;
        if (phase == 0) c->OnPointerDown(event);
        if (phase == 1) c->OnPointerDrag(event);
        if (phase == 2) c->OnPointerUp(event);
    }
}

// A press in frame 1, held through 2 and 3 and released in 4, sends an entity down, drag, drag,
// up. Controls hear only the press and the release.
void PointerRouter::Route(const InputState& input) {
    const Vec2 canvas = input.current.canvas;
    if (input.Pressed()) {
        pressedControl_ = TopControl(canvas);
        pressedEntity_ = {};
        if (pressedControl_ != nullptr) {
            pressedControl_->OnControlPress();
        } else if (picker_ != nullptr) {
            if (Entity* hit = picker_(WorldPoint(canvas))) {
                pressedEntity_ = hit->Ref();
                SendToEntity(0, input);
            }
        }
        return;
    }
    if (input.current.down) {
        if (pressedEntity_) SendToEntity(1, input);
        return;
    }
    if (input.Released()) {
        if (pressedControl_ != nullptr) {
            PointerControl* control = pressedControl_;
            // Cleared before the call, so the hook finds no press pending, even if it removes the
            // control.
            pressedControl_ = nullptr;
            control->OnControlRelease(control->HitTest(canvas));
        }
        if (pressedEntity_) {
            SendToEntity(2, input);
            pressedEntity_ = {};
        }
    }
}

}  // namespace platform
