#pragma once
// Input of one World: backends and the automation script push raw events; game code reads the
// state of the current frame. Screen positions are window pixels, origin bottom-left, y up.
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

enum class Key {
    Back,
    Space,
    Enter,
    Left,
    Right,
    Up,
    Down,
    Z,
    Y,
    R,
    S,
    N,
    Plus,
    Minus,
    F1,
    F2,
    F12,
    Tab,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    // Letters of cube notation that the list above lacks, and the modifiers (either side).
    U,
    D,
    L,
    F,
    B,
    M,
    E,
    X,
    Shift,
    Ctrl,
    Alt,
    Count
};

struct Touch {
    int id = 0;
    Vec2 position{0.f};
    Vec2 delta{0.f};
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

struct RawPointerEvent {
    enum class Type { Down, Move, Up } type;
    int id;  // -1: mouse primary button; -2: mouse secondary button; 0..: touch fingers
    Vec2 position;
};

class Input {
public:
    // ---- fed by backends and the script (queued, applied at the start of the next frame) ----
    void PushPointer(RawPointerEvent::Type type, int id, Vec2 position);
    void PushWheel(float dy);
    void PushKey(Key key, bool down);
    void PushMouseMove(Vec2 position);  // hover, no button
    // Events pushed and not yet applied by BeginFrame.
    bool hasQueued() const { return !queue_.empty() || queuedWheel_ != 0 || !queuedKeys_.empty(); }

    // ---- called by the World at the start of each frame ----
    void BeginFrame();

    // ---- read by game code during the frame ----
    bool GetKeyDown(Key k) const;  // went down this frame
    bool GetKey(Key k) const;
    bool GetMouseButtonDown(int button) const;  // 0 primary, 1 secondary
    bool GetMouseButton(int button) const;
    Vec2 mousePosition() const { return mouse_; }
    float wheelDelta() const { return wheel_; }  // steps this frame, positive = away from the user
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_[i]; }
    // The pointer events of this frame, in order (for the event system).
    const std::vector<RawPointerEvent>& pointerEvents() const { return frameEvents_; }
    // Pinch factor of this frame from two touches (ratio of finger distances; 1 = none), or from
    // the wheel on desktop (each step 1.1 or 1/1.1). 0 when no pinch is going on.
    float pinchFactor() const { return pinch_; }

    // Drops everything queued and held (a new scene, or a test starting over).
    void Reset();

private:
    struct Queued {
        RawPointerEvent ev;
        bool hover = false;  // a mouse move with no button: not a pointer event
    };
    std::vector<Queued> queue_;
    std::vector<RawPointerEvent> frameEvents_;
    float queuedWheel_ = 0, wheel_ = 0, pinch_ = 0;
    std::vector<std::pair<Key, bool>> queuedKeys_;
    bool keys_[static_cast<int>(Key::Count)] = {};
    bool keysDown_[static_cast<int>(Key::Count)] = {};
    bool mouse_buttons_[2] = {}, mouse_down_[2] = {};
    Vec2 mouse_{0.f};
    std::vector<Touch> touches_;
    float lastPinchDistance_ = 0;
    int pinchIds_[2] = {-1, -1};  // the two fingers the distance was measured between
    void UpdatePinch();
};

}  // namespace eng
