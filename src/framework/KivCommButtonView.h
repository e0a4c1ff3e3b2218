#pragma once
// The base of every tappable control: press scale, pressed image, click sound, click cooldown,
// and an accepted click delivered five ways (the template's action list, the hub's name
// notification, two callback lists and OnBtnClickEvent for subclasses).
#include <string>
#include <vector>

#include "framework/KivUiAction.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UI.h"
#include "services/KivEvent.h"

namespace KivFramework {

class KivSoundManager;

class KivCommButtonView : public eng::Component,
                          public eng::IPointerDownHandler,
                          public eng::IPointerUpHandler,
                          public eng::IPointerClickHandler,
                          public eng::IClickable {
public:
    bool EnableByDebugMode = false;
    std::vector<eng::Node*> TargetRoots;
    KivEvent<> OnClickAc;
    KivEvent<KivCommButtonView*> OnClickWithBtnAc;
    bool handleButtonClick = true;
    bool handleEvent = false;
    std::vector<KivUiAction> targetEvent;
    bool handleNameSignal = true;
    std::string buttonName;
    bool handleScale = true;
    eng::Vec3 toScale{1.1f, 1.1f, 1.1f};
    eng::Vec3 recordScale{1.f, 1.f, 1.f};
    bool handleImage = false;
    eng::SpritePtr toImage;
    eng::SpritePtr recorImage;
    bool handleAudio = true;
    bool IsOverrideAudio = false;
    std::string audioName = "_Sounds/click_001";
    float ClickCoolDown = 0.1f;
    // Game time in seconds; clicks while it is later than now are dropped. Kept in the clock's own
    // precision: narrowed to float, t0 + cooldown could round above the clock a cooldown later.
    double ClickTimer = 0;
    eng::TexturePtr recordTex;

    static constexpr const char* kDefaultAudio = "_Sounds/click_001";

    ENG_COMPONENT(KivCommButtonView, EnableByDebugMode, handleButtonClick, handleEvent, handleNameSignal,
                  buttonName, handleScale, toScale, handleImage, toImage, handleAudio, IsOverrideAudio,
                  audioName, ClickCoolDown)
    void ReadTemplate(const eng::Json& j, eng::TemplateContext& ctx);
    KivSoundManager* soundManager() const;

    // Performs a click without the click sound (also reached by name through the hub).
    virtual void OnButtonClick();
    virtual void OnBtnClickEvent() {}
    virtual void OnBtnPressEvent(bool /*pressed*/, eng::PointerEventData* /*e*/) {}

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnPointerClick(eng::PointerEventData& e) override;
    std::string clickName() const override { return buttonName; }

    // The whole engine click, sound included (what a pointer click does).
    void Click();
    void Press(bool pressed, eng::PointerEventData* e = nullptr);

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void ProcessAwake();
    virtual void ProcessDestroy();

private:
    void OnHandleUiButtonEvent(const std::string& name);
    eng::Tween scaleTween_;
};

// Opens a popup by resource path on click.
class KivCommShowPopupBtn : public KivCommButtonView {
public:
    std::string PopupName;
    bool NoParent = false;
    ENG_COMPONENT_OF(KivCommShowPopupBtn, KivCommButtonView, PopupName, NoParent)
    void OnBtnClickEvent() override;
};

// Puts a non-UI renderer into the UI's sort order. The renderer draws 3D before the UI by
// construction, so the order is kept for renderers that learn to use it.
class KivRenderSortOrder : public eng::Component {
public:
    int sortOrder = 0;
    ENG_COMPONENT(KivRenderSortOrder, sortOrder)
};

}  // namespace KivFramework
