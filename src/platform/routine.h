// Waiting routines: C++20 coroutines that a component starts by name. A routine starts eagerly (it runs
// up to its first wait inside the call that makes it), then the world resumes it when its wait is over.
//
//     Routine typeIn() {
//         co_await seconds(startdelay);           // scaled game time
//         for (...) { ...; co_await seconds(typingDelay); }
//     }
//
// `co_yield value` hands a value back to a routine that awaits this one: `std::any v = co_await inner();`.
#pragma once

#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/coroutine.h"

namespace rt {

struct WaitRequest {
    enum class Kind { None, ScaledSeconds, RealSeconds, NextFrame, Routine, Until };
    Kind kind = Kind::None;
    double amount = 0;
    std::function<bool()> until;
    co::coroutine_handle<> child;
    // Filled in by the scheduler when it first sees the request: the request's own clock reading.
    bool armed = false;
    double deadline = 0;
    uint64_t frame = 0;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::any yielded;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_never initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        template <class V>
        co::suspend_never yield_value(V&& value) {
            yielded = std::forward<V>(value);
            return {};
        }
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) reset(), handle_ = std::exchange(other.handle_, {});
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    promise_type& promise() const { return handle_.promise(); }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_;
};

// Awaiting another routine: resumes when it has finished, with the last value it yielded.
struct ChildAwaiter {
    Routine child;
    bool await_ready() const { return child.done(); }
    template <class P>
    void await_suspend(co::coroutine_handle<P> parent) {
        parent.promise().wait = WaitRequest{WaitRequest::Kind::Routine, 0, {}, child.handle()};
    }
    std::any await_resume() {
        if (!child.valid()) return {};
        if (child.promise().error) std::rethrow_exception(child.promise().error);
        return std::move(child.promise().yielded);
    }
};
inline ChildAwaiter operator co_await(Routine&& child) {
    return ChildAwaiter{std::move(child)};
}

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(co::coroutine_handle<P> h) {
        h.promise().wait = std::move(request);
    }
    void await_resume() const noexcept {}
};

// Seconds of scaled game time: a paused game (time scale 0.001) waits a thousand times longer.
inline WaitAwaiter seconds(double s) {
    return {{WaitRequest::Kind::ScaledSeconds, s}};
}
// Seconds of real time, whatever the time scale.
inline WaitAwaiter realSeconds(double s) {
    return {{WaitRequest::Kind::RealSeconds, s}};
}
inline WaitAwaiter nextFrame() {
    return {{WaitRequest::Kind::NextFrame, 0}};
}
// Resumes on the first routine pass at which `condition` holds (checked once a frame).
inline WaitAwaiter until(std::function<bool()> condition) {
    return {{WaitRequest::Kind::Until, 0, std::move(condition)}};
}

}  // namespace rt
