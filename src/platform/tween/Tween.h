#pragma once
// Tweens: animate a property over game time with a delay, a Penner easing and callbacks.
//
//   world.tweens().LocalRotateAxis(pivot, axis, 90.f, 0.2f).OnComplete([&] { ... });
//   world.tweens().Fade(group, 0.f, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.1f);
//
// Tweens advance in the World's update phase, after Update and routines. A tween ends exactly on
// its end value; its OnComplete runs then. Tweens of a destroyed node stop without completing.
// Start values are taken when the delay is over. A tween made during an update (from a callback)
// first advances in the next one; killing from a callback is safe, also the tween being called.
// Duration 0 (and DelayedCall(0)) finishes at the next update. A tween whose callbacks use a
// component is tied to it (an owner component, or SetOwner): it stops, without completing, when that
// component is destroyed, on its own or with its node.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace eng {

class Node;
class Component;
class CanvasGroup;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InSine,
    OutSine,
    InOutSine
};
// The eased fraction for t in [0, 1]. Back curves use the overshoot 1.70158.
float Evaluate(Ease ease, float t);
// "ease-out-quad", "OutQuad", "outQuad", "linear"...; unknown names give Linear.
Ease EaseFromName(const std::string& name);

class Tweens;

// A light handle to a running tween; calls on an ended tween do nothing.
class Tween {
public:
    Tween() = default;
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    // Use unscaled time instead of game time.
    Tween& SetUnscaled(bool on = true);
    // Stops with this component (its callbacks use it).
    Tween& SetOwner(Component* owner);
    void Kill(bool complete = false);
    bool active() const;
    unsigned id() const { return id_; }

private:
    friend class Tweens;
    Tween(Tweens* owner, unsigned id) : owner_(owner), id_(id) {}
    Tweens* owner_ = nullptr;
    unsigned id_ = 0;
};

class Tweens {
public:
    Tweens();
    ~Tweens();

    // Rotates about the node's local axis by `degrees`, relative to its rotation when it starts.
    Tween LocalRotateAxis(Node* n, Vec3 axis, float degrees, float duration);
    Tween LocalRotate(Node* n, Quat to, float duration);
    Tween Rotate(Node* n, Quat toWorld, float duration);
    Tween LocalMove(Node* n, Vec3 to, float duration);
    Tween Move(Node* n, Vec3 toWorld, float duration);
    Tween LocalMoveX(Node* n, float x, float duration);
    Tween LocalMoveY(Node* n, float y, float duration);
    Tween Scale(Node* n, Vec3 to, float duration);
    Tween Fade(CanvasGroup* g, float alpha, float duration);
    // A bare number from `from` to `to`; onStep gets the eased value every step (and the end value).
    Tween Value(float from, float to, float duration, std::function<void(float)> onStep,
                Node* owner = nullptr);
    Tween Value(float from, float to, float duration, std::function<void(float)> onStep, Component* owner);
    // Calls fn once after `delay` seconds of game time.
    Tween DelayedCall(float delay, std::function<void()> fn, Node* owner = nullptr);
    Tween DelayedCall(float delay, std::function<void()> fn, Component* owner);

    // Cancels every tween whose target or owner is this node; with complete, jumps them to the end first.
    int Kill(Node* n, bool complete = false);
    int Kill(CanvasGroup* g, bool complete = false);
    int KillAll();
    int running() const;

    // Called by the World each frame.
    void Update(float dt, float unscaledDt);
    // Called when a node is destroyed: its tweens stop.
    void OnNodeDestroyed(const Node* n);
    // Called when a component is destroyed (on its own or with its node): tweens of it (canvas-group
    // fades) and tweens it owns stop.
    void OnComponentDestroyed(const Component* c);

private:
    friend class Tween;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
