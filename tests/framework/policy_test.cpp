// The privacy consent, the policy pages, the plugin manager and the platform SDK layer.
#include <gtest/gtest.h>

#include <set>

#include "app/AutomationFind.h"
#include "data/GameLocalization.h"
#include "data/KivPlayerPrefs.h"
#include "framework/GamePolicyPopup.h"
#include "framework/KivMainController.h"
#include "framework/KivPluginManager.h"
#include "services/platform/KivPermissionHandler.h"
#include "services/platform/KivPlatformSdkManager.h"
#include "support/GameWorld.h"

namespace {

using namespace KivFramework;
using testsupport::PopupWorld;

// Answers true, so it consumes each back key that reaches it. A count of zero therefore means that
// something asked earlier kept the key.
struct BackCounter : IBackEventLister {
    int calls = 0;
    bool ProcessBackKeyEvent() override {
        ++calls;
        return true;
    }
};

// Opened links are recorded instead of reaching a browser, and urlOpens is what the system
// answers, so a test can play a refused link. PlatformConfig is static and is cleared in the
// destructor, otherwise the next test would start with this one's hosts.
class PolicyTest : public ::testing::Test {
protected:
    PolicyTest() {
        fw.system().openUrlHandler = [this](const std::string& url) {
            urls.push_back(url);
            return urlOpens;
        };
    }
    ~PolicyTest() override { KivMainController::PlatformConfig.reset(); }
    // Clicks the way automation does, by name, then runs a frame so that the effects can settle. A
    // failed ASSERT leaves only this helper, not the calling test.
    void Click(const std::string& name) {
        eng::Node* n = app::FindClickable(fw.world(), name);
        ASSERT_NE(n, nullptr) << name;
        n->GetComponent<KivCommButtonView>()->Click();
        fw.Step(1);
    }
    void ConfigureHost(const std::string& host) {
        // Starts from a fresh configuration, so every field except the host has its default.
        KivMainController::PlatformConfig.emplace();
        KivMainController::PlatformConfig->PolicyWebHost = host;
    }
    PopupWorld fw;
    std::vector<std::string> urls;
    bool urlOpens = true;
};

TEST_F(PolicyTest, ConsentTakesAllInputUntilAgreedAndNeverComesBack) {
    BackCounter below;
    // Registered before the consent exists. Later listeners are asked first, so the key comes here
    // only if the consent lets it through.
    fw.back->AddListener(&below);
    GamePolicyPopup* p = GamePolicyPopup::Create();
    ASSERT_NE(p, nullptr);
    fw.Step(2);
    EXPECT_EQ(GamePolicyPopup::Instance, p);
    // A corner of the screen, far from the panel, still lands on the consent's blocking layer.
    eng::Node* hit = fw.world().events().HitTest({2.f, 2.f});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->IsChildOf(p->node()));
    fw.BackKey();
    EXPECT_EQ(below.calls, 0) << "the back key stays with the consent";
    EXPECT_NE(GamePolicyPopup::Instance, nullptr);

    Click("AgreeBtn");
    fw.Step(1);
    EXPECT_EQ(GamePolicyPopup::Instance, nullptr);
    EXPECT_EQ(KivPlayerPrefs::GetInt(GamePolicyPopup::kAgreedKey, 0), 1);
    // With the agreement stored, Create returns null instead of a popup, and callers have to
    // expect that.
    EXPECT_EQ(GamePolicyPopup::Create(), nullptr);
    fw.BackKey();
    EXPECT_EQ(below.calls, 1);
    // The listener lives on this test's stack and has to leave the service before it goes out of
    // scope.
    fw.back->RemoveListener(&below);
}

TEST_F(PolicyTest, DecliningQuitsWithoutStoringTheFlag) {
    ASSERT_NE(GamePolicyPopup::Create(), nullptr);
    fw.Step(2);
    Click("CancelBtn");
    EXPECT_TRUE(fw.system().quitRequested());
    // With nothing stored, the next start has to ask again.
    EXPECT_FALSE(KivPlayerPrefs::HasKey(GamePolicyPopup::kAgreedKey));
}

