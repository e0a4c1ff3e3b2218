/*
 * Runs coroutines in steps across frames: Start takes over a routine's handle and runs it to its
 * first wait, then each Pass resumes the entries whose wait is due. An entry holds a chain of
 * nested routines, of which only the innermost, leaf, is resumed; Step moves leaf down into a
 * child and back to its parent. The awaiters leave the kind of wait in the promise, where Step and
 * Ready read it. Entries that end are only marked dead and are erased by Compact once busy is back
 * to zero, so code inside a routine may start or stop others.
 */
#include "platform/routine/Routine.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace eng {

// Keeps the exception instead of rethrowing it, so resume() returns normally and Step finds the
// error in the promise.
void Routine::promise_type::unhandled_exception() {
    error = std::current_exception();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        // Exactly one Routine may own a frame; without this both would destroy it.
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// Returning void hands control back to the resume() call in Step, which sees Child and resumes the
// child itself.
void Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    // The child stays owned by this (temporary) Routine in the parent's frame; the runner resumes it.
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = h_;
    h_.promise().parent = parent;
}

namespace detail {
void SetWait(Routine::Handle h, Routine::WaitKind kind, double seconds, std::function<bool()> pred) {
    auto& p = h.promise();
    p.wait = kind;
    p.until = seconds;
    // The seconds are still relative here; Step turns them into an absolute time after the routine
    // has suspended.
    p.armed = false;
    p.predicate = std::move(pred);
}
}  // namespace detail

