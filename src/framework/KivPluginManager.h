#pragma once
// The plugin manager: the store page of this game and the local-notification text, chosen once
// for each stay in the background (nothing is scheduled; the text waits for a phone backend).
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/system/SingleInstance.h"

namespace KivFramework {

class KivPluginManager : public eng::Component, public eng::SingleInstance<KivPluginManager> {
public:
    std::string gameAppId;  // the app's id in the iPhone store
    std::vector<std::string> NotificationKeys{"txt_notification_1", "txt_notification_2",
                                              "txt_notification_3", "txt_notification_4"};

    ENG_COMPONENT(KivPluginManager, gameAppId, NotificationKeys)
    // The app page of this game in the platform's store (the other platforms draw one of the two),
    // on the store host of the platform configuration; "" when that host is not configured.
    std::string gameUrl() const;
    void ScheduleLocalNotification(const std::string& fireDate, bool repeat, const std::string& title,
                                   const std::string& alertBody, const std::string& subtitle);
    void ClearLocalNotifications();
    bool notificationChosen() const { return m_NotificationChosen; }
    const std::string& notificationText() const { return m_NotificationText; }

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void ChooseNotificationText();
    bool m_NotificationChosen = false;
    std::string m_NotificationText;
};

}  // namespace KivFramework