TEST_F(PolicyTest, PagesOpenOnTheConfiguredHostOrShowTheShippedText) {
    ASSERT_NE(GamePolicyPopup::Create(), nullptr);
    fw.Step(2);
    // Read before the text popup opens, to compare the two orders later.
    const int consentOrder = GamePolicyPopup::Instance->SelfCanvas->sortOrder;

    // No host: our own copy, above the consent, scrolled to its top.
    Click("PolicyBtn");
    // Half a second, well past the show animation. A back key during the animation would be
    // consumed without closing the text.
    fw.Step(30);
    EXPECT_TRUE(urls.empty());
    auto* text = fw.world().FindFirst<GamePolicyTextPopup>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->BodyText->text, GameLocalization::Get("txt_policy_privacy_text"));
    // If the lookup merely handed the key back, the check above would still pass. This one fails
    // then.
    EXPECT_NE(text->BodyText->text, "txt_policy_privacy_text");
    EXPECT_GT(text->SelfCanvas->sortOrder, consentOrder);
    EXPECT_GT(text->BodyText->rect()->size().y,
              text->Scroll->node()->GetComponent<eng::RectTransform>()->size().y)
        << "the whole text is in the scrolled content";
    fw.BackKey();  // closes the text, not the consent
    fw.Step(30);
    EXPECT_EQ(fw.world().FindFirst<GamePolicyTextPopup>(), nullptr);
    EXPECT_NE(GamePolicyPopup::Instance, nullptr);

    // A host: the browser, with the page's path.
    ConfigureHost("https://twisty.example/");
    Click("ServiceBtn");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], "https://twisty.example/protocol/ltd.pvnd/service.html");
    EXPECT_EQ(fw.world().FindFirst<GamePolicyTextPopup>(), nullptr);

    // A link the system refuses is not a dead end either.
    urlOpens = false;
    Click("PolicyBtn");
    // The handler records a link before it refuses it, so the attempt shows up here although no
    // page opened. The shipped text then has to appear as with no host.
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[1], "https://twisty.example/protocol/ltd.pvnd/protocolIndex.html");
    fw.Step(2);
    EXPECT_NE(fw.world().FindFirst<GamePolicyTextPopup>(), nullptr);
}

TEST_F(PolicyTest, ServiceButtonsOpenTheirPage) {
    ConfigureHost("https://twisty.example");
    eng::Node* n = fw.Make(R"({"name": "B", "components": [
        {"type": "GameSystemServiceBtn", "buttonName": "TermsBtn", "m_CurBtnType": 1},
        {"type": "GameSystemServiceBtn", "buttonName": "PolicyBtn2", "m_CurBtnType": 0}]})");
    fw.Step(1);
    auto btns = n->GetComponentsInChildren<GameSystemServiceBtn>();
    ASSERT_EQ(btns.size(), 2u);
    // The buttons come in the order of the JSON: type 1 opens the service page and type 0 the
    // privacy page.
    btns[0]->OnButtonClick();
    btns[1]->OnButtonClick();
    EXPECT_EQ(urls,
              (std::vector<std::string>{"https://twisty.example/protocol/ltd.pvnd/service.html",
                                        "https://twisty.example/protocol/ltd.pvnd/protocolIndex.html"}));
}

TEST_F(PolicyTest, NotificationTextIsChosenOncePerStayInTheBackground) {
    eng::Node* n = fw.Make(R"({"name": "Plugins", "components": [{"type": "KivPluginManager"}]})");
    auto* pm = n->GetComponent<KivPluginManager>();
    ASSERT_EQ(KivPluginManager::Instance, pm);
    // A second manager removes itself.
    fw.Make(R"({"name": "Plugins2", "components": [{"type": "KivPluginManager"}]})");
    fw.Step(1);
    EXPECT_EQ(fw.world().FindAll<KivPluginManager>().size(), 1u);

    // The text is chosen at the moment of pausing, so it can be read without running a frame.
    fw.world().SetApplicationPaused(true);
    ASSERT_TRUE(pm->notificationChosen());
    const std::string first = pm->notificationText();
    // A search limited to position 0 is a test for a prefix. Finding none means that the text is
    // not a raw localization key.
    EXPECT_EQ(first.rfind("txt_", 0), std::string::npos) << "a localized text: " << first;
    // Only one key is left, so a new choice would have to show it. The repeated pause must keep
    // the old text, and the pause after a return must take the new one.
    pm->NotificationKeys = {"only_key"};
    fw.world().SetApplicationPaused(true);  // still away: no new choice
    EXPECT_EQ(pm->notificationText(), first);
    fw.world().SetApplicationPaused(false);
    EXPECT_FALSE(pm->notificationChosen());
    fw.world().SetApplicationPaused(true);
    // This key has no translation, so it comes back unchanged.
    EXPECT_EQ(pm->notificationText(), "only_key");
}

TEST_F(PolicyTest, GameUrlUsesTheStoreHostsOfTheConfiguration) {
    eng::Node* n = fw.Make(R"({"name": "Plugins", "components": [
        {"type": "KivPluginManager", "gameAppId": "42"}]})");
    auto* pm = n->GetComponent<KivPluginManager>();
    fw.system().platform = "android";
    EXPECT_EQ(pm->gameUrl(), "") << "no store host configured";
    KivMainController::PlatformConfig.emplace();
    // Android builds its address from the bundle id, iOS from the gameAppId in the component. One
    // host is given without a closing slash and the other with it, and both must join cleanly.
    KivMainController::PlatformConfig->bundleId = "org.twisty.cube";
    KivMainController::PlatformConfig->AndroidStoreHost = "https://apps.example";
    KivMainController::PlatformConfig->IosStoreHost = "https://ios.example/";
    EXPECT_EQ(pm->gameUrl(), "https://apps.example/store/apps/details?id=org.twisty.cube");
    fw.system().platform = "ios";
    EXPECT_EQ(pm->gameUrl(), "https://ios.example/app/id42");
    fw.system().platform = "linux";
    std::set<std::string> seen;
    // Away from the two phone platforms the address varies between calls. Forty calls are expected
    // to show both of them, and a third would break the count.
    for (int i = 0; i < 40; ++i) seen.insert(pm->gameUrl());
    EXPECT_EQ(seen.size(), 2u);
}

