// Tweens: easing curves, exact end values, delays, callbacks, cancelling and destroyed targets.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {
using namespace eng;

TEST(Ease, CurvesHitTheirKnownValues) {
    struct Case {
        Ease ease;
        float t, expect;
    };
    // InOutQuad shows how the table was worked out: at 0.25 it is 2 × 0.25² = 0.125, and at 0.75
    // the mirrored half gives 1 − 2 × 0.25² = 0.875. The InBack and OutBack rows at 0.5 mirror
    // each other too, so they add up to 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InSine, 0.5f, 0.2928932f},     {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expect, 1e-5f) << int(c.ease) << " " << c.t;
    // Walks the enum by number, so an ease declared after InOutSine would not be covered. The ends
    // are compared exactly, without the tolerance used above.
    for (int e = 0; e <= int(Ease::InOutSine); ++e) {
        EXPECT_EQ(Evaluate(Ease(e), 0.f), 0.f);
        EXPECT_EQ(Evaluate(Ease(e), 1.f), 1.f);
    }
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.f);  // the back curves overshoot
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.f);
}

// Hyphens, underscores and the case of the first letter make no difference. An unknown or empty
// name falls back to Linear instead of failing.
TEST(Ease, NamesInEitherSpelling) {
    const std::pair<const char*, Ease> cases[] = {
        {"ease-out-quad", Ease::OutQuad}, {"OutQuad", Ease::OutQuad}, {"inCubic", Ease::InCubic},
        {"ease-in-back", Ease::InBack},   {"OutBack", Ease::OutBack}, {"linear", Ease::Linear},
        {"in_out_sine", Ease::InOutSine}, {"wobbly", Ease::Linear},   {"", Ease::Linear},
    };
    for (auto& [name, ease] : cases) EXPECT_EQ(EaseFromName(name), ease) << name;
}

class TweenTest : public testsupport::WorldTest {
protected:
    Node* n = nullptr;
    void SetUp() override { n = world().CreateNode("N"); }
};

TEST_F(TweenTest, EndsExactlyOnTheEndValueWhateverTheEase) {
    for (Ease e : {Ease::Linear, Ease::OutBack, Ease::InOutSine, Ease::InBack}) {
        // Each round starts from the same pose, since the round before left the node on its end
        // values.
        n->localRotation = QuatFromEuler({10, 20, 30});
        n->localPosition = Vec3(0.f);
        const Quat start = n->localRotation;
        world().tweens().LocalRotateAxis(n, {0, 1, 0}, 90.f, 0.2f).SetEase(e);
        world().tweens().LocalMove(n, {1.f / 3, 2, -7}, 0.3f).SetEase(e);
        StepSeconds(0.5f);
        // The turn is multiplied on the right, so it goes about the node's own Y axis as tilted by
        // the start rotation. Components are compared exactly, so the tween has to finish on this
        // very product and not on a close interpolation.
        const Quat end = start * AngleAxis(90.f, {0, 1, 0});
        EXPECT_EQ(n->localRotation.x, end.x);
        EXPECT_EQ(n->localRotation.y, end.y);
        EXPECT_EQ(n->localRotation.z, end.z);
        EXPECT_EQ(n->localRotation.w, end.w);
        EXPECT_EQ(n->localPosition, Vec3(1.f / 3, 2, -7));
    }
    EXPECT_EQ(world().tweens().running(), 0);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTakesTheStartValueLate) {
    Tween t = world().tweens().LocalMoveY(n, 10.f, 0.5f).SetDelay(0.25f);
    StepSeconds(0.2f);
    EXPECT_EQ(n->localPosition.y, 0.f);
    n->localPosition.y = 4.f;  // moved while the tween waits: it starts from here
    // The clock reaches 0.5 s, which is 0.25 s past the delay and halfway through the move, so y
    // has to lie between 4 and 10. The last wait passes 0.75 s, where delay and duration end.
    StepSeconds(0.3f);
    EXPECT_GT(n->localPosition.y, 4.f);
    EXPECT_LT(n->localPosition.y, 10.f);
    EXPECT_TRUE(t.active());
    StepSeconds(0.5f);
    EXPECT_EQ(n->localPosition.y, 10.f);
    EXPECT_FALSE(t.active());
}

