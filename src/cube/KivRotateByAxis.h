#pragma once
// Spins its node about an axis: smoothly on the unscaled clock, or in ticks of RatateDuration.
#include "platform/Engine.h"

class KivRotateByAxis : public eng::Component {
public:
    enum class Space { Self = 0, World = 1 };
    eng::Vec3 rotateAxis{0.f, 1.f, 0.f};
    float rotateSpeed = 120.f;
    float RatateDuration = 0.f;
    float Timer = 0.f;
    Space AnimSpace = Space::Self;

    ENG_COMPONENT(KivRotateByAxis, rotateAxis, rotateSpeed, RatateDuration, AnimSpace)

protected:
    void LateUpdate() override;

private:
    void Turn(const eng::Vec3& eulerDegrees);
};