// Both a component, so the manager can find it in the tree, and an SDK. All instances write to one
// list, so the order between them can be seen.
struct FakeSdk : eng::Component, KivPlatformSdkBase {
    std::vector<std::string>* calls = nullptr;
    std::string tag;
    void Init() override { calls->push_back(tag + ".Init"); }
    void RequestPermissionIfNecessary() override { calls->push_back(tag + ".Perm"); }
    void Exit() override { calls->push_back(tag + ".Exit"); }
    void Login() override { calls->push_back(tag + ".Login"); }
    void JumpGameCenter() override { calls->push_back(tag + ".Center"); }
};

TEST_F(PolicyTest, SdkManagerFansOutToTheActiveSdksInOrder) {
    std::vector<std::string> calls;
    eng::Node* root = fw.world().CreateNode("Service");
    auto* mgr = root->AddComponent<KivPlatformSdkManager>();
    auto add = [&](eng::Node* on, const char* tag) {
        auto* s = on->AddComponent<FakeSdk>();
        s->calls = &calls;
        s->tag = tag;
    };
    add(root, "a");
    add(fw.world().CreateNode("Child", root), "b");
    eng::Node* off = fw.world().CreateNode("Off", root);
    add(off, "c");
    // Switched off before InitService collects the SDKs, so c is left out of the list and of every
    // later call.
    off->SetActive(false);
    mgr->InitService();
    EXPECT_EQ(KivPlatformSdkManager::Instance, mgr);
    EXPECT_EQ(mgr->AllSdkBase.size(), 2u);
    EXPECT_EQ(fw.logs.Count(eng::LogLevel::Info, "KivPlatformSdkManager -> InitService: 2 platforms"), 1);
    mgr->Init();
    mgr->Login();
    mgr->RequestPermissionIfNecessary();
    mgr->JumpGameCenter();
    mgr->Exit();  // not Android: nothing
    // Each call goes to all SDKs before the next one starts, the manager's own node first and then
    // its child. Exit is absent here because the platform is not Android yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Init", "b.Init", "a.Login", "b.Login", "a.Perm", "b.Perm",
                                               "a.Center", "b.Center"}));
    fw.system().platform = "android";
    mgr->Exit();
    EXPECT_EQ(calls.back(), "b.Exit");
    // With SDKs present, leaving is up to them, and the manager does not quit by itself.
    EXPECT_FALSE(fw.system().quitRequested());

    // Without an SDK the activity finishes at once.
    int finished = 0;
    fw.system().finishActivityHandler = [&] { ++finished; };
    mgr->AllSdkBase.clear();
    mgr->Exit();
    EXPECT_EQ(finished, 1);
}

TEST_F(PolicyTest, PermissionAnswersReachTheHub) {
    std::vector<std::string> hub;
    KivEvents::PeGrantedAc.Add(this, [&](const std::string& n) { hub.push_back("granted " + n); });
    KivEvents::PeDeniedAc.Add(this, [&](const std::string& n) { hub.push_back("denied " + n); });
    KivEvents::PeDeniedAndDontAskAgainAc.Add(this,
                                             [&](const std::string& n) { hub.push_back("never " + n); });
    KivPermissionHandler::RequestPermission("camera");  // no hook: nothing can grant it
    EXPECT_FALSE(KivPermissionHandler::IsPermissionGranted("camera"));

    using A = eng::System::PermissionAnswer;
    // Answers inside the request, so the results can be checked straight away. Each name stands
    // for one answer, and any other name is denied.
    fw.system().requestPermissionHandler = [](const std::string& name, std::function<void(A)> answer) {
        answer(name == "storage" ? A::Granted : name == "mic" ? A::DeniedAndDontAskAgain : A::Denied);
    };
    fw.system().permissionGrantedHandler = [](const std::string& name) { return name == "storage"; };
    KivPermissionHandler::RequestPermission(std::vector<std::string>{"storage", "mic", "camera"});
    // The first entry comes from the request without a hook, which is answered as denied rather
    // than dropped. The list is then worked through in its given order.
    EXPECT_EQ(hub,
              (std::vector<std::string>{"denied camera", "granted storage", "never mic", "denied camera"}));
    EXPECT_TRUE(KivPermissionHandler::IsPermissionGranted("storage"));
}

}  // namespace
