/*
 * Runs a popup from its show animation to its destruction. Awake works out how long the animations
 * take, Start registers for the back key and the force-close event, and a timed call then opens
 * the popup for input. Closing shuts input, plays the hide animation and destroys the node after
 * the same delay. handleBackEvent is the gate between the two halves: ProcessShowFinished raises
 * it and ClosePopup lowers it.
 */
#include "framework/KivPopupBase.h"

#include <algorithm>

#include "framework/KivBackEventService.h"
#include "services/KivEvents.h"

namespace KivFramework {

void ZeroRectOffsets(eng::RectTransform* rt, bool maxFirst) {
    if (!rt) return;
    if (maxFirst) {
        rt->SetOffsetMax({0, 0});
        rt->SetOffsetMin({0, 0});
    } else {
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
}

void KivPopupBase::Awake() {
    // The longer of the enabled animations counts: a fade of 0.2 and a scale of 0.5 give 0.5, both
    // disabled give 0. ProcessAwake runs afterwards, so an override that changes the times there
    // must set animTime too.
    animTime = 0.f;
    if (useAlpha) animTime = std::max(animTime, alphaTime);
    if (useScale) animTime = std::max(animTime, scaleTime);
    ProcessAwake();
}

void KivPopupBase::Start() {
    // Tells OnDestroy that the registrations below were made; a popup destroyed before its first
    // frame has none to undo.
    started_ = true;
    if (SelfCanvas) {
        SelfCanvas->overrideSorting = true;
        SelfCanvas->sortOrder = SortOrder;
    }
    ZeroRectOffsets(GetComponent<eng::RectTransform>(), true);
    if (KivBackEventService::Instance) KivBackEventService::Instance->AddListener(this);
    KivEvents::popupForceCloseAc.Add(this, &KivPopupBase::RemovePopupEvent);
    ProcessStart();
}

void KivPopupBase::ProcessStart() {
    if (KivEvents::popupCreatedEvent.HasSubscribers()) KivEvents::popupCreatedEvent.Invoke(popupKey);
    Animate(&KivPopupBase::ShowPopAnim, &KivPopupBase::ProcessShowFinished);
}

// Both pointers name virtual methods, so the override of a derived popup runs. The wait is
// animTime and not the end of the tweens: an override with longer tweens needs a larger animTime.
void KivPopupBase::Animate(void (KivPopupBase::*anim)(), void (KivPopupBase::*then)()) {
    (this->*anim)();
    world().tweens().DelayedCall(
        animTime, [this, then] { (this->*then)(); }, this);
}

void KivPopupBase::ShowPopAnim() {
    if (bgCanvas) bgCanvas->alpha = 1.f;
    if (!scaleParent) return;
    auto& tw = world().tweens();
    if (useAlpha) {
        scaleParent->alpha = 0.f;
        tw.Fade(scaleParent, 1.f, alphaTime).SetEase(alphaShowType);
    }
    if (useScale) {
        scaleParent->node()->localScale = eng::Vec3(0.f);
        tw.Scale(scaleParent->node(), eng::Vec3(1.f), scaleTime).SetEase(scaleShowType);
    }
}

void KivPopupBase::ProcessShowFinished() {
    handleBackEvent = true;
    if (scaleParent) scaleParent->blocksRaycasts = true;
    if (KivEvents::popupShowedEvent.HasSubscribers()) KivEvents::popupShowedEvent.Invoke(popupKey);
}

void KivPopupBase::ClosePopup() {
    if (!handleBackEvent) return;
    if (KivEvents::popupClosedEvent.HasSubscribers()) KivEvents::popupClosedEvent.Invoke(popupKey);
    if (scaleParent) scaleParent->blocksRaycasts = false;
    // Lowered before the hide animation, so a second request during it stops at the check above
    // and DestroyPopup is not scheduled twice.
    handleBackEvent = false;
    Animate(&KivPopupBase::HidePopAnim, &KivPopupBase::DestroyPopup);
}

void KivPopupBase::HidePopAnim() {
    if (bgCanvas) bgCanvas->alpha = 0.f;
    if (!scaleParent) return;
    auto& tw = world().tweens();
    if (useAlpha) tw.Fade(scaleParent, 0.f, alphaTime).SetEase(alphaHideType);
    if (useScale) tw.Scale(scaleParent->node(), eng::Vec3(0.f), scaleTime).SetEase(scaleHideType);
}

void KivPopupBase::DestroyPopup() {
    if (node()->IsDestroying()) return;  // a popup is destroyed once
    CleanAssets();
    world().Destroy(node());
    if (KivEvents::popupDestroyedEvent.HasSubscribers()) KivEvents::popupDestroyedEvent.Invoke(popupKey);
}

void KivPopupBase::OnDestroy() {
    if (popupCloseEvent.HasSubscribers()) popupCloseEvent.Invoke(this);
    if (!started_) return;
    if (KivBackEventService::Instance) KivBackEventService::Instance->RemoveListener(this);
    KivEvents::popupForceCloseAc.Remove(this, &KivPopupBase::RemovePopupEvent);
}

void KivPopupBase::ForceClosePopup() {
    if (handleBackEvent) ClosePopup();
}

void KivPopupBase::RemovePopupEvent() {
    ClosePopup();
}

void KivPopupBase::ClickChildBtn(const std::string& /*pName*/) {}

bool KivPopupBase::ProcessBackKeyEvent() {
    if (handleBackEvent) ClosePopup();
    return true;
}

}  // namespace KivFramework