TEST_F(TweenTest, CallbacksAndCancelling) {
    int steps = 0, done = 0;
    float last = -1;
    world().tweens().Value(0, 1, 0.1f, [&](float v) { last = v; }).OnUpdate([&] { ++steps; }).OnComplete([&] {
        ++done;
    });
    StepSeconds(0.5f);
    EXPECT_EQ(last, 1.f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(steps, 6);  // 0.1 s at 60 frames a second, the last step included

    int killedDone = 0;
    Tween k = world().tweens().Scale(n, Vec3(3), 1.f).OnComplete([&] { ++killedDone; });
    Step(3);
    k.Kill();
    // 63 frames in all would outlast the 1 s tween, so a kill that failed would show as a
    // completion and a scale of 3.
    Step(60);
    EXPECT_EQ(killedDone, 0);
    EXPECT_LT(n->localScale.x, 3.f);

    world().tweens().Scale(n, Vec3(5), 1.f).OnComplete([&] { ++killedDone; });
    world().tweens().DelayedCall(
        3.f, [&] { ++killedDone; }, n);
    // Both count as tweens of n: the scale through the node it changes, the call through its last
    // argument. The tween killed earlier is not counted again.
    EXPECT_EQ(world().tweens().Kill(n, true), 2);  // jump to the end and complete
    EXPECT_EQ(n->localScale, Vec3(5));
    EXPECT_EQ(killedDone, 2);
}

TEST_F(TweenTest, DelayedCallsFireOnTheirFrame) {
    // -1 stands for a call that never fired. The frame number is read inside the callback: 0.5 s ×
    // 60 = 30.
    long at0 = -1, at05 = -1;
    world().tweens().DelayedCall(0.f, [&] { at0 = world().time().frameCount; });
    world().tweens().DelayedCall(0.5f, [&] { at05 = world().time().frameCount; });
    StepSeconds(1.f);
    EXPECT_EQ(at0, 1);  // the next update
    EXPECT_EQ(at05, 30);
}

TEST_F(TweenTest, TweensOfADestroyedNodeStop) {
    int done = 0, calls = 0;
    Node* child = world().CreateNode("Child", n);
    world().tweens().LocalMove(child, {5, 5, 5}, 0.5f).OnComplete([&] { ++done; });
    world().tweens().DelayedCall(
        0.1f, [&] { ++calls; }, n);
    world().tweens().Value(
        0, 1, 0.5f, [&](float) { ++calls; }, child);
    Step(2);
    // The value tween has already reported during these two frames; only calls after the
    // destruction matter.
    calls = 0;
    // Destroying the parent must also stop the tweens tied to its child, and running() drops to 0
    // before another frame is stepped.
    world().Destroy(n);
    EXPECT_EQ(world().tweens().running(), 0);
    Step(60);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(calls, 0);
}

// Tweens tied to a component stop with it, whether it goes alone or with its node, and whatever
// node they move; tweens of other components go on.
TEST_F(TweenTest, TweensOwnedByAComponentStopWithIt) {
    struct Owner : Component {};
    for (bool alone : {true, false}) {
        SCOPED_TRACE(alone ? "component destroyed alone" : "with its node");
        Node* host = world().CreateNode("Host");
        Node* target = world().CreateNode("Target");
        auto* owner = host->AddComponent<Owner>();
        // A second component of the same type on the same node shows that ownership goes by
        // instance, not by type or node.
        auto* other = host->AddComponent<Owner>();
        int calls = 0, others = 0;
        world().tweens().DelayedCall(
            0.2f, [&calls] { ++calls; }, owner);
        world()
            .tweens()
            .Value(
                0, 1, 0.5f, [&calls](float) { ++calls; }, owner)
            .SetDelay(0.1f);
        world().tweens().LocalMove(target, {1, 0, 0}, 0.5f).OnComplete([&calls] { ++calls; }).SetOwner(owner);
        // With the whole host destroyed, `other` goes as well, so in that round the control call
        // has no owner and must still fire.
        world().tweens().DelayedCall(
            0.2f, [&others] { ++others; }, alone ? other : nullptr);
        // Two frames are about 0.03 s, short of both the 0.1 s and 0.2 s delays, so calls is still
        // 0 when the owner goes.
        Step(2);
        if (alone)
            world().Destroy(owner);
        else
            world().Destroy(host);
        Step(60);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(others, 1) << "other components' tweens go on";
        EXPECT_LT(target->localPosition.x, 0.5f) << "the move stopped where it was";
        world().Destroy(target);
        if (alone) world().Destroy(host);
        Step();
    }
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    int second = 0;
    Tween other = world().tweens().LocalMoveX(n, 9.f, 5.f);
    world().tweens().DelayedCall(0.f, [&] {
        world().tweens().Kill(n);  // kills `other` during the update that runs us
        // A zero-length tween still reports its value once before completing, and its completion
        // calls KillAll from inside the update.
        world().tweens().Value(0, 1, 0.f, [&](float) { ++second; }).OnComplete([&] {
            world().tweens().KillAll();
        });
    });
    Step();
    EXPECT_FALSE(other.active());
    EXPECT_EQ(second, 0);  // made during an update: runs in the next one
    Step();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(world().tweens().running(), 0);
}

TEST_F(TweenTest, WorldSpaceTweensAndTimeScale) {
    Node* p = world().CreateNode("P");
    // The parent's scale and turn make world and local values differ, so a tween that wrote the
    // world target into the local fields would miss it.
    p->localScale = Vec3(2);
    p->SetLocalEulerAngles({0, 90, 0});
    Node* c = world().CreateNode("C", p);
    world().tweens().Move(c, {1, 2, 3}, 0.2f);
    world().tweens().Rotate(c, QuatFromEuler({0, 0, 45}), 0.2f);
    world().time().timeScale = 0.5f;
    Tween u = world().tweens().LocalMoveY(n, 1.f, 0.2f).SetUnscaled();
    Step(12);  // 0.2 s real, 0.1 s of game time
    EXPECT_FALSE(u.active());
    EXPECT_GT(glm::length(c->position() - Vec3(1, 2, 3)), 0.01f);  // half speed: not there yet
    Step(12);
    EXPECT_NEAR(glm::length(c->position() - Vec3(1, 2, 3)), 0.f, 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value: 1 means the
    // two agree.
    EXPECT_NEAR(std::fabs(glm::dot(c->rotation(), QuatFromEuler({0, 0, 45}))), 1.f, 1e-5f);
}

}  // namespace
