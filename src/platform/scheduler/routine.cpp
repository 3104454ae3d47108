#include "platform/scheduler/routine.h"

#include <array>
#include <new>

#include "platform/time/game_time.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SOULSPIRE_POISON(at, size) ASAN_POISON_MEMORY_REGION(at, size)
#define SOULSPIRE_UNPOISON(at, size) ASAN_UNPOISON_MEMORY_REGION(at, size)
#else
#define SOULSPIRE_POISON(at, size) ((void)(at), (void)(size))
#define SOULSPIRE_UNPOISON(at, size) ((void)(at), (void)(size))
#endif

namespace platform {

namespace {

// Freed frames, one list per 64 bytes of size, linked through their first word; routines run
// on the game's one thread. The rest of a kept frame is poisoned for the address sanitizer, so
// a use after its routine ended is still caught (the link stays readable to the leak checker).
constexpr std::size_t GRAIN = 64;
constexpr std::size_t KEPT_SIZES = 64;  // frames up to 4 KiB are kept
struct FreeFrame {
    FreeFrame* next;
};
std::array<FreeFrame*, KEPT_SIZES> freed{};

std::size_t SizeClass(std::size_t size) {
    return (size + GRAIN - 1) / GRAIN - 1;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t kind = SizeClass(size);
    if (kind >= KEPT_SIZES) return ::operator new(size);
    FreeFrame* frame = freed[kind];
    if (frame == nullptr) return ::operator new((kind + 1) * GRAIN);
    freed[kind] = frame->next;
    SOULSPIRE_UNPOISON(frame + 1, (kind + 1) * GRAIN - sizeof(FreeFrame));
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t kind = SizeClass(size);
    if (kind >= KEPT_SIZES) {
        ::operator delete(frame);  // sized delete is not on by default in every compiler
        return;
    }
    auto* kept = new (frame) FreeFrame{freed[kind]};
    freed[kind] = kept;
    SOULSPIRE_POISON(kept + 1, (kind + 1) * GRAIN - sizeof(FreeFrame));
}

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
    // A top routine has no parent, so control returns to whoever called resume. The frame stays
    // suspended at its end until its Routine destroys it.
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
    // The deadline is fixed here: 1.5 seconds asked at game time 12.0 ends at 13.5.
    h.promise().wait = {WaitKind::Seconds, Time().time + seconds, nullptr};
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    // Stores the current frame number; the scheduler resumes once the count is greater.
    h.promise().wait = {WaitKind::NextFrame, static_cast<double>(Time().frameCount), nullptr};
}

bool WaitFor::await_ready() const noexcept {
    return operation == nullptr || operation->IsDone();
}

}  // namespace platform
