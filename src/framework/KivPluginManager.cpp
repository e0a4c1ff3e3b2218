/*
 * Builds the store address of the game for the running platform and picks one notification text
 * for a stay in the background. Pausing, or destroying the manager that holds Instance, leads to
 * ChooseNotificationText, whose flag blocks a second draw until a resume or
 * ClearLocalNotifications lowers it.
 */
#include "framework/KivPluginManager.h"

#include <fmt/format.h>

#include "data/GameLocalization.h"
#include "framework/KivMainController.h"
#include "platform/system/System.h"

namespace KivFramework {

namespace {
// "https://host/" + "/path" without a doubled slash; "" without a host.
std::string OnHost(std::string host, const std::string& path) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host.empty() ? std::string() : host + path;
}
}  // namespace

void KivPluginManager::Awake() {
    ClaimInstance();
}

void KivPluginManager::OnDestroy() {
    // A manager that does not hold Instance must neither draw a text nor clear the pointer of the
    // one that does.
    if (Instance != this) return;
    ChooseNotificationText();  // the app is quitting
    Instance = nullptr;
}

void KivPluginManager::OnApplicationPause(bool paused) {
    if (paused)
        ChooseNotificationText();
    else
        m_NotificationChosen = false;
}

void KivPluginManager::ChooseNotificationText() {
    if (m_NotificationChosen || NotificationKeys.empty()) return;
    m_NotificationChosen = true;
    const int i = world().system().RandomRange(0, static_cast<int>(NotificationKeys.size()));
    m_NotificationText = GameLocalization::Get(NotificationKeys[static_cast<size_t>(i)]);
}

void KivPluginManager::ScheduleLocalNotification(const std::string&, bool, const std::string&,
                                                 const std::string&, const std::string&) {}

void KivPluginManager::ClearLocalNotifications() {
    // Only the flag drops; the last text stays readable until the next draw replaces it.
    m_NotificationChosen = false;
}

std::string KivPluginManager::gameUrl() const {
    const auto& cfg = KivMainController::PlatformConfig;
    const std::string bundle = cfg ? cfg->bundleId : "";
    std::string android =
        OnHost(cfg ? cfg->AndroidStoreHost : "", fmt::format("/store/apps/details?id={}", bundle));
    std::string iphone = OnHost(cfg ? cfg->IosStoreHost : "", fmt::format("/app/id{}", gameAppId));
    auto& sys = world().system();
    if (sys.isAndroid()) return android;
    if (sys.isIPhone()) return iphone;
    // Drawn anew on each call, so two calls on such a platform can return different addresses.
    return sys.RandomRange(0.f, 1.f) > 0.5f ? android : iphone;
}

}  // namespace KivFramework
