#pragma once
// Shows a tip with a localized text on click (debug screens and the framework demo).
#include <string>

#include "framework/KivCommButtonView.h"

namespace KivFramework {

class KivCommShowTipBtn : public KivCommButtonView {
public:
    std::string tipKey;  // localization key
    std::string tipType;
    float startY = 300.f;
    ENG_COMPONENT_OF(KivCommShowTipBtn, KivCommButtonView, tipKey, tipType, startY)
    void OnBtnClickEvent() override;
};

}  // namespace KivFramework
