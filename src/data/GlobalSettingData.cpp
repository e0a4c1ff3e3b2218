/*
 * Turns the JSON settings resource into one cached record that lives until the world is torn down.
 * Instance() loads the text, FromJson() fills a fresh record from it, and the record is kept only
 * if that worked, so a failed load is tried again on the next call. Current() wraps this for
 * readers and falls back to defaults.
 */
#include "data/GlobalSettingData.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/system/System.h"

namespace {
std::unique_ptr<GlobalSettingData> gInstance;
bool gHooked = false;

// An absent or null field leaves `out` as it was. So does a wrong type, since get() throws before
// the assignment.
template <class T>
void ReadField(const nlohmann::json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        eng::log::Warning("GlobalSettingData -> field {} has the wrong type; keeping its default", name);
    }
}
}  // namespace

bool GlobalSettingData::FromJson(const std::string& text, GlobalSettingData& out) {
    // With exceptions turned off here, malformed text comes back as a discarded value.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    // The language may be given as an index from 0 to kGameLanguageCount - 1 or as a name.
    if (auto it = j.find("CurLanguage"); it != j.end()) {
        if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < kGameLanguageCount)
            out.CurLanguage = static_cast<GameLanguage>(it->get<int>());
        else if (auto l = it->is_string() ? GameLanguageFromName(it->get<std::string>()) : std::nullopt)
            out.CurLanguage = *l;
        else
            eng::log::Warning("GlobalSettingData -> CurLanguage is not a language; keeping its default");
    }
    ReadField(j, "isDebugMode", out.isDebugMode);
    ReadField(j, "EnableSdkSandbox", out.EnableSdkSandbox);
    ReadField(j, "EnableGUIDebug", out.EnableGUIDebug);
    ReadField(j, "IsEmptyPackage", out.IsEmptyPackage);
    ReadField(j, "EnableAnalysisLog", out.EnableAnalysisLog);
    ReadField(j, "CommitId", out.CommitId);
    ReadField(j, "SaveFileKey", out.SaveFileKey);
    return true;
}

GlobalSettingData* GlobalSettingData::Instance() {
    if (gInstance) return gInstance.get();
    auto* w = eng::World::current();
    if (!w) return nullptr;
    auto text = w->resources().LoadText(ResourcePath);
    if (!text) return nullptr;
    auto record = std::make_unique<GlobalSettingData>();
    if (!FromJson(*text, *record)) {
        eng::log::Error("GlobalSettingData -> the resource {} is not a JSON object", ResourcePath);
        return nullptr;
    }
    // Registered once per loaded record; the teardown clears the flag too, so the next world hooks
    // again.
    if (!gHooked) {
        gHooked = true;
        w->OnTeardown([] {
            gInstance.reset();
            gHooked = false;
        });
    }
    gInstance = std::move(record);
    // In the editor the record stays as the resource gives it, whatever --debug says.
    if (!w->system().isEditor) gInstance->InitForRunning();
    return gInstance.get();
}

const GlobalSettingData& GlobalSettingData::Current() {
    static const GlobalSettingData kDefaults;
    if (auto* s = Instance()) return *s;
    return kDefaults;
}

void GlobalSettingData::InitForRunning() {
    eng::log::Info("GlobalSettingData -> InitForRunning ");
    // --debug: the debug tools and the on-screen log.
    if (auto* w = eng::World::current(); w && w->system().debug) {
        isDebugMode = true;
        EnableGUIDebug = true;
    }
}
