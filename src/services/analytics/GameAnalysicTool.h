#pragma once
// Turns the hub's ad events into analytics events; one for the whole run.
#include "platform/scene/Scene.h"
#include "services/ads/AdsItemData.h"

class GameAnalysicTool : public eng::Component {
public:
    // The tool; made on demand (on a persistent object of its own) when none exists.
    static GameAnalysicTool* Instance();
    static GameAnalysicTool* m_Tool;

    ENG_COMPONENT(GameAnalysicTool)

    void SendRvShowedEvent();
    void SendRvResultEvent(bool rewarded);
    void SendRvClickEvent();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Subscribe(bool on);  // to the ad events below, or off them
    void OnSplashShowedEvent();
    void OnSplashFailedEvent(const std::string& reason);
    void OnSplashClosedEvent();
    void OnRvShowedEvent();
    void OnRvResultEvent(const KivAds::AdsItemPtr& item, bool rewarded);
    void OnRvClickEvent();
    bool subscribed_ = false;
};
