/*
 * Listens to the splash and rewarded-video events of the hub and forwards them to the analytics
 * manager under fixed keys. Awake claims the single instance and subscribes, and the handlers pass
 * through Send or SendDic, which look the manager up on every call. Rewarded-video events also
 * carry the manager's current ad place, read at the moment of sending, so it has to be set before
 * the event is raised.
 */
#include "services/analytics/GameAnalysicTool.h"

#include "platform/system/SingleInstance.h"
#include "services/KivEvents.h"
#include "services/analytics/KivAnalysisManager.h"

using KivFramework::KivEvents;

GameAnalysicTool* GameAnalysicTool::m_Tool = nullptr;

GameAnalysicTool* GameAnalysicTool::Instance() {
    // Without a current world there is nowhere to create the tool, so callers can get null.
    if (m_Tool) return m_Tool;
    auto* w = eng::World::current();
    if (!w) return nullptr;
    eng::Node* n = w->CreateNode("GameAnalysicTool");
    return n->AddComponent<GameAnalysicTool>();
}

void GameAnalysicTool::Awake() {
    // An object that fails to claim the slot never subscribes, so one ad event is not reported
    // twice; subscribed_ stays false and its OnDestroy leaves the hub alone.
    if (!eng::ClaimInstance(m_Tool, this)) return;
    Subscribe(true);
    subscribed_ = true;
}

// Joining and leaving share this list, so a handler added here is also removed on destruction.
void GameAnalysicTool::Subscribe(bool on) {
    KivEvents::SplashAdsShowedEvent.Subscribe(on, this, &GameAnalysicTool::OnSplashShowedEvent);
    KivEvents::SplashAdsFailedEvent.Subscribe(on, this, &GameAnalysicTool::OnSplashFailedEvent);
    KivEvents::SplashAdsClosedEvent.Subscribe(on, this, &GameAnalysicTool::OnSplashClosedEvent);
    KivEvents::RvShowedEvent.Subscribe(on, this, &GameAnalysicTool::OnRvShowedEvent);
    KivEvents::RvResultEvent.Subscribe(on, this, &GameAnalysicTool::OnRvResultEvent);
    KivEvents::RvClickEvent.Subscribe(on, this, &GameAnalysicTool::OnRvClickEvent);
}

// The tool lives for the whole run; leaving the hub here only matters when a World is torn down
// (tests), where a handler must not outlive its object.
void GameAnalysicTool::OnDestroy() {
    eng::ReleaseInstance(m_Tool, this);
    if (subscribed_) Subscribe(false);
}

namespace {
KivAnalysis::KivAnalysisManager* Manager() {
    return KivAnalysis::KivAnalysisManager::Instance;
}
std::string Place() {
    // Falls back to the same "None" that CurRvAdPlace starts with, so both cases look alike in the
    // reports.
    return Manager() ? Manager()->CurRvAdPlace : "None";
}
void Send(const std::string& key) {
    // With no manager the event is dropped, not queued.
    if (Manager()) Manager()->SendEvent(key);
}
void SendDic(const std::string& key, const KivAnalysis::EventParams& p) {
    if (Manager()) Manager()->SendEventByDic(key, p);
}
}  // namespace

void GameAnalysicTool::SendRvShowedEvent() {
    SendDic("RV_show_success", {{"Position", Place()}});
}

void GameAnalysicTool::SendRvResultEvent(bool rewarded) {
    // Any result without a reward is reported as a failed show, with a fixed reason.
    if (rewarded)
        SendDic("RV_played_complete", {{"Position", Place()}});
    else
        SendDic("RV_show_fail", {{"Position", Place()}, {"Reason", "SDKCallback"}});
}

void GameAnalysicTool::SendRvClickEvent() {
    SendDic("RV_clicked", {{"Position", Place()}});
}

void GameAnalysicTool::OnSplashShowedEvent() {
    Send("SplashAd_Loaded");
}
// The reason is not forwarded, so a failed load and a missing splash screen give the same event.
void GameAnalysicTool::OnSplashFailedEvent(const std::string& /*reason*/) {
    Send("SplashAd_LoadFailed");
}
void GameAnalysicTool::OnSplashClosedEvent() {
    Send("SplashAd_Closed");
}
void GameAnalysicTool::OnRvShowedEvent() {
    SendRvShowedEvent();
}
void GameAnalysicTool::OnRvResultEvent(const KivAds::AdsItemPtr& /*item*/, bool rewarded) {
    SendRvResultEvent(rewarded);
}
void GameAnalysicTool::OnRvClickEvent() {
    SendRvClickEvent();
}
