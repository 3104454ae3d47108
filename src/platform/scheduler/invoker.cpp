/*
 * Keeps a list of timed operation calls and fires the due ones in Run(). Cancelling only marks
 * entries, and calls added during Run() wait in a second list, so operations may add or cancel
 * calls while the list is being walked. Entries hold raw owner pointers, so a component's calls
 * must be cancelled before it goes away.
 */
#include "platform/scheduler/invoker.h"

#include <algorithm>

#include "platform/entity/component.h"
#include "platform/log/log.h"
#include "platform/registry/registry.h"
#include "platform/time/game_time.h"

namespace platform {

bool Invoker::Add(Component& owner, std::string_view op, float delay, float interval) {
    const OpInfo* info =
        owner.Type() != nullptr ? owner.Type()->FindOp(op, ArgKind::None) : nullptr;
    if (info == nullptr) {
        LogWarning("%.*s has no operation %.*s to call later",
                   static_cast<int>(owner.TypeName().size()), owner.TypeName().data(),
                   static_cast<int>(op.size()), op.data());
        return false;
    }
    // A negative delay counts as zero. A call added from inside Run() is first looked at in the
    // next Run().
    Call call{&owner, info, Time().time + std::max(delay, 0.0f), interval, false};
    (running_ ? added_ : calls_).push_back(call);
    return true;
}

void Invoker::Cancel(const Component& owner) {
    for (auto* list : {&calls_, &added_}) {
        for (auto& c : *list) {
            if (c.owner == &owner) c.cancelled = true;
        }
    }
}

void Invoker::Cancel(const Component& owner, std::string_view op) {
    for (auto* list : {&calls_, &added_}) {
        for (auto& c : *list) {
            if (c.owner == &owner && c.op->name == op) c.cancelled = true;
        }
    }
}

bool Invoker::IsPending(const Component& owner, std::string_view op) const {
    for (const auto* list : {&calls_, &added_}) {
        for (const auto& c : *list) {
            if (c.owner == &owner && !c.cancelled && c.op->name == op) return true;
        }
    }
    return false;
}

void Invoker::Run() {
    const double now = Time().time;
    running_ = true;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].cancelled || now < calls_[i].due) continue;
        Call call = calls_[i];
        if (call.interval < 0.0f) {
            // Marked before the call, so the operation sees itself as no longer pending and can
            // add itself again.
            calls_[i].cancelled = true;
        } else {
            // At most one call per frame, even when the interval is shorter than the frame.
            calls_[i].due = std::max(call.due + call.interval, now + 1e-6);
        }
        call.op->call(*call.owner, OpArg{});
    }
    running_ = false;
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    for (const auto& c : added_) {
        if (!c.cancelled) calls_.push_back(c);
    }
    added_.clear();
}

}  // namespace platform

namespace platform {

void Invoker::ShiftTime(double seconds) {
    // Shifting keeps the remaining wait: a call due at 12 when the clock goes from 10 to 3 moves
    // by -7 to 5, still two seconds ahead.
    for (Call& call : calls_) call.due += seconds;
    for (Call& call : added_) call.due += seconds;
}

}  // namespace platform
