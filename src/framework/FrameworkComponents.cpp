#include "framework/FrameworkComponents.h"

#include "framework/ComFlyIconTool.h"
#include "framework/GamePolicyPopup.h"
#include "framework/KivAudioToggleBtn.h"
#include "framework/KivBackEventService.h"
#include "framework/KivCommButtonView.h"
#include "framework/KivCommShowTipBtn.h"
#include "framework/KivConfirmPopup.h"
#include "framework/KivDialogManager.h"
#include "framework/KivGameStartRoot.h"
#include "framework/KivMainController.h"
#include "framework/KivPluginManager.h"
#include "framework/KivSoundManager.h"
#include "framework/KivTipMessage.h"
#include "framework/KivVersionView.h"
#include "framework/ads/KivAdsBtnRv.h"
#include "framework/ads/KivAdsUiBridge.h"
#include "platform/templates/Templates.h"
#include "services/ServiceComponents.h"

namespace KivFramework {

void RegisterFrameworkComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterServiceComponents();
    eng::RegisterComponents<KivPopupBase, KivConfirmPopup, KivDialogManager, KivBackEventService, KivSoundManager,
                            KivGameStartRoot, KivMainController, KivCommButtonView, KivCommShowPopupBtn,
                            KivCommShowTipBtn, KivAudioToggleBtn, KivRenderSortOrder, KivTipMessage,
                            ComFlyIconTool, KivBezierEditorGizmos, KivAds::KivAdsBtnRv, GamePolicyPopup,
                            GamePolicyTextPopup, GameSystemServiceBtn, KivPluginManager, KivVersionText,
                            KivVersionView, KivCrashButton, KivResetButton>();
    KivAds::InstallAdsUi();
}

}  // namespace KivFramework
