#pragma once
// Turns the back key (Escape, the Android back key) into one call on the topmost listener.
#include <vector>

#include "framework/IBackEventLister.h"
#include "platform/scene/Scene.h"
#include "platform/system/SingleInstance.h"

namespace KivFramework {

class KivBackEventService : public eng::Component, public eng::SingleInstance<KivBackEventService> {
public:
    // Oldest first; the same listener may appear twice.
    std::vector<IBackEventLister*> allBackEventListeners;

    ENG_COMPONENT(KivBackEventService)

    void AddListener(IBackEventLister* l);
    void RemoveListener(IBackEventLister* l);
    // Asks the listeners from the last added to the first, up to the first that consumes the key.
    void ProcessBackEvent();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace KivFramework
