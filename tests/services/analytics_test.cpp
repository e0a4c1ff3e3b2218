// Analytics: fan-out to the back ends in order, the ad-event tool, and the file back end.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "data/GlobalSettingData.h"
#include "services/KivEvents.h"
#include "services/analytics/GameAnalysicTool.h"
#include "services/analytics/KivAnalysisManager.h"
#include "services/analytics/KivFileAnalysis.h"
#include "support/TestWorld.h"

using KivAnalysis::EventParams;
using KivAnalysis::KivAnalysisManager;
using KivFramework::KivEvents;

namespace {

// A back end that records what it receives, tagged with its name.
std::vector<std::string> g_received;

// The manager creates the back ends from templates, so a test holds no pointer to them. They write
// to one shared list instead, which also shows the order between back ends.
class RecordingAnalysis : public eng::Component, public KivAnalysis::KivAnalysisBase {
public:
    std::string tag;
    void InitAnalysis() override { g_received.push_back(tag + " init"); }
    void SendEvent(const std::string& key, bool log) override { Add(key, {}, log); }
    // A single value has no parameter name, so it is recorded under an empty one: key "K" with
    // value "v" on back end "first" gives "first K =v".
    void SendEventByValue(const std::string& key, const std::string& v, bool log) override {
        Add(key, {{"", v}}, log);
    }
    void SendEventByDic(const std::string& key, const EventParams& p, bool log) override { Add(key, p, log); }
    void EndAnalysis() override { g_received.push_back(tag + " end"); }
    void PageBegin(const std::string& key, bool log) override { Add("begin " + key, {}, log); }
    void PageEnd(const std::string& key, bool log) override { Add("end " + key, {}, log); }

private:
    // Tag "second", key "ClickBtn" and the pair Position, TimeOn give "second ClickBtn
    // Position=TimeOn". Parameters keep the order they were passed in. A set log flag adds "
    // (log)", so an expected line without that ending also checks that the flag arrived as false.
    void Add(const std::string& key, const EventParams& p, bool log) {
        std::string s = tag + " " + key;
        for (auto& [k, v] : p) s += " " + k + "=" + v;
        if (log) s += " (log)";
        g_received.push_back(s);
    }
};

// The global g_reg runs this constructor during static initialisation, before a test starts, so
// the templates below can name "RecordingAnalysis" as a component type. The reader fills tag from
// the JSON, which is how two instances of one class are told apart.
struct Registrar {
    Registrar() {
        eng::RegisterComponent<RecordingAnalysis>(
            "RecordingAnalysis", [](RecordingAnalysis& c, const eng::Json& j, eng::TemplateContext& ctx) {
                ctx.Field(j, "tag", c.tag);
            });
    }
} g_reg;

// Gives each test a world whose resources are a temporary folder holding only the templates
// written in SetUp. That makes "First" and "Second" loadable and leaves "Missing" without a file.
class Analytics : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is global and outlives the fixture, so lines from an earlier test would
        // otherwise still be in it.
        g_received.clear();
        res.Write("First.json",
                  R"({"name": "First", "components": [{"type": "RecordingAnalysis", "tag": "first"}]})");
        // The back end sits on a child node here, so finding "second" shows that the search goes
        // below the root of the loaded template.
        res.Write("Second.json", R"({"name": "Second", "children": [{"name": "Deep", "components": [
                                {"type": "RecordingAnalysis", "tag": "second"}]}]})");
        fw = std::make_unique<testsupport::TestWorld>(res.path());
    }
    void TearDown() override { fw.reset(); }
    // loadPrefabs is pasted into the JSON as it stands, so it must be a complete array such as
    // ["First"]. InitService is called by hand, because a send before it reaches no back end.
    KivAnalysisManager* MakeManager(const std::string& loadPrefabs) {
        auto* n = fw->Make(R"({"name": "Services", "components": [{"type": "KivAnalysisManager",
                                          "LoadPrefabs": )" +
                           loadPrefabs + "}]}");
        auto* m = n->GetComponent<KivAnalysisManager>();
        m->InitService();
        return m;
    }
    testsupport::TempDir res;
    std::unique_ptr<testsupport::TestWorld> fw;
};

TEST_F(Analytics, EveryBackEndGetsEveryEventOnceInTheOrderFound) {
    // "Second" is listed before "First" so that the result has to follow the list rather than the
    // alphabet, and "Missing" stands between them to show that a gap does not stop the loading.
    auto* m = MakeManager(R"(["Second", "Missing", "First"])");
    ASSERT_EQ(m->AnalysisBases.size(), 2u);
    m->SendEvent("Main_OnlinePop_show");
    m->SendEventByDic("ClickBtn", {{"Position", "TimeOn"}, {"Extra", "1"}});
    EXPECT_EQ(g_received,
              (std::vector<std::string>{
                  "second init", "first init", "second Main_OnlinePop_show", "first Main_OnlinePop_show",
                  "second ClickBtn Position=TimeOn Extra=1", "first ClickBtn Position=TimeOn Extra=1"}));
    EXPECT_EQ(fw->logs.Errors("no analytics component found"), 0);
    EXPECT_FALSE(fw->logs.Contains("Missing")) << "a missing back-end template is skipped silently";
}

