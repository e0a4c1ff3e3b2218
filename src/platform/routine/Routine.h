#pragma once
// Frame routines: C++20 coroutines that run across frames, owned by a component.
//
//   eng::Routine Blink(Node* n) {
//       for (;;) { n->SetActive(!n->activeSelf()); co_await eng::WaitSeconds{0.5f}; }
//   }
//   component->StartRoutine(Blink(node));
//
// A routine runs synchronously up to its first co_await when started. Waits:
//   WaitSeconds{s}      resumes in the first frame's update phase at which s game seconds have passed
//   WaitRealSeconds{s}  the same in unscaled time
//   NextFrame{}         resumes in the next frame's update phase
//   WaitEndOfFrame{}    resumes at the end of the current frame (after rendering)
//   WaitFixedStep{}     resumes at the next fixed step
//   WaitUntil{pred}     resumes in the first update phase where pred() is true
//   co_await Other(...) runs another routine to its end, then continues
// A routine is destroyed (its locals freed) when its component is destroyed or its node deactivated;
// asked while it runs, that happens at its next co_await. Waits never resume in the frame (or pass)
// they began in. An exception escaping a routine is logged and ends that routine (the whole chain of
// nested routines it belongs to), nothing else.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace eng {

class Component;
struct Time;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;                 // for Seconds / RealSeconds: absolute clock value once armed
        bool armed = false;               // until is relative (seconds) until the runner arms it
        long frame = 0;                   // frame count when the wait began
        std::function<bool()> predicate;  // for Until
        Handle child;                     // for Child: the routine being awaited
        Handle parent;                    // set on a child: who to resume when it ends
        bool done = false;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() {
        auto h = h_;
        h_ = {};
        return h;
    }

    // co_await another routine: runs it to its end (an empty routine continues at once).
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle h_;
};

struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct NextFrame {};
struct WaitEndOfFrame {};
struct WaitFixedStep {};
// g++ 12 copies the operand of a co_await bitwise into the routine's frame and destroys both copies
// when the routine ends at that wait: a WaitUntil therefore owns nothing it must destroy. Its
// predicate sits in a box that the routine takes over when the wait begins (so a WaitUntil is only
// for co_await).
struct WaitUntil {
    template <class F>
    requires std::is_invocable_r_v<bool, F&>
    // The constraint keeps copies of a WaitUntil away from it (clang-tidy 14 does not read it).
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload)
    WaitUntil(F&& predicate) : box(new std::function<bool()>(std::forward<F>(predicate))) {}
    std::function<bool()>* box;
};

// Awaiter plumbing: each wait sets the promise's wait kind and suspends.
namespace detail {
void SetWait(Routine::Handle h, Routine::WaitKind kind, double seconds, std::function<bool()> pred);
template <Routine::WaitKind K>
struct Awaiter {
    double seconds = 0;
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { SetWait(h, K, seconds, std::move(pred)); }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline auto operator co_await(WaitSeconds w) {
    return detail::Awaiter<Routine::WaitKind::Seconds>{w.seconds, {}};
}
inline auto operator co_await(WaitRealSeconds w) {
    return detail::Awaiter<Routine::WaitKind::RealSeconds>{w.seconds, {}};
}
inline auto operator co_await(NextFrame) {
    return detail::Awaiter<Routine::WaitKind::NextFrame>{};
}
inline auto operator co_await(WaitEndOfFrame) {
    return detail::Awaiter<Routine::WaitKind::EndOfFrame>{};
}
inline auto operator co_await(WaitFixedStep) {
    return detail::Awaiter<Routine::WaitKind::FixedStep>{};
}
struct UntilAwaiter {
    std::function<bool()>* box;  // taken over in await_suspend
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        std::unique_ptr<std::function<bool()>> owned(box);
        detail::SetWait(h, Routine::WaitKind::Until, 0, std::move(*owned));
    }
    void await_resume() const noexcept {}
};
inline UntilAwaiter operator co_await(WaitUntil w) {
    return UntilAwaiter{w.box};
}

// Owned by the World: keeps every running routine with its owner and resumes them at their moments.
class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    // The clocks waits are measured on (the World's).
    void SetClock(const Time* time);
    void Start(Component* owner, Routine r);
    void StopAll(Component* owner);
    // Called by the World at its moments.
    void ResumeUpdate();      // Seconds, RealSeconds, NextFrame, Until
    void ResumeEndOfFrame();  // EndOfFrame
    void ResumeFixedStep();   // FixedStep
    int running() const;
    int running(const Component* owner) const;
    void StopEverything();  // teardown

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
