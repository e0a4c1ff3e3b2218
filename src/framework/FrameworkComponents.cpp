/*
 * Registers the framework's component types for use by templates, along with two named UI actions
 * and the ad code's UI hooks. The single public function works once per process: services first,
 * then the framework's own types, then the actions and hooks. It has to run before a template that
 * uses these types is instantiated.
 */
#include "framework/FrameworkComponents.h"

#include <cmath>
#include <cstdlib>

#include "framework/ComFlyIconTool.h"
#include "framework/GamePolicyPopup.h"
#include "framework/KivAudioToggleBtn.h"
#include "framework/KivBackEventService.h"
#include "framework/KivCanvasGroup.h"
#include "framework/KivCommButtonView.h"
#include "framework/KivCommShowTipBtn.h"
#include "framework/KivConfirmPopup.h"
#include "framework/KivCurrencyBarControl.h"
#include "framework/KivDialogManager.h"
#include "framework/KivGameStartRoot.h"
#include "framework/KivLayoutHelpers.h"
#include "framework/KivMainController.h"
#include "framework/KivPluginManager.h"
#include "framework/KivPowerBarControl.h"
#include "framework/KivSaveNotice.h"
#include "framework/KivSoundManager.h"
#include "framework/KivTipMessage.h"
#include "framework/KivUiAction.h"
#include "framework/KivUiLayer.h"
#include "framework/KivVersionView.h"
#include "framework/ads/KivAdsBtnRv.h"
#include "framework/ads/KivAdsUiBridge.h"
#include "platform/templates/Templates.h"
#include "services/ServiceComponents.h"

namespace KivFramework {
namespace {

// Accepts s only if the number runs to the end of the text: "12" gives 12, while "", "12x" and
// "inf" give the fallback. Comparing end with the start catches text where no number was found.
float ParseFloatOr(const std::string& s, float fallback) {
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    return end && end != s.c_str() && *end == '\0' && std::isfinite(v) ? v : fallback;
}

}  // namespace

void RegisterFrameworkComponents() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call returns at once.
    done = true;
    RegisterServiceComponents();
    eng::RegisterComponents<KivPopupBase, KivConfirmPopup, KivDialogManager, KivBackEventService,
                            KivSoundManager, KivGameStartRoot, KivMainController, KivCommButtonView,
                            KivCommShowPopupBtn, KivCommShowTipBtn, KivAudioToggleBtn, KivRenderSortOrder,
                            KivTipMessage, KivSaveNotice, ComFlyIconTool, KivBezierEditorGizmos,
                            KivAds::KivAdsBtnRv, GamePolicyPopup, GamePolicyTextPopup, GameSystemServiceBtn,
                            KivPluginManager, KivVersionText, KivVersionView, KivCrashButton, KivResetButton,
                            KivUiLayer, KivCurrencyBarControl, KivPowerBarControl, KivPowerItem, KivPulse,
                            KivCanvasGroup, KivIphoneXAdaptor, ComRectTransAdjust, KivCanvasCameraHelper,
                            KivCameraAdjuster, KivScrollRectHelper, KivUiMarkRaycast, KivUIAnchor, KivTag>();
    // Demo and test hooks of the bars: add (or spend, with a negative number) through a bar.
    KivUiActions::Register("AddCurrency", [](eng::Node* t, const std::string& arg) {
        // The bar is searched for from the node upwards, so the button must sit inside the bar it
        // changes; otherwise nothing happens. Text that is no number adds 0.
        if (auto* bar = t->GetComponentInParent<KivCurrencyBarControl>())
            bar->AddValue(ParseFloatOr(arg, 0.f), true, 0.3f);
    });
    KivUiActions::Register("AddPower", [](eng::Node* t, const std::string& arg) {
        // The cast cuts toward zero, so "2.9" adds 2 and "-2.9" spends 2.
        if (auto* bar = t->GetComponentInParent<KivPowerBarControl>())
            bar->Add(static_cast<int>(ParseFloatOr(arg, 0.f)));
    });
    KivAds::InstallAdsUi();
}

}  // namespace KivFramework
