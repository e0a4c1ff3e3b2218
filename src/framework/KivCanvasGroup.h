#pragma once
// A named panel that fades or slides when the hub asks (SetCanvasAlphaAc, MoveCanvasAc and their
// list forms; "AllCanvas" addresses every group). While it fades or slides out it lets pointers
// through; a fade or slide in lets it block them again once it has ended.
#include <string>
#include <vector>

#include "platform/tween/Tween.h"
#include "platform/ui/UI.h"

namespace KivFramework {

class KivCanvasGroup : public eng::Component {
public:
    std::string SelfName;
    eng::CanvasGroup* SelfCanvas = nullptr;  // the own one when unset
    eng::Node* MoveRoot = nullptr;           // the own object when unset
    eng::Vec3 ShowPos{0.f};
    eng::Vec3 HidePos{0.f};
    eng::Ease ShowEase = eng::Ease::OutQuad;
    eng::Ease HideEase = eng::Ease::OutQuad;

    ENG_COMPONENT(KivCanvasGroup, SelfName, SelfCanvas, MoveRoot, ShowPos, HidePos, ShowEase, HideEase)
    void OnSetCanvasAlphaEvent(const std::string& name, bool raycast, float alpha, float time);
    void OnSetListCanvasAlphaEvent(const std::vector<std::string>& names, bool raycast, float alpha,
                                   float time);
    void OnMoveCanvasEvent(const std::string& name, bool show, float time);
    void OnMoveListCanvasEvent(const std::vector<std::string>& names, bool show, float time);
    // Shown: at ShowPos (or sliding there) and blocking pointers as a panel does.
    bool shown() const { return shown_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Fade(bool raycast, float alpha, float time);
    void Move(bool show, float time);
    bool shown_ = true;
};

}  // namespace KivFramework