TEST_F(Analytics, WithoutBackEndsTheSetUpSaysSoOnceAndSendsDoNothing) {
    auto* m = MakeManager(R"(["Missing"])");
    // This send comes before the error is counted, so the count of 1 also shows that sending
    // without back ends logs no further error.
    m->SendEvent("Lucky_draw_Count");
    EXPECT_TRUE(g_received.empty());
    EXPECT_EQ(
        fw->logs.Errors("KivAnalysisManager -> InitAnalysis: no analytics component found; check the prefab"),
        1);
}

TEST_F(Analytics, ASendBeforeSetUpDoesNothing) {
    // The node is built directly, since MakeManager would also call InitService.
    auto* n = fw->Make(R"({"name": "S", "components": [{"type": "KivAnalysisManager",
                                        "LoadPrefabs": ["First"]}]})");
    n->GetComponent<KivAnalysisManager>()->SendEvent("ClickBtn");
    EXPECT_TRUE(g_received.empty());
}

TEST_F(Analytics, ASecondManagerRemovesItself) {
    auto* first = MakeManager(R"(["First"])");
    fw->Make(R"({"name": "S2", "components": [{"type": "KivAnalysisManager"}]})");
    // The second manager is gone after one frame, and Instance has to point to the first one
    // still.
    fw->Step(1);
    EXPECT_EQ(KivAnalysisManager::Instance, first);
    EXPECT_EQ(fw->world().FindAll<KivAnalysisManager>().size(), 1u);
}

TEST_F(Analytics, TheToolTurnsAdEventsIntoAnalyticsUnderTheLastClickedPosition) {
    MakeManager(R"(["First"])");
    GameAnalysicTool* tool = GameAnalysicTool::Instance();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(GameAnalysicTool::Instance(), tool);  // one for the run
    // Drops the "first init" line from the set-up, so that the comparison below holds only what
    // the events caused.
    g_received.clear();
    auto item = std::make_shared<KivAds::AdsItemData>("SkinItem_5", 1);
    // CurRvAdPlace has not been set yet, so the position is reported as "None". A false result
    // becomes RV_show_fail with the reason SDKCallback.
    KivEvents::RvResultEvent.Invoke(item, false);  // before any rewarded-video click
    // Stands in for a click on a rewarded-video button. The place stays set, so the three
    // rewarded-video events that follow all carry it.
    KivAnalysisManager::Instance->CurRvAdPlace = "SkinItem_5";
    KivEvents::RvResultEvent.Invoke(item, true);
    KivEvents::RvShowedEvent.Invoke();
    KivEvents::RvClickEvent.Invoke();
    KivEvents::SplashAdsShowedEvent.Invoke();
    // The message is not passed on: the expected SplashAd_LoadFailed line has no parameters.
    KivEvents::SplashAdsFailedEvent.Invoke("no fill");
    KivEvents::SplashAdsClosedEvent.Invoke();
    KivEvents::SplashAdsLoadedEvent.Invoke();  // not reported
    EXPECT_EQ(g_received, (std::vector<std::string>{
                              "first RV_show_fail Position=None Reason=SDKCallback",
                              "first RV_played_complete Position=SkinItem_5",
                              "first RV_show_success Position=SkinItem_5",
                              "first RV_clicked Position=SkinItem_5",
                              "first SplashAd_Loaded",
                              "first SplashAd_LoadFailed",
                              "first SplashAd_Closed",
                          }));
}

// The file back end, on the build's resources (DefaultAnalysisPrefab).
std::vector<eng::Json> ReadLines(const std::filesystem::path& p) {
    // A missing file gives an empty list, because the stream then yields no lines. A line that is
    // not complete JSON makes parse throw, which fails the test.
    std::vector<eng::Json> out;
    std::ifstream f(p);
    for (std::string line; std::getline(f, line);) out.push_back(eng::Json::parse(line));
    return out;
}

