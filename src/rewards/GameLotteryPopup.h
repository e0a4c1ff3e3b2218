#pragma once
// The lottery wheel: eight slot items on a wheel that spins to the drawn slot, six progress marks
// toward the guaranteed grand prize, and one action area (a draw in hand, a video draw, or none
// left). GameLotteryItem is one slot; GameLotteryBurst the grand prize's effect.
#include <functional>
#include <map>
#include <vector>

#include "data/LotteryGLDData.h"
#include "framework/KivPopupBase.h"
#include "platform/Engine.h"

namespace KivAds {
class KivAdsBtnRv;
}

class GameLotteryItem : public eng::Component {
public:
    static constexpr const char* kTemplate = "_Lottery/GameLotteryItem";
    LotteryGLDData m_LotteryData;
    eng::Image* m_IconImg = nullptr;
    eng::Text* m_ContentTxt = nullptr;
    eng::Image* m_SliceImg = nullptr;     // the slot's wedge of the wheel
    std::vector<eng::Color> SliceColors;  // alternate by slot number

    // A slot item from the template under parent, initialised with data; nullptr without the template.
    static GameLotteryItem* Create(eng::Node* parent, const LotteryGLDData& data);
    void Init(const LotteryGLDData& data);

    ENG_COMPONENT(GameLotteryItem, m_IconImg, m_ContentTxt, m_SliceImg, SliceColors)
};

// Confetti for the grand prize: its children fly out from the centre and fade.
class GameLotteryBurst : public eng::Component {
public:
    float duration = 1.2f;
    float radius = 320.f;
    void Play();
    int plays = 0;
    ENG_COMPONENT(GameLotteryBurst, duration, radius)
};

class GameLotteryPopup : public KivFramework::KivPopupBase {
public:
    eng::Node* m_Mask = nullptr;
    eng::Node* m_ItemParentTrans = nullptr;
    std::map<int, LotteryGLDData> m_LotteryDatas;
    eng::Node* ProgressItemParent = nullptr;
    eng::Image* ProgressRewardImage = nullptr;
    eng::Text* ProgressRewardText = nullptr;
    std::vector<eng::Image*> CountProgressItems;
    std::vector<eng::Color> ProgressColor{eng::Color{1.f, 0.75f, 0.2f, 1.f},
                                          eng::Color{0.8f, 0.8f, 0.85f, 1.f}};
    LotteryGLDData m_MaxData;
    GameLotteryBurst* BigPrizeParticle = nullptr;
    static constexpr int ProgressMaxCount = 6;
    std::map<int, GameLotteryItem*> gameLotteryItemDic;  // by slot Id
    eng::Text* RemainRvCountText = nullptr;
    eng::Node* m_CurLeftBtn = nullptr;
    eng::Node* m_NoRVBtn = nullptr;
    KivAds::KivAdsBtnRv* RvBtn = nullptr;
    eng::Text* LotteryCountTxt = nullptr;
    eng::Node* spinUITransform = nullptr;
    std::vector<eng::Ease> animationCurves{eng::Ease::OutCubic};
    bool m_HasGift = false;
    LotteryGLDData m_GiftData;

    static constexpr const char* kProgressItemTemplate = "_Lottery/GameLotteryProgressItem";

    void SetOnToucheEnable(bool on);
    static int CurProgress();
    static void SetCurProgress(int v);

    void ProcessStart() override;
    void ClickChildBtn(const std::string& pName) override;
    void ClosePopup() override;

    // The draw (ticket button, or after a watched video) and the pick.
    void FreeBtnClick();
    int Lottery();
    void OnRvResult(bool rewarded);
    void OnClickRVBtn(bool ready);

    bool spinning() const { return m_Spinning; }
    int lastDrawn() const { return m_Drawn; }
    int flights() const { return m_Flights; }  // skin icons sent to the skin button
    // The wheel's last angle as the spin set it (not wrapped; 0 before the first spin).
    float WheelAngle() const { return m_WheelAngle; }

    ENG_COMPONENT_OF(GameLotteryPopup, KivPopupBase, m_Mask, m_ItemParentTrans, ProgressItemParent,
                     ProgressRewardImage, ProgressRewardText, ProgressColor, BigPrizeParticle,
                     RemainRvCountText, m_CurLeftBtn, m_NoRVBtn, RvBtn, LotteryCountTxt, spinUITransform,
                     animationCurves)
    // "Gold" for a coin prize, "Gem" for a gem prize, none for a skin.
    static const char* CurrencyOf(ReWardType type);
    static std::string CurrencyIcon(const std::string& currency);

protected:
    void OnDestroy() override;

private:
    void Init();
    void InitDatas();
    void InitProgressItems();
    void UpdateProgressItems();
    void UpdateBtnState();
    void UpdateDateDatas() { UpdateBtnState(); }
    eng::Routine ShowLotteryEffect();
    eng::Routine SpinTheWheel(float speed, float maxAngle);
    void OnGiftPopupClose();
    void FlySkinIcon(int skinIndex);
    void AnnouncePrize(const LotteryGLDData& prize);
    void ShowCurrencyBars();
    void BringPanelsBack();
    bool m_PanelsAway = false;  // the play screen's panels slid away for the wheel
    void AddCurrencyPrize(const LotteryGLDData& prize, float effectDelay);
    void Unsubscribe();

    bool m_Subscribed = false;
    bool m_Spinning = false;
    bool m_PrizeOwed = false;  // a drawn prize not yet credited (the spin still runs)
    int m_Drawn = -1;
    float m_WheelAngle = 0.f;
    int m_Flights = 0;
    std::vector<int> m_DumpIds;
};
