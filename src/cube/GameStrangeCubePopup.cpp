/*
 * Ties the offer to its video button: a true result builds the strange cube and then closes the
 * popup, while a false one leaves it open.
 */
#include "cube/GameStrangeCubePopup.h"

#include "cube/GameManager.h"
#include "framework/ads/KivAdsBtnRv.h"
#include "services/analytics/KivAnalysisManager.h"

void GameStrangeCubePopup::ProcessStart() {
    KivPopupBase::ProcessStart();
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance) am->SendEvent("Main_StrangeCubePopup_show");
    if (!RvBtn) return;
    RvBtn->RvKey = "OnlinePopRv";
    RvBtn->AnalysisKey = "OnlinePopRv";
    RvBtn->OnRewardAc.Add(this, &GameStrangeCubePopup::OnRvResult);
}

void GameStrangeCubePopup::OnRvResult(bool rvplay) {
    if (!rvplay) return;
    if (auto* gm = GameManager::Instance) gm->ApplyStrangeCube();
    ClosePopup();
}

void GameStrangeCubePopup::OnDestroy() {
    // Takes off the handler that ProcessStart added, so the button cannot call a destroyed popup.
    if (RvBtn) RvBtn->OnRewardAc.Remove(this, &GameStrangeCubePopup::OnRvResult);
    KivPopupBase::OnDestroy();
}
