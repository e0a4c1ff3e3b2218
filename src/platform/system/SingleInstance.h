#pragma once
// One instance of a component per world, reachable as `T::Instance` (the managers and services).
// Each world clears the instance when it is torn down, so the next world (a test's) starts without one.
#include "platform/scene/Scene.h"

namespace eng {

// `self` becomes the instance held in `slot`, unless another one holds it: then `self` is destroyed
// and the answer is false. Called from Awake.
template <class T>
bool ClaimInstance(T*& slot, T* self) {
    if (slot && slot != self) {
        self->world().Destroy(self);
        return false;
    }
    slot = self;
    self->world().OnTeardown([&slot] { slot = nullptr; });
    return true;
}

// `self` becomes the instance whatever held it (a service that its controller starts).
template <class T>
void TakeInstance(T*& slot, T* self) {
    slot = self;
    self->world().OnTeardown([&slot] { slot = nullptr; });
}

// Clears `slot` when `self` holds it. Called from OnDestroy.
template <class T>
void ReleaseInstance(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

// Base of a component kept once per world: `Instance` is the live one, null when there is none.
template <class T>
class SingleInstance {
public:
    static inline T* Instance = nullptr;

protected:
    bool ClaimInstance() { return eng::ClaimInstance(Instance, self()); }
    void TakeInstance() { eng::TakeInstance(Instance, self()); }
    void ReleaseInstance() { eng::ReleaseInstance(Instance, self()); }

private:
    T* self() { return static_cast<T*>(this); }
};

}  // namespace eng
