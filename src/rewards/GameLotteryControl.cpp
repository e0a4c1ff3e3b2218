/*
 * Prepares the lottery for the play screen: it loads the tables, runs the daily reset and sets the
 * red point on the lottery button. The counters live in LotteryModel, and the static accessors
 * only pass them on. The popup reaches the active controller through Instance to refresh the
 * button when it closes.
 */
#include "rewards/GameLotteryControl.h"

#include "data/GameData.h"
#include "framework/KivDialogManager.h"
#include "platform/system/Dump.h"
#include "rewards/LotteryModel.h"

GameLotteryControl* GameLotteryControl::Instance = nullptr;
float GameLotteryControl::SingleAngle = 45.f;

int GameLotteryControl::GameLotteryCount() {
    return LotteryModel::GameLotteryCount();
}
void GameLotteryControl::SetGameLotteryCount(int v) {
    LotteryModel::SetGameLotteryCount(v);
}
int GameLotteryControl::GameLotteryDailyRVCount() {
    return LotteryModel::GameLotteryDailyRVCount();
}
void GameLotteryControl::SetGameLotteryDailyRVCount(int v) {
    LotteryModel::SetGameLotteryDailyRVCount(v);
}

void GameLotteryControl::Awake() {
    // The statics outlive the world, so they are put back for the next one. The callback captures
    // nothing and does not depend on this component still existing.
    world().OnTeardown([] {
        Instance = nullptr;
        SingleAngle = 45.f;
    });
    using eng::Json;
    m_DumpIds.push_back(eng::DumpRegistry::Add("lottery", [](Json& j) {
        j = {{"count", LotteryModel::GameLotteryCount()},
             {"dailyRv", LotteryModel::GameLotteryDailyRVCount()},
             {"progress", LotteryModel::CurProgress()},
             {"once", LotteryModel::AlreadyLotteryOnce()},
             {"date", ComDateTime::ToText(LotteryModel::GameLotteryTimeDate())}};
        Json slots = Json::array();
        if (const auto& table = GameData::Instance().AllLotteryDic)
            for (const auto& [id, d] : *table) slots.push_back(d.SkinIndex());
        j["slots"] = slots;
        j["redPoint"] = Instance && Instance->RedPoint && Instance->RedPoint->activeSelf();
    }));
}

void GameLotteryControl::Start() {
    // A second controller never runs Init, so it does not repeat the reset.
    if (Instance && Instance != this) return;  // one controller at a time
    Instance = this;
    Init();
}

void GameLotteryControl::OnDestroy() {
    // A controller that was refused in Start must not clear the active one's pointer.
    if (Instance == this) Instance = nullptr;
    for (int id : m_DumpIds) eng::DumpRegistry::Remove(id);
    m_DumpIds.clear();
}

void GameLotteryControl::Init() {
    auto& data = GameData::Instance();
    // The tables have to be loaded first, as DailyReset is handed the dereferenced lottery table.
    data.InitLotteryGld();
    if (!data.AllSkinDic) data.InitGLD();
    auto& sys = world().system();
    LotteryModel::DailyReset(*data.AllLotteryDic, GameData::Today(),
                             [&sys](int n) { return sys.RandomRange(0, n); });
    LotteryBtnState();
}

void GameLotteryControl::LotteryBtnState() {
    if (LotteryBtn) LotteryBtn->SetActive(true);
    // Shown from one remaining video draw upwards; draws already in hand do not count.
    if (RedPoint) RedPoint->SetActive(LotteryModel::GameLotteryDailyRVCount() >= 1);
}

void GameLotteryControl::ShowLotteryPopup() {
    // The play screen's own button opens the same template.
    if (auto* dm = KivFramework::KivDialogManager::Instance) dm->CreateNewDialog("_Lottery/GameLotteryPopup");
}
