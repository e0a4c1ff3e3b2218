#pragma once
// Runtime permission requests. The platform answers each request (a phone backend through the
// system dialog, elsewhere the System's hook) and the answer is raised on the hub with the
// permission's name: PeGrantedAc, PeDeniedAc or PeDeniedAndDontAskAgainAc.
#include <string>
#include <vector>

namespace KivFramework {

class KivPermissionHandler {
public:
    static void RequestPermission(const std::string& name);
    static void RequestPermission(const std::vector<std::string>& names);
    static bool IsPermissionGranted(const std::string& name);
};

}  // namespace KivFramework
