/*
 * Shows the policy consent popup and the in-app texts of the policy and service terms. Create
 * makes the consent popup unless agreement is already stored; its buttons are told apart by name
 * in ClickChildBtn, and agreeing stores the flag and destroys the popup. Both page links try the
 * web address first and fall back to GamePolicyTextPopup, which picks its texts by kind and sizes
 * its body to fit.
 */
#include "framework/GamePolicyPopup.h"

#include <algorithm>

#include "data/GameLocalization.h"
#include "data/KivPlayerPrefs.h"
#include "framework/KivBackEventService.h"
#include "framework/KivDialogManager.h"
#include "framework/KivMainController.h"
#include "platform/core/Log.h"
#include "platform/system/Dump.h"
#include "platform/system/System.h"
#include "platform/templates/Templates.h"

namespace KivFramework {

namespace {
enum class Page { Policy, Service };

void OpenPage(Page page) {
    auto* w = eng::World::current();
    if (!w) return;
    // Without a platform config the host is empty, which leads to the in-app text below.
    const auto& cfg = KivMainController::PlatformConfig;
    std::string host = cfg ? cfg->PolicyWebHost : "";
    while (!host.empty() && host.back() == '/') host.pop_back();
    const char* path = page == Page::Policy ? GamePolicyPopup::kPolicyPath : GamePolicyPopup::kServicePath;
    // A link that cannot open (no host, or a host the system refuses) shows our own copy instead.
    if (!host.empty() && w->system().OpenURL(host + path)) return;
    GamePolicyTextPopup::Open(page == Page::Policy ? GamePolicyTextPopup::Kind::Policy
                                                   : GamePolicyTextPopup::Kind::Service);
}
}  // namespace

// A missing key reads as 0, so a new player counts as not agreed.
bool GamePolicyPopup::Agreed() {
    return KivPlayerPrefs::GetInt(kAgreedKey, 0) == 1;
}

GamePolicyPopup* GamePolicyPopup::Create() {
    // nullptr therefore has two meanings for the caller: consent was already given, or the popup
    // could not be made.
    if (Agreed()) return nullptr;
    auto* w = eng::World::current();
    if (!w) return nullptr;
    eng::Node* n = eng::InstantiateTemplate(*w, kTemplate, nullptr);
    if (!n) {
        eng::log::Error("GamePolicyPopup -> Create : no template {}", kTemplate);
        return nullptr;
    }
    return n->GetComponentInChildren<GamePolicyPopup>(true);
}

void GamePolicyPopup::Awake() {
    TakeInstance();
    if (!SelfCanvas) SelfCanvas = GetComponent<eng::Canvas>();
    if (auto* back = KivBackEventService::Instance) back->AddListener(this);
    // The lambda captures no object and reads the static Instance, so it does not depend on this
    // popup's lifetime.
    dumpId_ = eng::DumpRegistry::Add("policyPopup", [](eng::Json& j) { j = Instance != nullptr; });
}

void GamePolicyPopup::Start() {
    // Clicks arrive with the button's buttonName, so the names in the template must match the
    // strings ClickChildBtn compares.
    for (auto* btn : node()->GetComponentsInChildren<KivCommButtonView>(true))
        btn->OnClickWithBtnAc.Add(this, [this](KivCommButtonView* b) { ClickChildBtn(b->buttonName); });
}

void GamePolicyPopup::ClickChildBtn(const std::string& pName) {
    // Once the player has agreed, further clicks are ignored while the popup is being destroyed.
    if (closing_) return;
    if (pName == "PolicyBtn") {
        OpenPolicyPage();
    } else if (pName == "ServiceBtn") {
        OpenServicePage();
    } else if (pName == "CancelBtn") {
        ForceQuitGame();
    } else if (pName == "AgreeBtn") {
        KivPlayerPrefs::SetInt(kAgreedKey, 1);
        closing_ = true;
        world().Destroy(node());
    }
}

void GamePolicyPopup::OpenPolicyPage() {
    OpenPage(Page::Policy);
}

void GamePolicyPopup::OpenServicePage() {
    OpenPage(Page::Service);
}

void GamePolicyPopup::ForceQuitGame() {
    world().system().FinishActivity();
}

void GamePolicyPopup::OnDestroy() {
    // Undoes the registrations made in Awake. The service is checked again because it may be gone
    // before this popup.
    if (auto* back = KivBackEventService::Instance) back->RemoveListener(this);
    eng::DumpRegistry::Release(dumpId_);
    ReleaseInstance();
}

// ---------------------------------------------------------------------------------------------------

GamePolicyTextPopup* GamePolicyTextPopup::Open(Kind kind) {
    auto* dm = KivDialogManager::Instance;
    if (!dm) return nullptr;
    auto* p = dm->CreatePopup<GamePolicyTextPopup>(kTemplate);
    if (!p) return nullptr;
    // ProcessStart chooses the title and body by kind, so this has to be set before it runs.
    p->kind = kind;
    // Over the consent popup when it is the one asking.
    if (auto* consent = GamePolicyPopup::Instance; consent && consent->SelfCanvas)
        p->SortOrder =
            std::max(p->SortOrder, consent->SelfCanvas->sortOrder + KivDialogManager::OrderDuration);
    return p;
}

void GamePolicyTextPopup::ProcessStart() {
    KivPopupBase::ProcessStart();
    const bool policy = kind == Kind::Policy;
    if (TitleText)
        TitleText->text = GameLocalization::Get(policy ? "txt_policy_privacy" : "txt_policy_service");
    if (BodyText)
        BodyText->text =
            GameLocalization::Get(policy ? "txt_policy_privacy_text" : "txt_policy_service_text");
    // Sized after the text is set and before the scroll position, since a normalized position
    // depends on the content's height.
    FitBody();
    if (Scroll) Scroll->SetVerticalNormalizedPosition(1.f);
}

void GamePolicyTextPopup::LateUpdate() {
    // Repeated each frame because the width may be known late or change; while it stays the same,
    // FitBody returns early.
    FitBody();
}

// The content is as tall as the wrapped text, so the view scrolls through all of it.
void GamePolicyTextPopup::FitBody() {
    if (!BodyText) return;
    auto* rt = BodyText->rect();
    if (!rt) return;
    const float width = rt->size().x;
    // A width of zero is not recorded, so a later frame tries again. Since width alone triggers a
    // new fit, replacing the text at the same width would keep the old height.
    if (width <= 0.f || width == fittedWidth_) return;
    fittedWidth_ = width;
    // The height is measured with wrapping at this width, plus 24 units of room: a text 500 high
    // gets 524.
    const float height = BodyText->PreferredSize(width).y + 24.f;
    rt->SetSize({width, height});
}

// ---------------------------------------------------------------------------------------------------

void GameSystemServiceBtn::OnBtnClickEvent() {
    // The page functions are called without a popup instance, so this button works after the
    // consent popup is gone.
    switch (m_CurBtnType) {
        case SystemBtnType::Service:
            GamePolicyPopup::OpenServicePage();
            break;
        case SystemBtnType::PrivacyPolicy:
            GamePolicyPopup::OpenPolicyPage();
            break;
    }
}

}  // namespace KivFramework
