/*
 * Passes permission requests to the handler installed on the current world's system and turns each
 * answer into one of three hub events carrying the permission's name. Without a world a request
 * does nothing and raises no event.
 */
#include "services/platform/KivPermissionHandler.h"

#include "platform/scene/Scene.h"
#include "platform/system/System.h"
#include "services/KivEvents.h"

namespace KivFramework {

namespace {
using Answer = eng::System::PermissionAnswer;

void Raise(const std::string& name, Answer a) {
    switch (a) {
        case Answer::Granted:
            KivEvents::PeGrantedAc.Invoke(name);
            break;
        case Answer::Denied:
            KivEvents::PeDeniedAc.Invoke(name);
            break;
        case Answer::DeniedAndDontAskAgain:
            KivEvents::PeDeniedAndDontAskAgainAc.Invoke(name);
            break;
    }
}
}  // namespace

void KivPermissionHandler::RequestPermission(const std::string& name) {
    auto* w = eng::World::current();
    if (!w) return;
    auto& sys = w->system();
    if (!sys.requestPermissionHandler) {
        // This answer is raised before RequestPermission returns, so listeners must subscribe
        // before asking.
        Raise(name, Answer::Denied);  // nothing on this platform can grant it
        return;
    }
    // The name is captured by copy because the answer may come after the caller's string is gone.
    sys.requestPermissionHandler(name, [name](Answer a) { Raise(name, a); });
}

void KivPermissionHandler::RequestPermission(const std::vector<std::string>& names) {
    // Each name gets its own answer event; there is no combined result.
    for (auto& n : names) RequestPermission(n);
}

bool KivPermissionHandler::IsPermissionGranted(const std::string& name) {
    auto* w = eng::World::current();
    // With no world or no handler the permission counts as not granted.
    if (!w || !w->system().permissionGrantedHandler) return false;
    return w->system().permissionGrantedHandler(name);
}

}  // namespace KivFramework
