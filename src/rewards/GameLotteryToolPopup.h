/*
 * Declares a popup that shows one lottery prize and can report its closing through a callback.
 */
#pragma once
// A prize-detail popup of the lottery's family that nothing opens yet.
#include <functional>

#include "data/LotteryGLDData.h"
#include "framework/KivPopupBase.h"
#include "platform/Engine.h"
#include "rewards/GameLotteryPopup.h"

class GameLotteryToolPopup : public KivFramework::KivPopupBase {
public:
    eng::Image* m_Icon = nullptr;
    eng::Text* m_NameTxt = nullptr;
    eng::Text* m_IntroductionTxt = nullptr;
    eng::Text* m_BreakGlodTxt = nullptr;
    eng::Text* m_SecondGlodTxt = nullptr;
    GameLotteryBurst* m_ConfettiParticle = nullptr;
    GameLotteryBurst* m_RaiseParticle = nullptr;
    // Optional and one-shot: ClosePopup clears it before calling it, so set it again for each
    // closing that should be reported.
    std::function<void()> OnPopupClose;

    void InitData(const LotteryGLDData&) {}
    void ClosePopup() override;
    ENG_COMPONENT_OF(GameLotteryToolPopup, KivPopupBase, m_Icon, m_NameTxt, m_IntroductionTxt, m_BreakGlodTxt,
                     m_SecondGlodTxt, m_ConfettiParticle, m_RaiseParticle)
};
