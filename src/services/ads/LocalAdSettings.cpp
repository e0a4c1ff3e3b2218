#include "services/ads/LocalAdSettings.h"

#include "platform/scene/Scene.h"

namespace KivAds {

LocalAdSettings& LocalAdSettings::Get() {
    static LocalAdSettings settings;
    static eng::World* hooked = nullptr;
    // Tied to the running world: its teardown brings the defaults back, so tests stay independent.
    if (eng::World* w = eng::World::current(); w && w != hooked) {
        hooked = w;
        w->OnTeardown([] {
            settings = LocalAdSettings{};
            hooked = nullptr;
        });
    }
    return settings;
}

}  // namespace KivAds
