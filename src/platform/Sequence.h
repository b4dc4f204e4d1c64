#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

/// What a timed sequence is waiting for before its next step.
struct SequenceWait {
    enum class Kind { None, NextFrame, Scaled, Unscaled };
    Kind kind = Kind::None;
    double seconds = 0.0;
};

/// A timed sequence: a C++20 coroutine owned by the component that started it
/// (`Component::startSequence`). Steps are separated by `co_await wait(s)` (scaled game time),
/// `co_await waitUnscaled(s)` or `co_await nextFrame()`. The component resumes it; destroying the
/// component (or deactivating its object) ends it without running the rest.
class Sequence final {
public:
    struct promise_type {
        SequenceWait wait;
        std::exception_ptr error;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    /// Runs the next step; returns what it waits for now. Rethrows a step's exception.
    SequenceWait resume();

private:
    void destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

/// Awaitable that records the wait in the sequence's promise and suspends.
struct SequenceAwait {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
        h.promise().wait = wait;
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time; stands still while the time scale is 0. A wait of 0 resumes
/// on the next frame.
inline SequenceAwait wait(double seconds) {
    return {{SequenceWait::Kind::Scaled, seconds}};
}
/// Waits `seconds` of real (unscaled) time; used by screens that run during a pause.
inline SequenceAwait waitUnscaled(double seconds) {
    return {{SequenceWait::Kind::Unscaled, seconds}};
}
/// Resumes on the next frame.
inline SequenceAwait nextFrame() {
    return {{SequenceWait::Kind::NextFrame, 0.0}};
}

} // namespace platform
