// Start-up: the start root, the controller's preload list with the platform configuration, the
// services' start order, and the real boot template headless.
#include <gtest/gtest.h>

#include <locale>

#include "app/AutomationFind.h"
#include "framework/KivBackEventService.h"
#include "framework/KivCommButtonView.h"
#include "framework/KivDialogManager.h"
#include "framework/KivGameStartRoot.h"
#include "framework/KivMainController.h"
#include "framework/KivSoundManager.h"
#include "services/analytics/GameAnalysicTool.h"
#include "services/analytics/KivAnalysisManager.h"
#include "support/TestWorld.h"

using namespace KivFramework;

namespace {

// Tags in the order in which InitService ran. It is a global because the services are built from a
// template and have no link to the test; SetUp empties it so that one test does not see another's
// entries.
std::vector<std::string> g_inits;

// A service that does nothing but record its tag when it is started, which makes both the order
// and any repeated start visible.
class OrderService : public KivBasicService {
public:
    std::string tag;
    void InitService() override { g_inits.push_back(tag); }
};

// Registers the type from the constructor of a static object, so the name is known before the
// first test builds a template that uses it.
struct Registrar {
    Registrar() {
        eng::RegisterComponent<OrderService>(
            "OrderService", [](OrderService& c, const eng::Json& j, eng::TemplateContext& ctx) {
                ctx.Field(j, "tag", c.tag);
            });
    }
} g_reg;

// PRELOAD is a placeholder, and the text is not valid JSON until Boot replaces it. The controller
// stands between the services to show that those before and after it are both found, and the child
// carries one that must not be started.
const char* kServiceObject = R"({"name": "Services", "components": [
    {"type": "OrderService", "tag": "ads"},
    {"type": "KivMainController", "PreloadPrefabs": [PRELOAD]},
    {"type": "OrderService", "tag": "analytics"},
    {"type": "OrderService", "tag": "sdk"}],
  "children": [{"name": "Child", "components": [{"type": "OrderService", "tag": "child"}]}]})";

// Each test writes its configuration with Config, if it wants one, and then calls Boot. The order
// matters: the controller reads the file and creates its prefabs while Boot makes the object, so a
// file written later would not be seen.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        g_inits.clear();
        // Each template's own name differs from its path, so a child named after the path shows
        // that the instance was renamed.
        for (const char* t : {"Shared", "Sdk20_Prefab", "Sdk100_Prefab", "Extra"})
            res.Write(std::string(t) + ".json", std::string(R"({"name": "made from )") + t + "\"}");
    }
    // Ends the world while the temporary folder it reads from still exists.
    void TearDown() override { fw.reset(); }
    void Config(const std::string& text) { res.Write("AppPlatformConfig.json", text); }
    KivMainController* Boot(const std::string& preload) {
        fw = std::make_unique<testsupport::TestWorld>(res.path());
        std::string json = kServiceObject;
        // 7 is the length of the placeholder. The search is case-sensitive, so it passes over
        // PreloadPrefabs; a preload of "Extra" turns [PRELOAD] into ["Extra"], and an empty one
        // leaves [].
        json.replace(json.find("PRELOAD"), 7, preload);
        eng::Node* n = fw->Make(json);
        return n->GetComponent<KivMainController>();
    }
    std::vector<std::string> ChildNames(eng::Node* n) {
        std::vector<std::string> out;
        for (auto& c : n->children()) out.push_back(c->name);
        return out;
    }
    testsupport::TempDir res;
    std::unique_ptr<testsupport::TestWorld> fw;
};

