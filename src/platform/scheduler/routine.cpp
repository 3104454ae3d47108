#include "platform/scheduler/routine.h"

#include "platform/time/game_time.h"

namespace platform {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        // Hand the scheduler's innermost frame back to the parent and resume it now.
        if (p.leaf != nullptr) {
            *p.leaf = std::coroutine_handle<promise_type>::from_address(p.continuation.address());
        }
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(
    std::coroutine_handle<promise_type> parent) noexcept {
    auto& child = handle_.promise();
    child.continuation = parent;
    child.leaf = parent.promise().leaf;
    parent.promise().wait = {WaitKind::Child, 0.0, nullptr};
    if (child.leaf != nullptr) *child.leaf = handle_;
    return handle_;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = {WaitKind::Seconds, Time().time + seconds, nullptr};
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    h.promise().wait = {WaitKind::NextFrame, static_cast<double>(Time().frameCount), nullptr};
}

bool WaitFor::await_ready() const noexcept {
    return operation == nullptr || operation->IsDone();
}

}  // namespace platform