namespace {
// Its frame count stands still, so a wait begun on it that needs a later frame stays pending while
// it is the clock.
const Time kNoClock{};

std::string Describe(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

struct RoutineRunner::Impl {
    struct Entry {
        Component* owner = nullptr;
        Routine::Handle top;   // owns the chain: nested routines live in their parents' frames
        Routine::Handle leaf;  // the innermost routine, the one that waits
        bool running = false, stop = false, dead = false;
    };
    std::vector<std::unique_ptr<Entry>> entries;
    const Time* clock = &kNoClock;
    int busy = 0;

    void End(Entry& e) {
        // Marked dead and cleared before the destroy, so a StopAll called from a local's
        // destructor skips this entry and the frame is not destroyed twice.
        e.dead = true;
        auto h = e.top;
        e.top = e.leaf = {};
        if (h) h.destroy();  // locals' destructors may start or stop routines: entries stay stable
    }

    // The text was copied from the exception beforehand, because End destroys the promise that
    // holds it.
    void Fail(Entry& e, const std::string& why) {
        if (e.owner && e.owner->node())
            log::Error("Routine -> {} on \"{}\" ended by an exception: {}", e.owner->typeName(),
                       e.owner->node()->path(), why);
        else
            log::Error("Routine -> ended by an exception: {}", why);
        End(e);
    }

    // Follows the chain until a routine really waits. If A awaits B, A is resumed, then B; when B
    // finishes without waiting, A goes on, all in this one call.
    void Step(Entry& e) {
        ++busy;
        e.running = true;
        Routine::Handle h = e.leaf;
        bool finished = false;
        std::string failure;
        for (;;) {
            auto& p = h.promise();
            p.wait = Routine::WaitKind::None;
            h.resume();
            // Tested before done, since a routine that throws also passes final_suspend, which
            // sets done. The parent is not resumed, so it cannot catch a child's exception.
            if (p.error) {
                failure = Describe(p.error);
                break;
            }
            if (p.done) {
                if (p.parent) {
                    h = p.parent;  // continue after the co_await; the parent frees the child
                    e.leaf = h;
                    continue;
                }
                finished = true;
                break;
            }
            if (p.wait == Routine::WaitKind::Child) {
                h = p.child;
                e.leaf = h;
                continue;
            }
            if (!p.armed) {
                // With the clock at 10, WaitSeconds{0.5f} is due at 10.5.
                if (p.wait == Routine::WaitKind::Seconds) p.until += clock->time;
                if (p.wait == Routine::WaitKind::RealSeconds) p.until += clock->unscaledTime;
                p.armed = true;
            }
            p.frame = clock->frameCount;
            break;
        }
        e.running = false;
        // A stop requested while the routine ran takes effect here, now that its frame is
        // suspended and can be destroyed.
        if (!failure.empty())
            Fail(e, failure);
        else if (finished || e.stop)
            End(e);
        --busy;
        Compact();
    }

    // The predicate lives in the routine's frame and may end its own routine (stop it, deactivate or
    // destroy its owner): while it runs the routine counts as running, so that ending waits until it
    // has returned.
    bool AskPredicate(Entry& e, const std::function<bool()>& predicate) {
        ++busy;
        e.running = true;
        bool ready = false;
        std::string failure;
        try {
            ready = predicate();
        } catch (const std::exception& x) {
            failure = x.what();
        } catch (...) {
            failure = "unknown exception";
        }
        e.running = false;
        if (!failure.empty()) {
            Fail(e, failure);
            ready = false;
        } else if (e.stop) {
            End(e);
            // The frame and its predicate are gone after End, so the answer must be false to keep
            // Pass from resuming it.
            ready = false;
        }
        --busy;
        return ready;
    }

    // The pass None stands for the update phase, which serves the timed, NextFrame and Until
    // waits.
    bool Ready(Entry& e, Routine::WaitKind pass) {
        auto& p = e.leaf.promise();
        const long frame = clock->frameCount;
        switch (p.wait) {
            case Routine::WaitKind::Seconds:
                // The later-frame test makes even a wait of 0 seconds last one frame. The small
                // margin absorbs rounding: 10.4999995 counts as having reached 10.5.
                return pass == Routine::WaitKind::None && frame > p.frame && clock->time + 1e-6 >= p.until;
            case Routine::WaitKind::RealSeconds:
                return pass == Routine::WaitKind::None && frame > p.frame &&
                       clock->unscaledTime + 1e-6 >= p.until;
            case Routine::WaitKind::NextFrame:
                return pass == Routine::WaitKind::None && frame > p.frame;
            case Routine::WaitKind::Until:
                if (pass != Routine::WaitKind::None || frame <= p.frame) return false;
                if (!p.predicate) return true;
                return AskPredicate(e, p.predicate);
            case Routine::WaitKind::EndOfFrame:
                return pass == Routine::WaitKind::EndOfFrame;
            case Routine::WaitKind::FixedStep:
                return pass == Routine::WaitKind::FixedStep;
            default:
                return false;
        }
    }

    // One pass over the routines that existed when it began: a routine that waits again, or one
    // started during the pass, waits for the next pass.
    void Pass(Routine::WaitKind pass) {
        ++busy;
        const size_t n = entries.size();
        for (size_t i = 0; i < n; ++i) {
            // Points at the Entry itself, not its slot in the vector, which may move when a
            // routine started in this pass is appended.
            Entry* e = entries[i].get();
            if (e->dead || e->running || !e->leaf) continue;
            if (Ready(*e, pass) && !e->dead) Step(*e);
        }
        --busy;
        Compact();
    }

    void Compact() {
        if (busy > 0) return;
        std::erase_if(entries, [](auto& e) { return e->dead; });
    }
};

RoutineRunner::RoutineRunner() : impl_(std::make_unique<Impl>()) {}
RoutineRunner::~RoutineRunner() {
    // Entries hold bare handles, which free nothing by themselves, so the frames are destroyed
    // here while impl_ still exists for destructors that call back.
    StopEverything();
}

void RoutineRunner::SetClock(const Time* time) {
    impl_->clock = time ? time : &kNoClock;
}

void RoutineRunner::Start(Component* owner, Routine r) {
    if (!r.valid()) return;
    auto e = std::make_unique<Impl::Entry>();
    e->owner = owner;
    // After release the parameter r no longer owns the frame; the entry does.
    e->top = e->leaf = r.release();
    Impl::Entry* raw = e.get();
    // Listed before the first step, so the routine can already be found by a StopAll it calls
    // itself.
    impl_->entries.push_back(std::move(e));
    impl_->Step(*raw);  // runs up to its first co_await now
}

void RoutineRunner::StopAll(Component* owner) {
    Impl& m = *impl_;
    ++m.busy;
    // The size is read again on each turn, so routines that destructors start for this owner
    // during the loop are stopped too.
    for (size_t i = 0; i < m.entries.size(); ++i) {
        Impl::Entry* e = m.entries[i].get();
        if (e->dead || e->owner != owner) continue;
        if (e->running)
            e->stop = true;  // its frame is on the stack: end it when it next suspends
        else
            m.End(*e);
    }
    --m.busy;
    m.Compact();
}

void RoutineRunner::StopEverything() {
    Impl& m = *impl_;
    ++m.busy;
    for (size_t i = 0; i < m.entries.size(); ++i) {
        Impl::Entry* e = m.entries[i].get();
        if (e->dead) continue;
        if (e->running)
            e->stop = true;
        else
            m.End(*e);
    }
    --m.busy;
    m.Compact();
}

void RoutineRunner::ResumeUpdate() {
    impl_->Pass(Routine::WaitKind::None);
}
void RoutineRunner::ResumeEndOfFrame() {
    impl_->Pass(Routine::WaitKind::EndOfFrame);
}
void RoutineRunner::ResumeFixedStep() {
    impl_->Pass(Routine::WaitKind::FixedStep);
}

// Dead entries that still wait for Compact are left out; one marked to stop but still running
// counts.
int RoutineRunner::running() const {
    return static_cast<int>(
        std::count_if(impl_->entries.begin(), impl_->entries.end(), [](auto& e) { return !e->dead; }));
}

int RoutineRunner::running(const Component* owner) const {
    return static_cast<int>(std::count_if(impl_->entries.begin(), impl_->entries.end(),
                                          [owner](auto& e) { return !e->dead && e->owner == owner; }));
}

}  // namespace eng