TEST_F(Startup, EachPathIsCreatedAndLoggedOnceUnderItsFirstMessage) {
    Config(R"({"SdkConfigDic": {
        "20": {"Type": 20, "Enable": true}, "20b": {"Type": 20, "Enable": true},
        "100": {"Type": 100, "Enable": false, "AppId": "x"}, "999": {"Type": 999, "Enable": true}},
      "FileHandlers": [{"Prefab": "Shared"}, {"Prefab": ""}, {"Prefab": "Sdk20_Prefab"}, {"Prefab": "Extra"}]})");
    KivMainController* c = Boot(R"("Shared", "", "Shared", "Sdk20_Prefab", "MissingThing")");
    ASSERT_EQ(KivMainController::Instance, c);
    // The preload list gives Shared, Sdk20_Prefab and MissingThing, with the empty path and the
    // second Shared dropped. The enabled SDK entries add nothing new, and of the file handlers
    // just Extra has not been seen. A missing template still counts as a path that was handled.
    EXPECT_EQ(c->preloadedPaths(),
              (std::vector<std::string>{"Shared", "Sdk20_Prefab", "MissingThing", "Extra"}));
    EXPECT_EQ(fw->logs.Count(eng::LogLevel::Info, "KivMainController -> InitPreloadPrefabs : Shared"), 1);
    EXPECT_EQ(fw->logs.Count(eng::LogLevel::Info, "KivMainController -> InitPreloadPrefabs : Sdk20_Prefab"),
              1);
    // Sdk20_Prefab was already created from the preload list, so it is not logged a second time
    // under the SDK message.
    EXPECT_EQ(fw->logs.Count("Init Sdk Prefabs"), 0);
    EXPECT_EQ(fw->logs.Count(eng::LogLevel::Info, "KivMainController -> Init FileHandler Prefabs : Extra"),
              1);
    EXPECT_EQ(fw->logs.Count("Init FileHandler Prefabs : Shared"), 0);
    EXPECT_FALSE(fw->logs.Contains("Sdk100_Prefab"));  // disabled, although its template exists
    // Instances are children of the controller's object, named exactly the path; the missing one is skipped.
    EXPECT_EQ(ChildNames(c->node()), (std::vector<std::string>{"Child", "Shared", "Sdk20_Prefab", "Extra"}));
    ASSERT_TRUE(KivMainController::PlatformConfig);
    // Disabled, repeated and unknown entries all stay in the configuration; they are passed over
    // when prefabs are created, not when the file is read.
    EXPECT_EQ(KivMainController::PlatformConfig->SdkConfigDic.size(), 4u);
}

TEST_F(Startup, ServicesOnTheControllersObjectStartOnceInComponentOrder) {
    Config("{}");
    KivMainController* c = Boot("");
    // More than one frame, so that a service started again in a later frame would show up as a
    // repeated tag.
    fw->Step(2);
    EXPECT_EQ(g_inits, (std::vector<std::string>{"ads", "analytics", "sdk"}));
    EXPECT_EQ(c->AllBasicServices.size(), 3u);
}

TEST_F(Startup, WithoutTheConfigurationThePreloadListAloneIsUsed) {
    KivMainController* c = Boot(R"("Extra")");
    EXPECT_FALSE(KivMainController::PlatformConfig);
    EXPECT_EQ(c->preloadedPaths(), (std::vector<std::string>{"Extra"}));
}

TEST_F(Startup, AConfigurationThatDoesNotParseIsReportedAndIgnored) {
    Config(R"({"SdkConfigDic": {"20": {"Type": 20, "Enable": true}})");  // cut short
    KivMainController* c = Boot("");
    // A text that does not parse leaves no half-filled configuration: the pointer stays null and
    // the SDK entry that could be read creates nothing.
    EXPECT_FALSE(KivMainController::PlatformConfig);
    EXPECT_TRUE(c->preloadedPaths().empty());
    EXPECT_EQ(fw->logs.Errors("AppPlatformConfig is not a JSON object"), 1);
}

TEST_F(Startup, SigningPasswordsNeverReachTheLog) {
    Config(R"({"keystorePass": "hunter2-store", "keyaliasPass": "hunter2-alias", "VersionCode": "bad",
               "SdkConfigDic": {"20": {"Type": 20, "Enable": true}}})");
    Boot("");
    // One bad value does not reject the file. It is there to make the reader log something about
    // this configuration, so the search for the passwords has a log to look through.
    ASSERT_TRUE(KivMainController::PlatformConfig);
    EXPECT_TRUE(fw->logs.Contains("bad value of VersionCode"));
    // Both passwords begin with the same word, so one search covers the two.
    EXPECT_FALSE(fw->logs.Contains("hunter2"));
    EXPECT_EQ(KivMainController::PlatformConfig->ToJson().dump().find("hunter2"), std::string::npos);
}

