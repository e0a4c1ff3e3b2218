// Frame routines: waits, nesting, ownership and failures.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace {
using namespace eng;
using testsupport::LogCapture;

class Host : public Component {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void Update() override {
        if (journal) journal->push_back("update");
    }
    void LateUpdate() override {
        if (journal) journal->push_back("late");
    }
};

// Sets a flag when the routine's frame is freed.
struct Guard {
    bool* freed;
    ~Guard() { *freed = true; }
};

Routine AfterSeconds(float s, long* frameOut, World* w) {
    co_await WaitSeconds{s};
    *frameOut = w->time().frameCount;
}

Routine Journal(std::vector<std::string>* j) {
    j->push_back("start");
    co_await NextFrame{};
    j->push_back("next-frame");
    co_await WaitEndOfFrame{};
    j->push_back("end-of-frame");
}

Routine Child(std::vector<std::string>* j) {
    j->push_back("child-begin");
    co_await NextFrame{};
    j->push_back("child-end");
}

Routine Parent(std::vector<std::string>* j) {
    j->push_back("parent-begin");
    co_await Child(j);
    j->push_back("parent-after-child");
    co_await Child(j);
    j->push_back("parent-end");
}

Routine Forever(bool* freed, int* ticks) {
    Guard g{freed};
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

Routine Throws(int* reached) {
    co_await NextFrame{};
    ++*reached;
    throw std::runtime_error("routine broke");
}

Routine ParentOfThrower(int* reached, bool* parentContinued) {
    co_await Throws(reached);
    *parentContinued = true;
}

class RoutineTest : public testsupport::WorldTest {
protected:
    Host* MakeHost(const char* name = "Host") { return world().CreateNode(name)->AddComponent<Host>(); }
};

TEST_F(RoutineTest, WaitSecondsResumesOnTheFrameTheTimeIsReached) {
    Host* h = MakeHost();
    long f05 = -1, f0 = -1;
    h->StartRoutine(AfterSeconds(0.5f, &f05, &world()));
    h->StartRoutine(AfterSeconds(0.f, &f0, &world()));
    StepSeconds(1.f);
    EXPECT_EQ(f05, 30);  // 30 frames of 1/60 s
    EXPECT_EQ(f0, 1);    // never in the frame it began
    EXPECT_EQ(world().routines().running(), 0);
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeAtTheirMoments) {
    Host* h = MakeHost();
    std::vector<std::string> j;
    h->journal = &j;
    h->StartRoutine(Journal(&j));
    EXPECT_EQ(j, std::vector<std::string>{"start"});  // runs up to its first wait at once
    Step();
    Step();
    EXPECT_EQ(j, (std::vector<std::string>{"start", "update", "next-frame", "late", "end-of-frame", "update",
                                           "late"}));
}

TEST_F(RoutineTest, FixedStepWaitsFollowTheFixedClock) {
    Host* h = MakeHost();
    int resumes = 0;
    h->StartRoutine([](int* n) -> Routine {
        for (;;) {
            co_await WaitFixedStep{};
            ++*n;
        }
    }(&resumes));
    Step(60);  // one second at 60 Hz: 50 fixed steps of 0.02 s
    EXPECT_EQ(resumes, 50);
    Step(1, 1.f);  // a long frame catches up at most five steps
    EXPECT_EQ(resumes, 55);
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
    Host* h = MakeHost();
    std::vector<std::string> j;
    h->StartRoutine(Parent(&j));
    Step(3);
    EXPECT_EQ(j, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-after-child",
                                           "child-begin", "child-end", "parent-end"}));
    EXPECT_EQ(world().routines().running(), 0);
}

TEST_F(RoutineTest, RoutineEndsWithItsComponentOrNodeDeactivation) {
    Host* a = MakeHost("A");
    Host* b = MakeHost("B");
    bool freedA = false, freedB = false;
    int ticksA = 0, ticksB = 0;
    a->StartRoutine(Forever(&freedA, &ticksA));
    b->StartRoutine(Forever(&freedB, &ticksB));
    Step(2);
    world().Destroy(a->node());
    EXPECT_TRUE(freedA);  // ends as soon as the component is being destroyed
    b->node()->SetActive(false);
    EXPECT_TRUE(freedB);
    const int a0 = ticksA, b0 = ticksB;
    Step(3);
    EXPECT_EQ(ticksA, a0);
    EXPECT_EQ(ticksB, b0);
    b->node()->SetActive(true);
    Step();
    EXPECT_EQ(ticksB, b0);  // not restarted
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutines) {
    Host* h = MakeHost();
    bool freed = false;
    int ticks = 0;
    h->StartRoutine(Forever(&freed, &ticks));
    h->SetEnabled(false);
    Step(2);
    EXPECT_FALSE(freed);
    EXPECT_EQ(ticks, 3);
    h->StopAllRoutines();  // before the locals it writes to go
    EXPECT_TRUE(freed);
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnNodeAndFinishItsStep) {
    Host* h = MakeHost();
    bool after = false, freed = false;
    h->StartRoutine([](Host* self, bool* afterDestroy, bool* fr) -> Routine {
        Guard g{fr};
        co_await NextFrame{};
        self->world().Destroy(self->node());
        *afterDestroy = true;  // the step goes on; the frame is freed at the next wait
        co_await NextFrame{};
        *afterDestroy = false;
    }(h, &after, &freed));
    Step(3);
    EXPECT_TRUE(after);
    EXPECT_TRUE(freed);
    EXPECT_EQ(world().FindRoot("Host"), nullptr);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndLogs) {
    LogCapture log;
    Host* h = MakeHost();
    int reached = 0, ticks = 0;
    bool parentContinued = false, freed = false;
    h->StartRoutine(ParentOfThrower(&reached, &parentContinued));
    h->StartRoutine(Forever(&freed, &ticks));
    Step(3);
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(parentContinued);  // the whole nested chain ends
    EXPECT_EQ(ticks, 4);            // the other routine of the same component goes on
    EXPECT_EQ(log.Count("routine broke"), 1);
    EXPECT_EQ(world().routines().running(h), 1);
    h->StopAllRoutines();
}

