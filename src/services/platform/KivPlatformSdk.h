#pragma once
// The platform layer's vocabulary: a platform SDK (login, exit dialog, game centre) supplied as a
// component of the objects the platform configuration names, and the listener told how an exit
// dialog ended. The game ships no implementation of either; a phone build adds its own.
#include "platform/scene/Scene.h"

namespace KivFramework {

class KivPlatformSdkBase {
public:
    virtual ~KivPlatformSdkBase() = default;
    virtual void Init() = 0;
    virtual void RequestPermissionIfNecessary() = 0;
    virtual void Exit() = 0;
    virtual void Login() = 0;
    virtual void JumpGameCenter() = 0;
};

class KivPlatformExitListenerBase {
public:
    virtual ~KivPlatformExitListenerBase() = default;
    virtual void OnExitCancel() = 0;
    virtual void OnExitConfirm() = 0;
};

}  // namespace KivFramework
