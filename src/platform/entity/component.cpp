/*
 * Moves a component between live and not live, and forwards its routines and delayed calls to the
 * world's schedulers. Activate and Deactivate follow the entity's state, SetEnabled the
 * component's own flag; the component is live when both allow it. The scheduler calls other than
 * StartRoutine need a component already attached to an entity.
 */
#include "platform/entity/component.h"

#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/registry/registry.h"

namespace platform {

EntityRef Component::EntityHandle() const {
    return entity_ != nullptr ? entity_->Ref() : EntityRef{};
}

std::string_view Component::TypeName() const {
    return type_ != nullptr ? std::string_view(type_->name) : std::string_view("Component");
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Off an active entity only the flag changes; Activate reads it later.
    if (entity_ == nullptr || !entity_->ActiveInHierarchy() || entity_->IsDestroyPending()) return;
    if (enabled && !live_) {
        Activate();
    } else if (!enabled && live_) {
        // Routines keep running when a component is merely disabled; Deactivate is what stops
        // them.
        entity_->GetWorld().SetLive(*this, false);
        OnDisable();
    }
}

void Component::Activate() {
    if (entity_->IsDestroyPending()) return;
    if (!awoken_) {
        // Set before the hook, so if Awake enables its own component, the nested Activate does not
        // run Awake again. The live_ test below then prevents a second OnEnable.
        awoken_ = true;
        Awake();
        // Awake may have destroyed or deactivated its own entity.
        if (entity_->IsDestroyPending() || !entity_->ActiveInHierarchy()) return;
    }
    if (enabled_ && !live_) {
        entity_->GetWorld().SetLive(*this, true);
        OnEnable();
    }
}

void Component::Deactivate() {
    if (live_) {
        entity_->GetWorld().SetLive(*this, false);
        OnDisable();
    }
    // Outside the test above, because a disabled component can still have routines running.
    // Delayed calls are left pending.
    StopAllRoutines();
}

// On an inactive entity the routine is dropped, not queued for later.
void Component::StartRoutine(std::string_view name, Routine routine) {
    // Like a deactivated entity, an inactive component cannot run routines.
    if (entity_ == nullptr || !entity_->ActiveInHierarchy()) return;
    entity_->GetWorld().Routines().Start(*this, name, std::move(routine));
}
void Component::StopRoutine(std::string_view name) {
    entity_->GetWorld().Routines().Stop(*this, name);
}
void Component::StopAllRoutines() {
    entity_->GetWorld().Routines().StopAll(*this);
}
bool Component::IsRoutineRunning(std::string_view name) const {
    return entity_->GetWorld().Routines().IsRunning(*this, name);
}

void Component::Invoke(std::string_view op, float delay) {
    // The interval of -1 sets a single call apart from InvokeRepeating, which passes its own.
    entity_->GetWorld().Invokes().Add(*this, op, delay, -1.0f);
}
void Component::InvokeRepeating(std::string_view op, float first, float interval) {
    entity_->GetWorld().Invokes().Add(*this, op, first, interval);
}
void Component::CancelInvoke() {
    entity_->GetWorld().Invokes().Cancel(*this);
}
void Component::CancelInvoke(std::string_view op) {
    entity_->GetWorld().Invokes().Cancel(*this, op);
}
bool Component::IsInvoking(std::string_view op) const {
    return entity_->GetWorld().Invokes().IsPending(*this, op);
}

}  // namespace platform
