#pragma once

#include <vector>

#include "platform/entity/entity_ref.h"
#include "platform/input/input_state.h"
#include "platform/math/vec.h"
#include "platform/render/view_mapping.h"

namespace platform {

class Entity;

// A user-interface control that can take the pointer (buttons, and anything that blocks
// presses from reaching the battlefield).
class PointerControl {
public:
    virtual ~PointerControl() = default;
    virtual bool HitTest(Vec2 canvas) const = 0;
    // Whether the point is on the control's picture itself, not only on the larger touch area
    // a small button takes presses over.
    virtual bool HitsPicture(Vec2 canvas) const { return HitTest(canvas); }
    // A button, or a picture on a button that passes its presses to it.
    virtual bool IsPartOfButton() const { return false; }
    // Higher is on top.
    virtual int PointerOrder() const = 0;
    virtual void OnControlPress() {}
    virtual void OnControlRelease(bool inside) { (void)inside; }
};

// Routes the primary pointer: a press goes to the topmost control under it, otherwise to the
// entity whose collider under it is nearest the camera; that one gets the drags and the
// release, wherever the release happens. A small button's larger touch area gives way to a
// button whose picture is under the pointer (a badge on a level marker does not take the
// marker's presses), but not to a panel behind it (a dialog's small buttons keep theirs).
class PointerRouter {
public:
    void AddControl(PointerControl& control);
    void RemoveControl(PointerControl& control);
    void Route(const InputState& input);
    // The world point under a canvas point, through the main camera.
    Vec2 WorldPoint(Vec2 canvas) const;
    bool IsOverControl(Vec2 canvas) const;

    // Set by the physics layer: the entity whose collider under the world point is nearest.
    using ColliderPicker = Entity* (*)(Vec2 world);
    void SetColliderPicker(ColliderPicker picker) { picker_ = picker; }
    void SetCamera(const CameraView& view) { view_ = view; }
    const CameraView& View() const { return view_; }

private:
    PointerControl* TopControl(Vec2 canvas) const;
    void SendToEntity(int phase, const InputState& input);

    std::vector<PointerControl*> controls_;
    PointerControl* pressedControl_ = nullptr;
    EntityRef pressedEntity_;
    ColliderPicker picker_ = nullptr;
    CameraView view_;
};

}  // namespace platform
