#pragma once
// The base of every popup: created from a template by the dialog manager, fades and scales in,
// takes input, closes on a button or the back key, fades and scales out and destroys itself,
// announcing each step on the hub under its popupKey.
//
// States: Created -> Showing (first frame; handleBackEvent false) -> Shown (ProcessShowFinished;
// accepts a close) -> Hiding (ClosePopup) -> Destroyed. A close asked in any state but Shown is
// ignored; the back key is consumed by the topmost popup in every state.
#include <string>

#include "framework/IBackEventLister.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UI.h"
#include "services/KivEvent.h"

namespace KivFramework {

struct KivPopQue;

class KivPopupBase : public eng::Component, public IBackEventLister {
public:
    KivEvent<KivPopupBase*> popupCloseEvent;  // once, when the popup's object is destroyed
    std::string popupKey;
    KivPopQue* PopQue = nullptr;
    eng::Canvas* SelfCanvas = nullptr;
    int SortOrder = 0;
    eng::CanvasGroup* bgCanvas = nullptr;
    eng::CanvasGroup* scaleParent = nullptr;
    bool useAlpha = true;
    float alphaTime = 0.2f;
    eng::Ease alphaShowType = eng::Ease::OutQuad;
    eng::Ease alphaHideType = eng::Ease::OutQuad;
    bool useScale = true;
    float scaleTime = 0.2f;
    eng::Ease scaleShowType = eng::Ease::OutBack;
    eng::Ease scaleHideType = eng::Ease::InBack;
    float animTime = 0.f;
    bool handleBackEvent = false;

    ENG_COMPONENT(KivPopupBase, popupKey, SelfCanvas, bgCanvas, scaleParent, useAlpha, alphaTime,
                  alphaShowType, alphaHideType, useScale, scaleTime, scaleShowType, scaleHideType)

    virtual void ProcessAwake() {}
    virtual void ProcessStart();
    virtual void ProcessShowFinished();
    virtual void ClosePopup();
    virtual void ForceClosePopup();
    virtual void DestroyPopup();
    virtual void ShowPopAnim();
    virtual void HidePopAnim();
    virtual void CleanAssets() {}
    virtual void RemovePopupEvent();
    virtual void ClickChildBtn(const std::string& pName);
    bool ProcessBackKeyEvent() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Plays a show or hide animation (overridable), then calls `then` once animTime has passed.
    void Animate(void (KivPopupBase::*anim)(), void (KivPopupBase::*then)());
    bool started_ = false;
};

// Sets a rect's offsets to zero (max first or min first, as the caller's step says), so that it
// fills its anchor box.
void ZeroRectOffsets(eng::RectTransform* rt, bool maxFirst);

}  // namespace KivFramework
