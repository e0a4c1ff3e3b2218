#include "framework/FrameworkComponents.h"

#include "framework/ComFlyIconTool.h"
#include "framework/KivAudioToggleBtn.h"
#include "framework/KivBackEventService.h"
#include "framework/KivCommButtonView.h"
#include "framework/KivCommShowTipBtn.h"
#include "framework/KivConfirmPopup.h"
#include "framework/KivDialogManager.h"
#include "framework/KivGameStartRoot.h"
#include "framework/KivMainController.h"
#include "framework/KivSoundManager.h"
#include "framework/KivTipMessage.h"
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
                            ComFlyIconTool, KivBezierEditorGizmos, KivAds::KivAdsBtnRv>();
    KivAds::InstallAdsUi();
}

}  // namespace KivFramework
