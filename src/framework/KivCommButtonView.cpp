/*
 * Turns pointer events into press feedback and accepted clicks. Awake records the resting scale,
 * sprite and texture that a release restores. A pointer click goes through Click, which handles
 * the sound and calls OnButtonClick; a click by name from the hub enters at OnButtonClick, so it
 * is silent but passes the same gates and cooldown. Subclasses hook in at OnBtnClickEvent, which
 * runs last, as the popup button here does.
 */
#include "framework/KivCommButtonView.h"

#include "framework/KivDialogManager.h"
#include "framework/KivSoundManager.h"
#include "platform/templates/Templates.h"
#include "services/FrameworkSettings.h"
#include "services/KivEvents.h"

namespace KivFramework {

KivSoundManager* KivCommButtonView::soundManager() const {
    return KivSoundManager::Instance;
}

void KivCommButtonView::Awake() {
    ProcessAwake();
}

void KivCommButtonView::OnDestroy() {
    ProcessDestroy();
}

void KivCommButtonView::ProcessAwake() {
    // Without the override flag, a sound name set in the template is replaced by the default.
    if (!IsOverrideAudio) audioName = kDefaultAudio;
    // Must be read before the first press tween, since Press scales back to this value.
    recordScale = node()->localScale;
    if (auto* img = GetComponent<eng::Image>()) recorImage = img->sprite;
    if (auto* raw = GetComponent<eng::RawImage>()) recordTex = raw->texture;
    KivEvents::handleUiButtonEvent.Add(this, &KivCommButtonView::OnHandleUiButtonEvent);
    if (TargetRoots.empty()) TargetRoots = {node()};
    if (EnableByDebugMode) {
        // Applied both ways: debug mode switches the roots on, its absence switches them off.
        bool on = settings::DebugMode();
        for (auto* r : TargetRoots)
            if (r) r->SetActive(on);
    }
}

void KivCommButtonView::ProcessDestroy() {
    KivEvents::handleUiButtonEvent.Remove(this, &KivCommButtonView::OnHandleUiButtonEvent);
}

void KivCommButtonView::OnPointerClick(eng::PointerEventData& /*e*/) {
    Click();
}

// The sound comes before the gates in OnButtonClick, so a tap dropped by the cooldown is still
// heard.
void KivCommButtonView::Click() {
    if (handleAudio && KivSoundManager::Instance)
        KivSoundManager::Instance->PlaySound(audioName, SoundLayer::Main, false, nullptr, 1.f, 0.f);
    OnButtonClick();
}

void KivCommButtonView::OnButtonClick() {
    if (!handleButtonClick || !KivEvents::enableUiTouch) return;
    // The cooldown is a float (0.1f is not 0.1): a microsecond of slack, as the routines' waits
    // have, lets a click exactly one cooldown later through at any clock value.
    const double now = world().time().time;
    if (ClickTimer > now + 1e-6) return;
    // Set before the handlers run, so a handler that triggers this button again by name is stopped
    // by the cooldown. With a cooldown of 0.1, a click at 5.00 blocks one at 5.05.
    ClickTimer = now + static_cast<double>(ClickCoolDown);
    if (handleEvent)
        for (auto& a : targetEvent) KivUiActions::Invoke(a, node(), buttonName);
    if (handleNameSignal) KivEvents::uiButtonClickEvent.Invoke(buttonName);
    if (OnClickAc.HasSubscribers()) OnClickAc.Invoke();
    if (OnClickWithBtnAc.HasSubscribers()) OnClickWithBtnAc.Invoke(this);
    OnBtnClickEvent();
}

void KivCommButtonView::OnPointerDown(eng::PointerEventData& e) {
    Press(true, &e);
}

void KivCommButtonView::OnPointerUp(eng::PointerEventData& e) {
    Press(false, &e);
}

void KivCommButtonView::Press(bool pressed, eng::PointerEventData* e) {
    if (!KivEvents::enableUiTouch) return;
    if (handleScale) {
        scaleTween_.Kill();  // a release during the press tween takes over from it
        scaleTween_ = world().tweens().Scale(node(), pressed ? toScale : recordScale, 0.1f);
    }
    if (handleImage) {
        const eng::SpritePtr& sprite = pressed ? toImage : recorImage;
        // The sprite check keeps the current picture when toImage is unset or the button started
        // without a sprite.
        if (auto* img = GetComponent<eng::Image>(); img && sprite) img->sprite = sprite;
        if (auto* raw = GetComponent<eng::RawImage>()) {
            if (pressed && toImage) raw->texture = toImage->texture;
            if (!pressed && recordTex) raw->texture = recordTex;
        }
    }
    if (handleNameSignal && KivEvents::uiButtonPressEvent.HasSubscribers())
        KivEvents::uiButtonPressEvent.Invoke(buttonName, pressed);
    OnBtnPressEvent(pressed, e);
}

void KivCommButtonView::OnHandleUiButtonEvent(const std::string& name) {
    // The empty check keeps all the unnamed buttons from answering an empty name.
    if (!name.empty() && name == buttonName) OnButtonClick();
}

void KivCommShowPopupBtn::OnBtnClickEvent() {
    if (KivDialogManager::Instance) KivDialogManager::Instance->CreateNewDialog(PopupName, NoParent);
}

// Beyond the declared fields: the root list keeps one slot per entry (a missing node stays null),
// and the action list resolves its targets like references.
void KivCommButtonView::ReadTemplate(const eng::Json& j, eng::TemplateContext& ctx) {
    if (auto it = j.find("TargetRoots"); it != j.end() && it->is_array()) {
        TargetRoots.assign(it->size(), nullptr);  // sized first: refs resolve into these slots
        for (size_t i = 0; i < it->size(); ++i) {
            // NodeRef looks a reference up by key in an object, so each bare array entry is
            // wrapped under a throwaway key.
            eng::Json wrap = {{"r", (*it)[i]}};
            ctx.NodeRef(wrap, "r", TargetRoots[i]);
        }
    }
    KivUiActions::Read(j, "targetEvent", targetEvent, ctx);
}

}  // namespace KivFramework
