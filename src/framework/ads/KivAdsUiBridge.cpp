/*
 * Supplies the UI that the ad services call through the KivAdsUi hooks, so those services need not
 * include framework code. InstallAdsUi assigns the hooks; until then they are not connected to
 * these functions. For the back key, a push wraps a callback in a listener, registers it and
 * returns an id, and a pop with that id unregisters and frees it.
 */
#include "framework/ads/KivAdsUiBridge.h"

#include <map>
#include <memory>

#include "data/GameData.h"
#include "data/GameLocalization.h"
#include "framework/IBackEventLister.h"
#include "framework/KivBackEventService.h"
#include "framework/KivCommButtonView.h"
#include "framework/KivConfirmPopup.h"
#include "framework/KivOnGUIDebug.h"
#include "framework/KivTipMessage.h"
#include "framework/KivUiAction.h"
#include "platform/resources/Resources.h"
#include "services/FrameworkSettings.h"
#include "services/ads/KivAdsUi.h"

namespace KivAds {

using namespace KivFramework;

namespace {

// A back-key listener that hands the key to a full-screen ad and consumes it.
struct AdBackKeyOwner : IBackEventLister {
    std::function<void()> fn;
    bool ProcessBackKeyEvent() override {
        // Runs a copy, because the callback may pop its own key, which destroys this listener and
        // fn during the call. The key is consumed even when no callback is set.
        if (auto f = fn) f();
        return true;
    }
};

// Owns the listeners; the back-key service is given raw pointers, so an entry must stay here while
// it is registered.
std::map<int, std::unique_ptr<AdBackKeyOwner>>& Owners() {
    static std::map<int, std::unique_ptr<AdBackKeyOwner>> owners;
    return owners;
}

int PushBackKey(std::function<void()> fn) {
    static int next = 0;
    auto owner = std::make_unique<AdBackKeyOwner>();
    owner->fn = std::move(fn);
    if (KivBackEventService::Instance) KivBackEventService::Instance->AddListener(owner.get());
    const int id = ++next;
    // Moving the unique_ptr does not move the listener, so the pointer registered above stays
    // valid.
    Owners()[id] = std::move(owner);
    return id;
}

void PopBackKey(int id) {
    auto it = Owners().find(id);
    // An unknown or already popped id is ignored, so popping twice does no harm.
    if (it == Owners().end()) return;
    // Unregister first: the erase below frees the object the service points to.
    if (KivBackEventService::Instance) KivBackEventService::Instance->RemoveListener(it->second.get());
    Owners().erase(it);
}

bool OpenConfirm(const std::function<void(bool)>& done) {
    KivConfirmPopup* popup = KivConfirmPopup::ShowPop("KivConfirmPopup", true);
    // On false, done is never called, so the caller has to deal with the missing answer itself.
    if (!popup) return false;
    // The popup's own text asks about resetting the cube; this one asks about the video.
    if (popup->TipsTxt) popup->TipsTxt->text = GameLocalization::Get("txt_rv_debug_confirm");
    // done is captured by copy, since the caller's function may be gone by the time the player
    // answers.
    popup->resAc.Add(popup, [done](bool yes) { done(yes); });
    return true;
}

void ScreenLog(const std::string& text) {
    // With the on-screen log off the engine log already has the line.
    if (settings::GuiDebug()) KivOnGUIDebug::Log(text);
}

}  // namespace

void ShowRvNotReadyTip() {
    KivTipMessage::Show(GameLocalization::Get("txt_rv_tip_not_ready"), "", 300.f);
}

void CountWatchedVideo() {
    GameData::SetWatchedRvCount(GameData::CounterAdd(GameData::WatchedRvCount(), 1));
}

void InstallAdsUi() {
    KivAdsUi::ShowNotReadyTip = [] { ShowRvNotReadyTip(); };
    KivAdsUi::OpenConfirm = OpenConfirm;
    KivAdsUi::ScreenLog = ScreenLog;
    KivAdsUi::PushBackKeyOwner = PushBackKey;
    KivAdsUi::PopBackKeyOwner = PopBackKey;
}

}  // namespace KivAds
