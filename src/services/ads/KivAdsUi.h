#pragma once
// What the ad code needs from the UI layers above it: the not-ready tip, the debug confirm popup,
// the on-screen log and the back key while a full-screen ad is up. The framework installs these at
// start; without it they are absent and the ad code only logs.
#include <functional>
#include <string>

namespace KivAds {

struct KivAdsUi {
    // Shows the localized "txt_rv_tip_not_ready" tip.
    static inline std::function<void()> ShowNotReadyTip;
    // Opens "KivConfirmPopup" at the scene root; the callback gets true only when its yes button was
    // pressed, once, when the popup is gone. Returns false (and never calls back) when no popup opened.
    static inline std::function<bool(std::function<void(bool)>)> OpenConfirm;
    // The on-screen debug log (the caller has already written the engine log).
    static inline std::function<void(const std::string&)> ScreenLog;
    // While a full-screen ad is up, the back key belongs to it: Push gives a handle for Pop.
    static inline std::function<int(std::function<void()>)> PushBackKeyOwner;
    static inline std::function<void(int)> PopBackKeyOwner;
};

}  // namespace KivAds
