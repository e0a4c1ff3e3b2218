#pragma once
// The online gift: after ten minutes of play one use of the install's reward skin (two with a
// rewarded video); the claim restarts the play screen's count.
#include <string>

#include "framework/KivPopupBase.h"
#include "platform/Engine.h"

namespace KivAds {
class KivAdsBtnRv;
}

class GameOnlineRewardPopup : public KivFramework::KivPopupBase {
public:
    static constexpr const char* kPath = "GameOnlineRewardPopup";
    static constexpr const char* kRewardSkinKey = "OnlineRewardSkin";
    eng::Image* IconImage = nullptr;
    int CurSkinIndex = 0;
    KivAds::KivAdsBtnRv* RvBtn = nullptr;
    bool RvRewarded = false;

    ENG_COMPONENT_OF(GameOnlineRewardPopup, KivPopupBase, IconImage, RvBtn)

    void ProcessStart() override;
    void ClickChildBtn(const std::string& pName) override;
    void ClosePopup() override;
    // The install's reward skin, chosen once from 2..MaxSkinCount and kept; 0 when the table has
    // no skin but the default one.
    static int GetRewardSkin();

protected:
    void OnDestroy() override;

private:
    static void SetRewardSkin(int value);
    void OnRvResult(bool rewarded);
    void ProcessReward();
    bool m_Claimed = false;
};