TEST_F(Startup, ASecondControllerRemovesItself) {
    Config("{}");
    KivMainController* first = Boot("");
    fw->Make(
        R"({"name": "More", "components": [{"type": "KivMainController", "PreloadPrefabs": ["Extra"]}]})");
    fw->Step(1);
    EXPECT_EQ(KivMainController::Instance, first);
    EXPECT_EQ(fw->world().FindAll<KivMainController>().size(), 1u);
    // The second controller had a prefab to preload. No child under its object means it gave way
    // before creating anything.
    EXPECT_EQ(fw->world().FindRoot("More")->childCount(), 0);
}

// The real boot path of the game, from the build's resources.
TEST(Boot, TheStartRootBootsTheServicesAndTheFrameworkSingletons) {
    testsupport::TestWorld fw;
    eng::Node* boot = eng::InstantiateTemplate(fw.world(), "Scenes/Boot", nullptr);
    ASSERT_NE(boot, nullptr);
    fw.Step(2);
    EXPECT_TRUE(KivGameStartRoot::Inited);
    ASSERT_NE(KivMainController::Instance, nullptr);
    EXPECT_EQ(KivMainController::Instance->node()->name, "KivServiceObject");
    // The service object has to be a root of its own and not a child of the boot scene.
    EXPECT_EQ(KivMainController::Instance->node()->parent(), nullptr);
    ASSERT_TRUE(KivMainController::PlatformConfig);
    EXPECT_EQ(KivMainController::PlatformConfig->Device, DeviceType::PC_Mac);
    ASSERT_NE(KivAnalysis::KivAnalysisManager::Instance, nullptr);
    EXPECT_EQ(KivAnalysis::KivAnalysisManager::Instance->AnalysisBases.size(), 1u);
    EXPECT_EQ(fw.logs.Errors("no analytics component found"), 0);
    ASSERT_NE(KivDialogManager::Instance, nullptr);
    ASSERT_NE(KivDialogManager::Instance->uiParent, nullptr);
    EXPECT_EQ(KivDialogManager::Instance->uiParent->name, "PopupRoot");
    EXPECT_EQ(KivDialogManager::Instance->DefaultSortOrder, 100);
    EXPECT_NE(KivBackEventService::Instance, nullptr);
    EXPECT_NE(KivSoundManager::Instance, nullptr);
    EXPECT_NE(GameAnalysicTool::m_Tool, nullptr);
    // The global locale must remain "C", so that streams keep reading and writing numbers with a
    // decimal point.
    EXPECT_EQ(std::locale().name(), "C");

    // A second copy of the boot brings no second service object.
    eng::InstantiateTemplate(fw.world(), "Scenes/Boot", nullptr);
    fw.Step(2);
    EXPECT_EQ(fw.world().FindAll<KivMainController>(true).size(), 1u);
    EXPECT_EQ(fw.world().FindAll<KivGameStartRoot>(true).size(), 1u);
    EXPECT_EQ(fw.world().FindAll<KivDialogManager>(true).size(), 1u);
    int serviceObjects = 0;
    // Adds 1 for each root with that name. Counting components alone would miss a second service
    // object left behind empty.
    for (auto& r : fw.world().roots()) serviceObjects += r->name == "KivServiceObject";
    EXPECT_EQ(serviceObjects, 1);
}

TEST(Boot, TheFrameworkDemoOpensTheConfirmPopupByName) {
    testsupport::TestWorld fw;
    ASSERT_NE(eng::InstantiateTemplate(fw.world(), "Scenes/FrameworkDemo", nullptr), nullptr);
    fw.Step(2);
    eng::Node* b = app::FindClickable(fw.world(), "DemoConfirmBtn");
    ASSERT_NE(b, nullptr);
    // Clicks through the button's own view, so the popup opens by the same path as in the demo.
    // The comparison after the next frame also shows that no other popup is open.
    b->GetComponent<KivCommButtonView>()->Click();
    fw.Step(1);
    EXPECT_EQ(KivDialogManager::Instance->OpenPopupKeys(), (std::vector<std::string>{"KivConfirmPopup"}));
}

}  // namespace
