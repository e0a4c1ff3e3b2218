/*
 * Brings up the service object in a fixed order: the platform configuration is parsed, the
 * preloaded objects are created, and only then are the services started. InitPreloadPrefabs
 * gathers paths from three sources into one list before it creates anything. InitServices then
 * starts the services on this node, so they can already rely on PlatformConfig and the preloaded
 * children.
 */
#include "framework/KivMainController.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/templates/Templates.h"
#include "services/FrameworkSettings.h"

namespace KivFramework {

std::optional<PlatformConfig> KivMainController::PlatformConfig;

void KivMainController::Awake() {
    if (!ClaimInstance()) return;
    // The static value outlives the world, so it is cleared with it.
    world().OnTeardown([] { PlatformConfig.reset(); });
    // The service object lives for the whole run: the game never changes scenes, so nothing
    // more is needed to keep it.
    InitPreloadPrefabs();
    InitServices();
}

void KivMainController::InitPreloadPrefabs() {
    preloaded_.clear();
    auto add = [&](const std::string& path, const char* message) {
        // Compares whole paths, so the first source to name one decides its place in the order.
        if (path.empty() || std::find(preloaded_.begin(), preloaded_.end(), path) != preloaded_.end()) return;
        eng::log::Info("KivMainController -> {} : {}", message, path);
        preloaded_.push_back(path);
    };
    for (auto& p : PreloadPrefabs) add(p, "InitPreloadPrefabs");

    PlatformConfig.reset();
    if (auto text = world().resources().LoadText("AppPlatformConfig")) {
        std::vector<std::string> problems;
        // The leading :: is needed because the static member of the same name hides the type
        // inside this class.
        PlatformConfig = ::KivFramework::PlatformConfig::Parse(*text, &problems);
        if (!PlatformConfig)
            eng::log::Error(
                "KivMainController -> AppPlatformConfig is not a JSON object; no SDK objects created");
        for (auto& p : problems)
            eng::log::Warning("KivMainController -> AppPlatformConfig : bad value of {}", p);
    }
    if (PlatformConfig) {
        // Entries that are not enabled add nothing; the file handlers below have no such switch.
        for (auto& [key, sdk] : PlatformConfig->SdkConfigDic)
            if (sdk.Enable) add(ExtensionMethods::GetPrefab(sdk.Type), "Init Sdk Prefabs");
        for (auto& fh : PlatformConfig->FileHandlers) add(fh.Prefab, "Init FileHandler Prefabs");
    }

    for (auto& path : preloaded_) {
        if (!eng::LoadTemplateJson(world(), path)) continue;  // missing: skipped without a message
        if (eng::Node* n = eng::InstantiateTemplate(world(), path, node())) n->name = path;
    }
}

void KivMainController::InitServices() {
    AllBasicServices.clear();
    // Collected first and started afterwards, so the first InitService already sees the full list.
    // Services on child objects are not picked up.
    for (auto& c : node()->components())
        if (auto* s = dynamic_cast<KivBasicService*>(c.get()); s && !c->IsDestroying())
            AllBasicServices.push_back(s);
    for (auto* s : AllBasicServices) s->InitService();
}

int KivMainController::firtFlowStep() const {
    // Without a saved value the step is 0; firstFlowFinished needs at least 4. The key's spelling
    // must stay, or saved progress would read as 0.
    return settings::GetSavedInt("firtFlowFinished", 0);
}

void KivMainController::SetFirtFlowStep(int step) {
    settings::SetSavedInt("firtFlowFinished", step);
}

}  // namespace KivFramework
