/*
 * Hands out one gift skin per popup. Opening it picks or recalls the skin and subscribes to the
 * video button. The plain button and a rewarded video then both lead to ProcessReward, which
 * credits the skin, flies its icon, restarts the online count and closes.
 */
#include "rewards/GameOnlineRewardPopup.h"

#include "cube/GameManager.h"
#include "data/GameData.h"
#include "framework/ComFlyIconTool.h"
#include "framework/KivDialogManager.h"
#include "framework/ads/KivAdsBtnRv.h"
#include "services/analytics/KivAnalysisManager.h"

namespace {

void Send(const std::string& key) {
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance) am->SendEvent(key);
}

}  // namespace

int GameOnlineRewardPopup::GetRewardSkin() {
    auto& prefs = eng::World::Get().prefs();
    const int stored = prefs.GetInt(kRewardSkinKey, 0);
    // Zero means no choice is stored yet; a pick is at least 2, so it can't be mistaken for that.
    if (stored > 0) return stored;
    const int n = GameData::Instance().MaxSkinCount;
    if (n < 2) return 0;  // nothing but the default skin: no gift, and no choice stored
    // The upper bound is exclusive: with 5 skins the call is (2, 6) and yields 2 to 5, leaving out
    // the default skin 1.
    const int pick = eng::World::Get().system().RandomRange(2, n + 1);
    SetRewardSkin(pick);
    return pick;
}

void GameOnlineRewardPopup::SetRewardSkin(int value) {
    eng::World::Get().prefs().SetInt(kRewardSkinKey, value);
}

void GameOnlineRewardPopup::ProcessStart() {
    KivPopupBase::ProcessStart();
    Send("Main_OnlinePop_show");
    RvRewarded = false;
    if (RvBtn) {
        RvBtn->AnalysisKey = "OnlinePopRv";
        RvBtn->RvKey = "OnlinePopRv";
    }
    CurSkinIndex = GetRewardSkin();
    if (IconImage && CurSkinIndex > 0)
        IconImage->sprite =
            world().resources().LoadSprite(fmt::format("Skins/skin_icon_{:03}", CurSkinIndex));
    // Paired with the removal in both ClosePopup and OnDestroy, so a popup destroyed without being
    // closed doesn't stay subscribed.
    if (RvBtn) RvBtn->OnRewardAc.Add(this, &GameOnlineRewardPopup::OnRvResult);
}

void GameOnlineRewardPopup::ClickChildBtn(const std::string& pName) {
    if (pName != "FreeGetBtn") {
        KivPopupBase::ClickChildBtn(pName);
        return;
    }
    Send("Main_Online_ck");
    ProcessReward();
}

void GameOnlineRewardPopup::OnRvResult(bool rewarded) {
    if (!rewarded) return;
    // Must be set before ProcessReward, which reads it to credit two uses instead of one.
    RvRewarded = true;
    ProcessReward();
}

void GameOnlineRewardPopup::ProcessReward() {
    // One claim per popup: a video result arriving after the plain claim gives nothing more.
    if (m_Claimed) return;
    m_Claimed = true;
    auto* gm = GameManager::Instance;
    // With no gift skin (index 0) nothing is credited or flown, but the count still restarts and
    // the popup still closes.
    if (CurSkinIndex > 0) {
        GameData::Instance().AddSkinCount(CurSkinIndex, RvRewarded ? 2 : 1);
        auto* dm = KivFramework::KivDialogManager::Instance;
        if (auto* icon = KivFramework::ComFlyIconTool::Create("Skin", dm ? dm->uiParent : nullptr)) {
            if (icon->IconImage && IconImage) icon->IconImage->sprite = IconImage->sprite;
            eng::Node* from = IconImage ? IconImage->node() : node();
            // Without a skin button as target, the icon's flight ends where it starts.
            eng::Node* to = gm && gm->SelectSkinBtn ? gm->SelectSkinBtn : from;
            icon->FlyFromTo(KivFramework::UiWorldPosition(from), KivFramework::UiWorldPosition(to));
        }
    }
    if (gm) {
        // Both are reset together: the total goes back to zero and the timer takes the present
        // time.
        gm->OnlineTotalTime = 0;
        gm->OnlineTimer = world().time().time;
    }
    ClosePopup();
}

void GameOnlineRewardPopup::ClosePopup() {
    if (RvBtn) RvBtn->OnRewardAc.Remove(this, &GameOnlineRewardPopup::OnRvResult);
    KivPopupBase::ClosePopup();
}

void GameOnlineRewardPopup::OnDestroy() {
    if (RvBtn) RvBtn->OnRewardAc.Remove(this, &GameOnlineRewardPopup::OnRvResult);
    KivPopupBase::OnDestroy();
}
