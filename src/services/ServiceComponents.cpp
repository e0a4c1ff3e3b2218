// Template factory entries of the services layer.
#include "platform/templates/Templates.h"
#include "services/analytics/GameAnalysicTool.h"
#include "services/analytics/KivAnalysisManager.h"
#include "services/analytics/KivFileAnalysis.h"
#include "services/platform/KivPlatformSdkManager.h"

namespace {

using eng::Json;
using eng::TemplateContext;

struct Registrar {
    Registrar() {
        eng::RegisterComponent<KivAnalysis::KivAnalysisManager>(
            "KivAnalysisManager",
            [](KivAnalysis::KivAnalysisManager& c, const Json& j, TemplateContext& ctx) {
                if (auto it = j.find("LoadPrefabs"); it != j.end() && it->is_array()) {
                    c.LoadPrefabs.clear();
                    for (auto& e : *it)
                        if (e.is_string()) c.LoadPrefabs.push_back(e.get<std::string>());
                }
                ctx.Field(j, "CurPagePlace", c.CurPagePlace);
            });
        eng::RegisterComponent<KivAnalysis::KivFileAnalysis>(
            "KivFileAnalysis", [](KivAnalysis::KivFileAnalysis& c, const Json& j, TemplateContext& ctx) {
                ctx.Field(j, "fileName", c.fileName);
                ctx.Field(j, "flushInterval", c.flushInterval);
            });
        eng::RegisterComponent<GameAnalysicTool>("GameAnalysicTool", nullptr);
        eng::RegisterComponent<KivFramework::KivPlatformSdkManager>("KivPlatformSdkManager", nullptr);
    }
} g_registrar;

}  // namespace
