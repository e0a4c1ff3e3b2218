/*
 * On a click, looks up the localized text for tipKey and shows it as a tip.
 */
#include "framework/KivCommShowTipBtn.h"

#include "framework/KivTipMessage.h"
#include "services/FrameworkSettings.h"

namespace KivFramework {

void KivCommShowTipBtn::OnBtnClickEvent() {
    KivTipMessage::Show(settings::Localize(tipKey), tipType, startY);
}

}  // namespace KivFramework