TEST(AnalyticsFile, LinesCarryTimeEventAndParametersInTheOrderSent) {
    testsupport::TestWorld fw;
    auto* n = fw.Make(R"({"name": "S", "components": [{"type": "KivAnalysisManager",
                                       "LoadPrefabs": ["DefaultAnalysisPrefab"]}]})");
    auto* m = n->GetComponent<KivAnalysisManager>();
    m->InitService();
    ASSERT_EQ(m->AnalysisBases.size(), 1u);
    m->SendEventByDic("RV_show_fail", {{"Position", "LotteryBtn"}, {"Reason", "ClickNotReady"}});
    m->SendEvent("Main_Daily_login_show");
    // The value holds a line break. Written raw it would split the record in two, and both the
    // parsing and the count of 3 would fail.
    m->SendEventByDic("Lucky_draw_Specific_Count", {{"Count", "3"}, {"A", "\"quoted\"\n"}});
    auto path = fw.dataDir() / "analytics.jsonl";
    fw.StepSeconds(1.1f);  // flushed within a second
    auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 3u);
    std::regex iso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2})");
    for (auto& l : lines) {
        ASSERT_EQ(l.size(), 3u);
        // Sorted keys would put "event" first, so finding "time" there shows that the fields keep
        // the order they were written in.
        EXPECT_EQ(l.begin().key(), "time");
        EXPECT_TRUE(std::regex_match(l["time"].get<std::string>(), iso)) << l.dump();
    }
    EXPECT_EQ(lines[0]["event"], "RV_show_fail");
    EXPECT_EQ(lines[0]["params"].dump(), R"({"Position":"LotteryBtn","Reason":"ClickNotReady"})");
    // An event sent without parameters still gets the params field, as an empty object.
    EXPECT_EQ(lines[1]["params"].dump(), "{}");
    EXPECT_EQ(lines[2]["params"]["A"], "\"quoted\"\n");  // escaped, one line per event
}

TEST(AnalyticsFile, NothingAcceptedIsLostWhenTheGameQuits) {
    testsupport::TestWorld fw;
    auto* n = fw.Make(R"({"name": "S", "components": [{"type": "KivAnalysisManager",
                                       "LoadPrefabs": ["DefaultAnalysisPrefab"]}]})");
    n->GetComponent<KivAnalysisManager>()->InitService();
    // These frames run before the send, so they cannot write it. Only End is left to bring the
    // event to the file.
    fw.Step(2);
    n->GetComponent<KivAnalysisManager>()->SendEvent("Main_interface_lucky_close");
    auto path = fw.dataDir() / "analytics.jsonl";
    fw.End();  // the quit: no frame ran after the send
    auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "Main_interface_lucky_close");
}

// With a file that cannot be written the lines wait in memory, but no more than the cap: the oldest
// go first, the failure is logged once, and what is kept is written once writing works again.
TEST(AnalyticsFile, AnUnwritableFileKeepsBoundedMemoryAndSaysSoOnce) {
    testsupport::TestWorld fw;
    auto* n = fw.Make(R"({"name": "S", "components": [{"type": "KivAnalysisManager",
                                       "LoadPrefabs": ["DefaultAnalysisPrefab"]}]})");
    auto* m = n->GetComponent<KivAnalysisManager>();
    m->InitService();
    auto* file = fw.world().FindFirst<KivAnalysis::KivFileAnalysis>();
    ASSERT_NE(file, nullptr);
    file->maxPendingBytes = 4096;
    auto path = fw.dataDir() / "analytics.jsonl";
    std::filesystem::create_directories(path);  // a folder where the file goes: every append fails
    // Every hundredth event is followed by more than a second of frames, enough for a flush. That
    // makes 20 stretches in which writing is tried and fails, yet each of the two errors below may
    // appear only once.
    for (int i = 0; i < 2000; ++i) {
        m->SendEventByDic("Lucky_draw_Specific_Count", {{"Count", std::to_string(i)}});
        if (i % 100 == 0) fw.StepSeconds(1.1f);
    }
    // After the last stepped event, number 1900, another 99 are sent without a frame. At roughly
    // 90 bytes a line that is about twice the cap, so the limit has to hold on sending and cannot
    // wait for the next flush.
    EXPECT_LE(file->pending().size(), 4096u);
    // Fewer than 50 such lines fit into 4096 bytes, so well over 1000 of the 2000 must have been
    // dropped.
    EXPECT_GT(file->droppedEvents(), 1000u);
    EXPECT_EQ(fw.logs.Errors("cannot append to analytics.jsonl"), 1);
    EXPECT_EQ(fw.logs.Errors("the oldest events are dropped"), 1);
    // The folder is empty, so remove deletes it, and the next flush can create the file in its
    // place.
    std::filesystem::remove(path);
    fw.StepSeconds(1.1f);
    auto lines = ReadLines(path);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["params"]["Count"], "1999");  // the newest are kept
}

TEST(AnalyticsFile, TheLogFlagAlsoWritesTheEventToTheLog) {
    testsupport::TestWorld fw;
    auto* settings = GlobalSettingData::Instance();
    ASSERT_NE(settings, nullptr);
    auto* n = fw.Make(R"({"name": "S", "components": [{"type": "KivAnalysisManager",
                                       "LoadPrefabs": ["DefaultAnalysisPrefab"]}]})");
    auto* m = n->GetComponent<KivAnalysisManager>();
    m->InitService();
    settings->EnableAnalysisLog = false;
    m->SendEvent("SelectSkinPop");
    EXPECT_FALSE(fw.logs.Contains("SelectSkinPop"));
    // The same back end is used before and after the change, so the setting has to be read at each
    // send and not just at set-up.
    settings->EnableAnalysisLog = true;
    m->SendEventByDic("SelectRowPop", {{"Position", "Auto"}});
    EXPECT_TRUE(fw.logs.Contains(R"("event":"SelectRowPop","params":{"Position":"Auto"})"));
}

}  // namespace
