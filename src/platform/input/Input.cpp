/*
 * Turns raw events pushed between frames into one steady picture of the input for each frame. The
 * Push calls only fill queues; BeginFrame empties them in order into key, mouse and touch state,
 * and then UpdatePinch derives the zoom factor from the touches or the wheel. The getters read
 * that result, which stays the same until the next BeginFrame or Reset.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
int KeyIndex(Key k) {
    return static_cast<int>(k);
}
bool ValidKey(Key k) {
    return KeyIndex(k) >= 0 && KeyIndex(k) < KeyIndex(Key::Count);
}
// -1 primary, -2 secondary; anything else is not a mouse button.
int MouseButton(int id) {
    return id == -1 ? 0 : id == -2 ? 1 : -1;
}
}  // namespace

void Input::PushPointer(RawPointerEvent::Type type, int id, Vec2 position) {
    queue_.push_back({RawPointerEvent{type, id, position}, false});
}

void Input::PushWheel(float dy) {
    // One NaN or infinity would spoil the sum for the frame, and the pinch factor made from it.
    if (std::isfinite(dy)) queuedWheel_ += dy;
}

void Input::PushKey(Key key, bool down) {
    if (ValidKey(key)) queuedKeys_.emplace_back(key, down);
}

void Input::PushMouseMove(Vec2 position) {
    queue_.push_back({RawPointerEvent{RawPointerEvent::Type::Move, -1, position}, true});
}

void Input::Reset() {
    *this = Input();
}

void Input::BeginFrame() {
    std::fill(std::begin(keysDown_), std::end(keysDown_), false);
    std::fill(std::begin(mouse_down_), std::end(mouse_down_), false);
    for (auto& [key, down] : queuedKeys_) {
        int i = KeyIndex(key);
        if (down && !keys_[i]) keysDown_[i] = true;  // a repeat while held is not a new press
        keys_[i] = down;
    }
    queuedKeys_.clear();

    // Touches that ended last frame are gone; the rest stand still until an event moves them.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == Touch::Phase::Ended; }),
                   touches_.end());
    for (auto& t : touches_) {
        t.phase = Touch::Phase::Stationary;
        t.delta = Vec2(0.f);
    }

    frameEvents_.clear();
    for (const Queued& q : queue_) {
        const RawPointerEvent& e = q.ev;
        // A hover moves the mouse position but stays out of frameEvents_, so readers of
        // pointerEvents never see it.
        if (q.hover) {
            mouse_ = e.position;
            continue;
        }
        frameEvents_.push_back(e);
        if (int b = MouseButton(e.id); b >= 0) {
            mouse_ = e.position;
            if (e.type == RawPointerEvent::Type::Down) {
                // Once set, the flag survives the rest of the frame: a second Down while the
                // button is held is no new press, but it must not erase the first.
                mouse_down_[b] = !mouse_buttons_[b] || mouse_down_[b];
                mouse_buttons_[b] = true;
            } else if (e.type == RawPointerEvent::Type::Up) {
                mouse_buttons_[b] = false;
            }
            continue;
        }
        // Other negative ids stay in frameEvents_ but make no touch.
        if (e.id < 0) continue;
        auto it =
            std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.id; });
        if (e.type == RawPointerEvent::Type::Down) {
            if (it == touches_.end()) {
                touches_.push_back(Touch{e.id, e.position, Vec2(0.f), Touch::Phase::Began});
            } else {  // a finger that went down again before its end was seen
                it->delta = e.position - it->position;
                it->position = e.position;
                it->phase = Touch::Phase::Began;
            }
        } else if (it != touches_.end()) {
            // Several moves in one frame add up: from x 10 to 14 to 20 gives a delta of 10.
            it->delta += e.position - it->position;
            it->position = e.position;
            // Up wins over Began, so a tap that starts and ends within one frame shows as Ended. A
            // new finger that also moves stays Began, or its start would be lost.
            if (e.type == RawPointerEvent::Type::Up)
                it->phase = Touch::Phase::Ended;
            else if (it->phase != Touch::Phase::Began)
                it->phase = Touch::Phase::Moved;
        }
    }
    queue_.clear();

    wheel_ = queuedWheel_;
    queuedWheel_ = 0;
    UpdatePinch();
}

void Input::UpdatePinch() {
    // The first two fingers still down, in the order they went down.
    const Touch* a = nullptr;
    const Touch* b = nullptr;
    for (const Touch& t : touches_) {
        if (t.phase == Touch::Phase::Ended) continue;
        if (!a)
            a = &t;
        else if (!b)
            b = &t;
    }
    if (a && b) {
        float d = glm::length(a->position - b->position);
        bool samePair = pinchIds_[0] == a->id && pinchIds_[1] == b->id;
        // A new pair of fingers (or fingers on one spot) starts the pinch with no change.
        pinch_ = samePair && lastPinchDistance_ > 0 && d > 0 ? d / lastPinchDistance_ : 1.f;
        // Stored even when it is 0; the next frame then yields 1 instead of dividing by zero.
        lastPinchDistance_ = d;
        pinchIds_[0] = a->id;
        pinchIds_[1] = b->id;
        return;
    }
    // Forgetting the pair makes the next two-finger pinch start at 1, even with the same ids.
    lastPinchDistance_ = 0;
    pinchIds_[0] = pinchIds_[1] = -1;
    // Two wheel steps give 1.21, one step back about 0.91.
    pinch_ = wheel_ != 0 ? std::pow(1.1f, wheel_) : 0.f;
}

bool Input::GetKeyDown(Key k) const {
    return ValidKey(k) && keysDown_[KeyIndex(k)];
}

bool Input::GetKey(Key k) const {
    // A key pressed and released within one frame leaves keys_ false; keysDown_ makes it count as
    // held for that frame.
    return ValidKey(k) && (keys_[KeyIndex(k)] || keysDown_[KeyIndex(k)]);
}

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < 2 && mouse_down_[button];
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < 2 && mouse_buttons_[button];
}

}  // namespace eng
