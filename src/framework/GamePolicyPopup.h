#pragma once
// The privacy consent shown on the first start: its own canvas above everything, which takes every
// pointer and the back key, until the player agrees (stored, never asked again) or declines (the
// game quits). The policy and terms open in the browser on the configured web host, or, with none
// configured, in GamePolicyTextPopup, the copies shipped with the game.
#include <string>

#include "framework/IBackEventLister.h"
#include "framework/KivCommButtonView.h"
#include "framework/KivPopupBase.h"
#include "platform/system/SingleInstance.h"

namespace KivFramework {

class GamePolicyPopup : public eng::Component,
                        public IBackEventLister,
                        public eng::SingleInstance<GamePolicyPopup> {
public:
    static constexpr const char* kTemplate = "GamePolicyPopup";
    static constexpr const char* kAgreedKey = "GamePolicyAgreed";  // save store int, 1 = agreed
    static constexpr const char* kPolicyPath = "/protocol/ltd.pvnd/protocolIndex.html";
    static constexpr const char* kServicePath = "/protocol/ltd.pvnd/service.html";
    eng::Canvas* SelfCanvas = nullptr;

    ENG_COMPONENT(GamePolicyPopup, SelfCanvas)
    static bool Agreed();
    // None once agreed; otherwise a new consent popup at the scene root.
    static GamePolicyPopup* Create();
    void ClickChildBtn(const std::string& pName);
    static void OpenPolicyPage();
    static void OpenServicePage();
    void ForceQuitGame();
    bool ProcessBackKeyEvent() override { return true; }  // the player must choose

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool closing_ = false;
    int dumpId_ = -1;
};

// The policy or the terms as shipped with the game, in a scrolling popup.
class GamePolicyTextPopup : public KivPopupBase {
public:
    enum class Kind { Policy = 0, Service = 1 };
    static constexpr const char* kTemplate = "GamePolicyTextPopup";
    eng::Text* TitleText = nullptr;
    eng::Text* BodyText = nullptr;
    eng::ScrollRect* Scroll = nullptr;
    Kind kind = Kind::Policy;

    ENG_COMPONENT_OF(GamePolicyTextPopup, KivPopupBase, TitleText, BodyText, Scroll, kind)
    static GamePolicyTextPopup* Open(Kind kind);
    void ProcessStart() override;

protected:
    void LateUpdate() override;

private:
    void FitBody();
    float fittedWidth_ = -1.f;
};

// A button that opens the policy (PrivacyPolicy) or the terms (Service).
class GameSystemServiceBtn : public KivCommButtonView {
public:
    enum class SystemBtnType { PrivacyPolicy = 0, Service = 1 };
    SystemBtnType m_CurBtnType = SystemBtnType::PrivacyPolicy;
    ENG_COMPONENT_OF(GameSystemServiceBtn, KivCommButtonView, m_CurBtnType)
    void OnBtnClickEvent() override;
};

}  // namespace KivFramework
