/*
 * Gathers the platform SDK components under the service's node into AllSdkBase and forwards calls
 * to them in that order. InitService has to come first: before it the list is empty, so forwarded
 * calls do nothing and Exit on Android just finishes the activity. The list is a snapshot, so an
 * SDK added later is reached only after another InitService.
 */
#include "services/platform/KivPlatformSdkManager.h"

#include "platform/core/Log.h"
#include "platform/system/System.h"

namespace KivFramework {

namespace {
// Depth first, a node's own components before its children. An inactive child is skipped with its
// whole subtree, but the root's own active flag is ignored.
void Collect(eng::Node* n, std::vector<KivPlatformSdkBase*>& out, bool root) {
    if (!root && !n->activeSelf()) return;
    for (auto& c : n->components())
        if (auto* sdk = dynamic_cast<KivPlatformSdkBase*>(c.get()); sdk && !c->IsDestroying())
            out.push_back(sdk);
    for (auto& ch : n->children()) Collect(ch.get(), out, false);
}
}  // namespace

void KivPlatformSdkManager::InitService() {
    TakeInstance();
    AllSdkBase.clear();
    Collect(node(), AllSdkBase, true);
    eng::log::Info("KivPlatformSdkManager -> InitService: {} platforms", AllSdkBase.size());
}

void KivPlatformSdkManager::Init() {
    for (auto* s : AllSdkBase) s->Init();
}
void KivPlatformSdkManager::RequestPermissionIfNecessary() {
    for (auto* s : AllSdkBase) s->RequestPermissionIfNecessary();
}
void KivPlatformSdkManager::Login() {
    for (auto* s : AllSdkBase) s->Login();
}
void KivPlatformSdkManager::JumpGameCenter() {
    for (auto* s : AllSdkBase) s->JumpGameCenter();
}

void KivPlatformSdkManager::Exit() {
    auto& sys = world().system();
    if (!sys.isAndroid()) return;
    if (AllSdkBase.empty()) {
        sys.FinishActivity();
        return;
    }
    for (auto* s : AllSdkBase) s->Exit();
}

void KivPlatformSdkManager::OnDestroy() {
    ReleaseInstance();
}

}  // namespace KivFramework
