/*
 * Builds the analytics back ends and fans events out to them. InitService must run first: it
 * instantiates the optional templates under this node, collects the back ends found there into
 * AnalysisBases and initialises them. Every send then walks that list, so events sent before it is
 * filled reach nobody.
 */
#include "services/analytics/KivAnalysisManager.h"

#include "platform/core/Log.h"
#include "platform/templates/Templates.h"
#include "services/FrameworkSettings.h"

namespace KivAnalysis {

void KivAnalysisManager::Awake() {
    if (!ClaimInstance()) duplicate_ = true;
}

void KivAnalysisManager::OnDestroy() {
    ReleaseInstance();
}

void KivAnalysisManager::InitService() {
    // The controller may start the services before their own creation call has run.
    if (!Instance) Instance = this;
    // A second manager stops here, so it neither creates back ends nor initialises them again.
    if (duplicate_ || Instance != this) return;
    InitAnalysis();
}

void KivAnalysisManager::InitAnalysis() {
    for (auto& name : LoadPrefabs) {
        if (!eng::TemplateExists(world(), name)) continue;    // optional: a missing one is skipped silently
        if (!eng::LoadTemplateJson(world(), name)) continue;  // there but unreadable: logged by the loader
        // Parented to this node because the walk below searches only this subtree.
        eng::InstantiateTemplate(world(), name, node());
    }
    AnalysisBases.clear();
    // Depth first, the manager's own object first; only active objects.
    struct Walk {
        static void Go(eng::Node* n, std::vector<KivAnalysisBase*>& out) {
            // An inactive node hides its whole subtree, so switching one off disables the back
            // ends below it.
            if (!n->activeSelf()) return;
            // Back ends are recognised by interface, not by concrete type; those already being
            // destroyed are skipped because the list keeps raw pointers.
            for (auto& c : n->components())
                if (auto* b = dynamic_cast<KivAnalysisBase*>(c.get()); b && !c->IsDestroying())
                    out.push_back(b);
            for (auto& ch : n->children()) Go(ch.get(), out);
        }
    };
    Walk::Go(node(), AnalysisBases);
    if (AnalysisBases.empty()) {
        eng::log::Error("KivAnalysisManager -> InitAnalysis: no analytics component found; check the prefab");
        return;
    }
    // Initialised only after the walk is complete, in the order the back ends were found.
    for (auto* b : AnalysisBases) b->InitAnalysis();
}

bool KivAnalysisManager::LogFlag() const {
    return KivFramework::settings::AnalysisLog();
}

void KivAnalysisManager::SendEvent(const std::string& key) {
    // Read once per send, so all back ends get the same flag and a changed setting applies from
    // the next event.
    bool log = LogFlag();
    for (auto* b : AnalysisBases) b->SendEvent(key, log);
}

void KivAnalysisManager::SendEventByValue(const std::string& key, const std::string& value) {
    bool log = LogFlag();
    for (auto* b : AnalysisBases) b->SendEventByValue(key, value, log);
}

void KivAnalysisManager::SendEventByDic(const std::string& key, const EventParams& parameters) {
    bool log = LogFlag();
    for (auto* b : AnalysisBases) b->SendEventByDic(key, parameters, log);
}

void KivAnalysisManager::SendPageBegin(const std::string& key) {
    bool log = LogFlag();
    for (auto* b : AnalysisBases) b->PageBegin(key, log);
}

void KivAnalysisManager::SendPageEnd(const std::string& key) {
    bool log = LogFlag();
    for (auto* b : AnalysisBases) b->PageEnd(key, log);
}

void KivAnalysisManager::EndAnalysis() {
    // The list is kept, so later sends still reach the back ends.
    for (auto* b : AnalysisBases) b->EndAnalysis();
}

}  // namespace KivAnalysis
