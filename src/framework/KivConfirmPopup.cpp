#include "framework/KivConfirmPopup.h"

#include "framework/KivDialogManager.h"

namespace KivFramework {

KivConfirmPopup* KivConfirmPopup::ShowPop(const std::string& pPath, bool pNoParent) {
    if (!KivDialogManager::Instance) return nullptr;
    return KivDialogManager::Instance->CreatePopup<KivConfirmPopup>(pPath, pNoParent);
}

void KivConfirmPopup::ClickChildBtn(const std::string& pName) {
    if (pName == "YesBtn") {
        confirmed = true;
        ClickResult = 1;
    } else if (pName == "NoBtn") {
        // A yes tapped while the popup was still showing must not outlive a later no.
        confirmed = false;
        ClickResult = -1;
    }
}

void KivConfirmPopup::DestroyPopup() {
    if (node()->IsDestroying()) return;
    if (resAc.HasSubscribers()) resAc.Invoke(confirmed);
    if (ClickBtnAc.HasSubscribers()) ClickBtnAc.Invoke(ClickResult);
    KivPopupBase::DestroyPopup();
}

}  // namespace KivFramework
