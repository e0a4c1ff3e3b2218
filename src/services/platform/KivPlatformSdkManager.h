#pragma once
// The service over the platform SDKs of the build: it finds them on the service object at set-up
// and passes each call on to all of them, in the order found.
#include <vector>

#include "platform/system/SingleInstance.h"
#include "services/KivBasicService.h"
#include "services/platform/KivPlatformSdk.h"

namespace KivFramework {

class KivPlatformSdkManager : public KivBasicService, public eng::SingleInstance<KivPlatformSdkManager> {
public:
    std::vector<KivPlatformSdkBase*> AllSdkBase;

    ENG_COMPONENT(KivPlatformSdkManager)
    void InitService() override;
    void Init();
    void RequestPermissionIfNecessary();
    void Login();
    void JumpGameCenter();
    // Android only: the SDKs' exit flow, or with none the activity finishes at once.
    void Exit();

protected:
    void OnDestroy() override;
};

}  // namespace KivFramework
