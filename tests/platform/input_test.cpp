// Input: queued events become the next frame's state; pinch factor from two fingers or the wheel.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"

namespace eng {
namespace {

using T = RawPointerEvent::Type;

TEST(InputTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
    Input in;
    in.PushKey(Key::Back, true);
    EXPECT_FALSE(in.GetKeyDown(Key::Back));  // nothing happens before the frame starts
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::Back));
    EXPECT_TRUE(in.GetKey(Key::Back));
    in.PushKey(Key::Back, true);  // a repeat while held
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::Back));
    EXPECT_TRUE(in.GetKey(Key::Back));
    in.PushKey(Key::Back, false);
    in.BeginFrame();
    EXPECT_FALSE(in.GetKey(Key::Back));
    // Pressed and released within one frame still counts as a press that frame.
    in.PushKey(Key::Space, true);
    in.PushKey(Key::Space, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::Space));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    EXPECT_FALSE(in.GetKey(Key::Count));  // out of range is simply false
}

TEST(InputTest, MousePointerIdsMapToButtons) {
    struct Case {
        int id;
        int button;
    };
    for (Case c : {Case{-1, 0}, Case{-2, 1}}) {
        Input in;
        in.PushPointer(T::Down, c.id, {10, 20});
        in.BeginFrame();
        EXPECT_TRUE(in.GetMouseButtonDown(c.button)) << c.id;
        EXPECT_TRUE(in.GetMouseButton(c.button)) << c.id;
        EXPECT_FALSE(in.GetMouseButton(1 - c.button)) << c.id;
        EXPECT_EQ(in.mousePosition(), Vec2(10, 20));
        EXPECT_EQ(in.touchCount(), 0);
        in.PushPointer(T::Move, c.id, {15, 25});
        in.PushPointer(T::Up, c.id, {15, 25});
        in.BeginFrame();
        EXPECT_FALSE(in.GetMouseButtonDown(c.button));
        EXPECT_FALSE(in.GetMouseButton(c.button));
        EXPECT_EQ(in.mousePosition(), Vec2(15, 25));
        ASSERT_EQ(in.pointerEvents().size(), 2u);  // in order, for the event system
        EXPECT_EQ(in.pointerEvents()[1].type, T::Up);
    }
}

TEST(InputTest, TouchPhasesAcrossFrames) {
    Input in;
    in.PushPointer(T::Down, 0, {100, 100});
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, Touch::Phase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, Touch::Phase::Stationary);
    in.PushPointer(T::Move, 0, {110, 100});
    in.PushPointer(T::Move, 0, {120, 105});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, Touch::Phase::Moved);
    EXPECT_EQ(in.GetTouch(0).delta, Vec2(20, 5));
    in.PushPointer(T::Up, 0, {120, 105});
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);  // the end is seen for one frame
    EXPECT_EQ(in.GetTouch(0).phase, Touch::Phase::Ended);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    // A move of a finger that never went down is ignored.
    in.PushPointer(T::Move, 3, {1, 1});
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, PinchFactorFromTwoFingersAndTheWheel) {
    Input in;
    in.BeginFrame();
    EXPECT_EQ(in.pinchFactor(), 0.f);  // no pinch going on
    in.PushPointer(T::Down, 0, {100, 500});
    in.BeginFrame();
    EXPECT_EQ(in.pinchFactor(), 0.f);  // one finger is no pinch
    in.PushPointer(T::Down, 1, {200, 500});
    in.BeginFrame();
    EXPECT_EQ(in.pinchFactor(), 1.f);  // the pinch starts without a change
    in.PushPointer(T::Move, 1, {250, 500});
    in.BeginFrame();
    EXPECT_NEAR(in.pinchFactor(), 1.5f, 1e-5f);
    in.BeginFrame();
    EXPECT_EQ(in.pinchFactor(), 1.f);  // still pinching, no motion
    in.PushPointer(T::Move, 0, {175, 500});
    in.BeginFrame();
    EXPECT_NEAR(in.pinchFactor(), 0.5f, 1e-5f);
    // A third finger replacing the second starts again from its distance.
    in.PushPointer(T::Up, 1, {250, 500});
    in.PushPointer(T::Down, 2, {375, 500});
    in.BeginFrame();
    EXPECT_EQ(in.pinchFactor(), 1.f);
    in.PushPointer(T::Up, 0, {175, 500});
    in.PushPointer(T::Up, 2, {375, 500});
    in.BeginFrame();
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);

    struct Case {
        float steps, factor;
    };
    for (Case c : {Case{1, 1.1f}, Case{-1, 1 / 1.1f}, Case{2, 1.21f}, Case{0, 0}}) {
        in.PushWheel(c.steps);
        in.BeginFrame();
        EXPECT_NEAR(in.pinchFactor(), c.factor, 1e-5f) << c.steps;
        EXPECT_EQ(in.wheelDelta(), c.steps);
    }
}

}  // namespace
}  // namespace eng
