#pragma once
// The root of the service object: creates the preloaded objects (its own list, then the SDK and
// file-handler objects the platform configuration names, each path once) and starts every
// service beside it in component order.
#include <optional>
#include <string>
#include <vector>

#include "platform/system/SingleInstance.h"
#include "services/KivBasicService.h"
#include "services/PlatformConfig.h"

namespace KivFramework {

class KivMainController : public eng::Component, public eng::SingleInstance<KivMainController> {
public:
    // The parsed "AppPlatformConfig"; none when the resource is absent or does not parse.
    static std::optional<::KivFramework::PlatformConfig> PlatformConfig;

    std::vector<std::string> PreloadPrefabs;
    std::vector<KivBasicService*> AllBasicServices;

    ENG_COMPONENT(KivMainController, PreloadPrefabs)

    // First-run progress hook (saved under "firtFlowFinished"); nothing in this game uses it.
    int firtFlowStep() const;
    void SetFirtFlowStep(int step);
    bool firstFlowFinished() const { return firtFlowStep() > 3; }

    // The unique, non-empty paths created at start, in first-seen order.
    const std::vector<std::string>& preloadedPaths() const { return preloaded_; }

protected:
    void Awake() override;

private:
    void InitPreloadPrefabs();
    void InitServices();
    std::vector<std::string> preloaded_;
};

}  // namespace KivFramework
