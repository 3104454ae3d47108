#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace platform {

// What a suspended routine waits for; the scheduler reads it to decide when to resume.
enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Async, Child };

class AsyncOperation;

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;                     // Seconds: game time to reach; NextFrame: frame number
    const AsyncOperation* async = nullptr;  // Async: resume once done
};

// A timed routine: a coroutine owned by a component and driven by the scheduler. It runs
// synchronously until its first wait when started. Destroying the Routine destroys the
// coroutine frame and any child routine it is awaiting.
class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<> continuation;  // the parent awaiting this one, if any
        std::coroutine_handle<promise_type>* leaf = nullptr;  // the scheduler's innermost frame

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // Frames come back from lists of freed ones, by size: starting a routine allocates
        // nothing once as many of its size have run at once before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle GetHandle() const { return handle_; }

    // Awaiting a routine runs it as a child: the parent resumes when the child has finished.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waits the given number of seconds of game time (stands still at time scale 0).
struct WaitForSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase, also when asked before this frame's has run.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes after this frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = {WaitKind::EndOfFrame, 0.0, nullptr};
    }
    void await_resume() const noexcept {}
};

// Resumes once an asynchronous operation (a scene load) is done.
struct WaitFor {
    const AsyncOperation* operation = nullptr;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = {WaitKind::Async, 0.0, operation};
    }
    void await_resume() const noexcept {}
};

// Progress of work that runs across frames.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    virtual float Progress() const = 0;  // 0..1
};

}  // namespace platform
