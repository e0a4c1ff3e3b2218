#pragma once
// A short floating message that rises and fades by itself in 1.5 s, then removes itself.
#include <string>

#include "platform/ui/UI.h"

namespace KivFramework {

class KivTipMessage : public eng::Component {
public:
    eng::CanvasGroup* BgCanvas = nullptr;
    eng::Text* TipText = nullptr;
    eng::RectTransform* BgRectTrans = nullptr;
    eng::Image* IconImage = nullptr;

    // Above this background width the text wraps onto more lines and the background grows in
    // height instead (0: always one line). Set by the template so that a tip stays on a phone screen.
    float maxLineWidth = 0.f;

    static constexpr float kTextPadding = 135.f;
    static constexpr float kMaxWidth = 10000.f;

    ENG_COMPONENT(KivTipMessage, BgCanvas, TipText, BgRectTrans, IconImage, maxLineWidth)

    // The template "KivTipMessage" under the dialog manager's uiParent, showing text; none when the
    // template is missing.
    static KivTipMessage* Show(const std::string& text, const std::string& type = "", float startY = 300.f);
    void ShowMessage(const std::string& text, const std::string& type, float startY);

private:
    float baseHeight_ = -1.f;  // the template's background height
};

}  // namespace KivFramework