TEST_F(RoutineTest, WaitUntilAndRealSeconds) {
    Host* h = MakeHost();
    bool go = false;
    int stage = 0;
    world().time().timeScale = 0.f;  // real-time waits ignore the scale
    h->StartRoutine([](bool* flag, int* st) -> Routine {
        co_await WaitUntil{[flag] { return *flag; }};
        *st = 1;
        co_await WaitRealSeconds{0.25f};
        *st = 2;
    }(&go, &stage));
    Step(5);
    EXPECT_EQ(stage, 0);
    go = true;
    Step();
    EXPECT_EQ(stage, 1);
    Step(14);
    EXPECT_EQ(stage, 1);
    Step(1);
    EXPECT_EQ(stage, 2);
}

// A predicate that ends its own routine (its owner deactivated, destroyed or stopping it) runs to
// its end on a live frame; the routine then ends without resuming.
TEST_F(RoutineTest, AWaitUntilPredicateThatEndsItsOwnRoutineIsSafe) {
    enum How { Stop, Deactivate, Destroy };
    for (How how : {Stop, Deactivate, Destroy}) {
        SCOPED_TRACE(how);
        Host* h = MakeHost();
        bool freed = false, resumed = false, after = false;
        auto tag = std::make_shared<int>(7);
        struct Probe {
            Host* host;
            How how;
            std::shared_ptr<int> tag;
            bool *freed, *resumed, *after;
        } probe{h, how, tag, &freed, &resumed, &after};
        h->StartRoutine([](Probe* pr) -> Routine {
            Guard g{pr->freed};
            auto keep = pr->tag;  // the routine's frame holds a reference until it is freed
            co_await WaitUntil{[pr] {
                if (pr->how == Stop) pr->host->StopAllRoutines();
                if (pr->how == Deactivate) pr->host->node()->SetActive(false);
                if (pr->how == Destroy) pr->host->world().Destroy(pr->host->node());
                *pr->after = true;  // reads its capture: still on a live frame
                return true;
            }};
            *pr->resumed = true;
        }(&probe));
        probe.tag.reset();
        Step(2);
        EXPECT_TRUE(after);
        EXPECT_TRUE(freed);
        EXPECT_FALSE(resumed);
        EXPECT_EQ(world().routines().running(h), 0);
        EXPECT_EQ(tag.use_count(), 1) << "the routine's frame is gone";
        Step();
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveNodeIsRefused) {
    LogCapture log;
    Host* h = MakeHost();
    h->node()->SetActive(false);
    bool freed = false;
    int ticks = 0;
    h->StartRoutine(Forever(&freed, &ticks));
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(world().routines().running(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
namespace {

// A predicate too large for std::function's inline buffer, in a routine ended while it waits (its
// owner stopping it) and in one whose wait comes true: either way it is freed exactly once.
Routine WaitOnLargePredicate(int* value, bool* resumed) {
    long a = 1, b = 2, c = 3;
    co_await WaitUntil{[value, a, b, c] { return *value == a + b + c; }};
    *resumed = true;
}

TEST_F(RoutineTest, AWaitUntilWithALargePredicateIsFreedOnce) {
    for (bool comesTrue : {false, true}) {
        SCOPED_TRACE(comesTrue ? "the wait comes true" : "stopped while waiting");
        Host* h = MakeHost();
        int value = 0;
        bool resumed = false;
        h->StartRoutine(WaitOnLargePredicate(&value, &resumed));
        Step(2);
        if (comesTrue)
            value = 6;
        else
            h->StopAllRoutines();
        Step(2);
        EXPECT_EQ(resumed, comesTrue);
        EXPECT_EQ(world().routines().running(h), 0);
    }
}

}  // namespace
