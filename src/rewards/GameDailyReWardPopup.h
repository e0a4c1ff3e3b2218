#pragma once
// The seven-day login reward: the cycle's days with their skins, a plain claim and a doubled claim
// by rewarded video; the claim flies the skins to the play screen's skin button.
#include <string>
#include <vector>

#include "framework/KivPopupBase.h"
#include "platform/Engine.h"

namespace KivAds {
class KivAdsBtnRv;
}

class GameDailyRewardItem : public eng::Component {
public:
    eng::Text* Daytxt = nullptr;
    std::vector<eng::Text*> CountTexts;
    std::vector<eng::Image*> Icons;
    eng::Node* RewardMask = nullptr;
    eng::Node* CurDayTag = nullptr;
    int SelfDay = 0;
    std::vector<int> TargetSkins;

    ENG_COMPONENT(GameDailyRewardItem, Daytxt, CountTexts, Icons, RewardMask, CurDayTag)

    void Init(int pIndex);
    void UpdateUis();
    void ProcessGetReward();
};

class GameDailyReWardPopup : public KivFramework::KivPopupBase {
public:
    static constexpr const char* kPath = "GameDailyReWardPopup";
    KivAds::KivAdsBtnRv* RvBtn = nullptr;
    std::vector<GameDailyRewardItem*> DailyRewardItems;
    bool RvRewarded = false;

    ENG_COMPONENT_OF(GameDailyReWardPopup, KivPopupBase, RvBtn)

    void ProcessStart() override;
    void ClickChildBtn(const std::string& pName) override;
    void ClosePopup() override;
    // True from the claim on; a second claim (button or late video) is refused.
    bool claimed() const { return m_Claimed; }

protected:
    void OnDestroy() override;

    void Update() override;

private:
    void Init();
    bool Due() const;
    void ShowWhetherDue();
    void OnRvResult(bool rewarded);
    void OnClickRVBtn(bool ready);
    void StartReward();
    eng::Routine ProcessReward();
    void DetachRvBtn();
    void ReleaseInput();
    bool m_Claimed = false;
    bool m_InputHeld = false;
    int m_DumpId = -1;
    bool m_Due = true;
    eng::Text* m_NextText = nullptr;
    int64_t m_ShownSeconds = -1;
};
