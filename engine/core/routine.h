#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace qv {

class RoutineScheduler;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind {
        None,
        NextFrame,
        GameSeconds,
        RealSeconds,
        PhysicsStep,
        EndOfFrame,
        Until,
        Routine
    };
    Kind kind = Kind::None;
    float seconds = 0;  // duration as asked; the scheduler turns it into `until`
    double until = 0;   // game or real time at which the wait ends
    std::function<bool()> condition;
    uint64_t routine = 0;  // id of the routine waited for
    uint64_t serial = 0;   // scheduler pass in which the wait began
};

// A coroutine run by the runtime's scheduler on behalf of a behaviour. Create one by calling
// a function returning Routine; start it with Behaviour::startCoroutine, or `co_await` it
// from another routine to run it as a child and wait for it to finish.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        uint64_t id = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, {}); }

    // `co_await child()` inside a routine: runs the child now, resumes when it is done.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

// Identifies a started routine for stopCoroutine and for waiting on it.
struct RoutineHandle {
    uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle& o) const { return id == o.id; }

    // `co_await handle` waits until that routine has finished (at once if it already has).
    bool await_ready() const noexcept;
    bool await_suspend(Routine::Handle waiter) const;
    void await_resume() const noexcept {}
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame, after the updates.
inline detail::WaitAwaiter nextFrame() {
    return {{RoutineWait::Kind::NextFrame}};
}
// Resumes once `s` seconds of game (scaled) time have passed; never earlier than the next frame.
inline detail::WaitAwaiter waitSeconds(float s) {
    return {{RoutineWait::Kind::GameSeconds, s}};
}
// Resumes once `s` seconds of real time have passed, whatever the time scale.
inline detail::WaitAwaiter waitRealSeconds(float s) {
    return {{RoutineWait::Kind::RealSeconds, s}};
}
// Resumes after the next physics step (never while the time scale is 0).
inline detail::WaitAwaiter nextPhysicsStep() {
    return {{RoutineWait::Kind::PhysicsStep}};
}
// Resumes at the end of the frame, after drawing.
inline detail::WaitAwaiter endOfFrame() {
    return {{RoutineWait::Kind::EndOfFrame}};
}
// Resumes in the first frame (from the next one on) where the condition holds.
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    RoutineWait w{RoutineWait::Kind::Until};
    w.condition = std::move(condition);
    return {std::move(w)};
}

}  // namespace qv
