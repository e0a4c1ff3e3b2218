/*
 * Runs a seven-day login reward: it marks the current day of the cycle, gives that day's skins,
 * doubled after a rewarded video, and counts down to the next claim when none is due. Opening
 * hooks up the video button, sorts and fills the day items, then picks the claim view or the
 * countdown view. The plain button and the video result pass the same checks and meet in one
 * routine, which moves the day counter on, grants the skins, flies their icons and closes the
 * popup. Input is off during that routine, so each way out has to give it back.
 */
#include "rewards/GameDailyReWardPopup.h"

#include <algorithm>

#include "cube/GameManager.h"
#include "data/ComDateTime.h"
#include "data/GameData.h"
#include "data/GameLocalization.h"
#include "data/GameUILocalizeView.h"
#include "framework/ComFlyIconTool.h"
#include "framework/KivDialogManager.h"
#include "framework/ads/KivAdsBtnRv.h"
#include "platform/system/Dump.h"
#include "services/analytics/KivAnalysisManager.h"

namespace {

// Without an analytics manager the event is dropped, so callers need no check of their own.
void Send(const std::string& key) {
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance) am->SendEvent(key);
}

// The number is padded to at least three digits: skin 7 gives "Skins/skin_icon_007".
std::string SkinIcon(int skin) {
    return fmt::format("Skins/skin_icon_{:03}", skin);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// One day

void GameDailyRewardItem::Init(int pIndex) {
    // The day is counted from 0 inside the code and from 1 in the label.
    SelfDay = pIndex;
    auto* gm = GameManager::Instance;
    TargetSkins = gm ? gm->GetSkinsByDay(pIndex) : std::vector<int>{};
    if (Daytxt) Daytxt->text = GameLocalization::GetFormat("txt_daily_day", {std::to_string(SelfDay + 1)});
    // Stops at the shorter of the two lists, so surplus icons keep what the template gave them and
    // surplus skins are not drawn.
    for (size_t k = 0; k < Icons.size() && k < TargetSkins.size(); ++k) {
        if (Icons[k]) Icons[k]->sprite = world().resources().LoadSprite(SkinIcon(TargetSkins[k]));
        if (k < CountTexts.size() && CountTexts[k]) CountTexts[k]->text = "x1";
    }
    UpdateUis();
}

void GameDailyRewardItem::UpdateUis() {
    // The second modulo keeps a negative counter inside 0 to 6: 9 gives 2, and -1 gives -1 + 7 =
    // 6. With d = 2, items 0 and 1 are masked, item 2 carries the tag and the rest show neither.
    const int d = ((GameData::CurLogInDay() % 7) + 7) % 7;
    if (RewardMask) RewardMask->SetActive(SelfDay < d);
    if (CurDayTag) CurDayTag->SetActive(SelfDay == d);
}

void GameDailyRewardItem::ProcessGetReward() {
    // Set directly rather than through UpdateUis, because the counter has already moved on when
    // this runs. After the seventh day it would wrap to 0 and UpdateUis would take every mask
    // away.
    if (RewardMask) RewardMask->SetActive(true);
    if (CurDayTag) CurDayTag->SetActive(false);
}

// ---------------------------------------------------------------------------------------------------
// The popup

void GameDailyReWardPopup::ProcessStart() {
    Send("Main_Daily_login_show");
    KivPopupBase::ProcessStart();
    RvRewarded = false;
    if (RvBtn) {
        RvBtn->AnalysisKey = "Main_Daily_login_rv";
        RvBtn->RvKey = "Main_Daily_login_rv";
        RvBtn->OnRewardAc.Add(this, &GameDailyReWardPopup::OnRvResult);
        RvBtn->OnRvClickAc.Add(this, &GameDailyReWardPopup::OnClickRVBtn);
    }
    // Must come before ShowWhetherDue, which walks the list of items filled here.
    Init();
    ShowWhetherDue();
    // The days as shown, for scripted runs: "dailyPopup" while the popup is open.
    m_DumpId = eng::DumpRegistry::Add("dailyPopup", [this](eng::Json& j) {
        // The callback holds this popup's pointer, so OnDestroy has to release the entry.
        j = eng::Json::array();
        for (const auto* item : DailyRewardItems)
            j.push_back({{"day", item->SelfDay + 1},
                         {"skins", item->TargetSkins},
                         {"current", item->CurDayTag && item->CurDayTag->activeSelf()},
                         {"claimed", item->RewardMask && item->RewardMask->activeSelf()}});
    });
}

bool GameDailyReWardPopup::Due() const {
    // Without a game manager nothing is due, which also closes both claim paths.
    auto* gm = GameManager::Instance;
    return gm && gm->DailyRewardDue();
}

// Not due (claimed today): the coming day is marked as tomorrow's, with the time left in place of
// the claim buttons.
void GameDailyReWardPopup::ShowWhetherDue() {
    // Decides only what is shown; the claim paths ask Due() again at the moment of the claim.
    m_Due = Due();
    for (const char* name : {"Panel/FreeGetBtn", "Panel/RvBtn"})
        if (eng::Node* b = node()->Find(name)) b->SetActive(m_Due);
    if (eng::Node* next = node()->Find("Panel/NextText")) {
        next->SetActive(!m_Due);
        m_NextText = next->GetComponent<eng::Text>();
    }
    // After a claim the counter already points at the coming day, so the tag sits on the right
    // item and only its wording has to change.
    for (auto* item : DailyRewardItems) {
        eng::Node* tag = item->CurDayTag ? item->CurDayTag->Find("Today/Text") : nullptr;
        if (auto* view = tag ? tag->GetComponent<GameUILocalizeView>() : nullptr) {
            view->key = m_Due ? "txt_daily_today" : "txt_daily_tomorrow";
            view->Localize();
        }
    }
    // The remaining time is never below 0, so -1 matches no value and the text is written anew.
    m_ShownSeconds = -1;
    Update();
}

void GameDailyReWardPopup::Update() {
    if (m_Due || !m_NextText) return;
    auto* gm = GameManager::Instance;
    if (!gm) return;
    const int64_t left =
        std::max<int64_t>(0, gm->DailyRewardTime().epochSeconds - ComDateTime::LocalNow().epochSeconds);
    // The label is rebuilt only when the second changes, not on each update.
    if (left == m_ShownSeconds) return;
    m_ShownSeconds = left;
    if (left == 0) {  // midnight passed with the popup open: it is due now
        ShowWhetherDue();
        if (m_Due)
            for (auto* item : DailyRewardItems) item->UpdateUis();
        return;
    }
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds: "01:02:05".
    const std::string clock = fmt::format("{:02}:{:02}:{:02}", left / 3600, (left / 60) % 60, left % 60);
    m_NextText->text = GameLocalization::GetFormat("txt_daily_next", {clock});
}

void GameDailyReWardPopup::Init() {
    std::vector<GameDailyRewardItem*> items = node()->GetComponentsInChildren<GameDailyRewardItem>(true);
    // The order among siblings decides which item is which day. Equal indices, possible under
    // different parents, keep the order in which they were found.
    std::stable_sort(items.begin(), items.end(),
                     [](const GameDailyRewardItem* a, const GameDailyRewardItem* b) {
                         return a->node()->GetSiblingIndex() < b->node()->GetSiblingIndex();
                     });
    DailyRewardItems = items;
    // An item's place in the list becomes its day; ProcessReward relies on this when it indexes
    // the list by day.
    for (size_t i = 0; i < DailyRewardItems.size(); ++i) DailyRewardItems[i]->Init(static_cast<int>(i));
}

void GameDailyReWardPopup::ClickChildBtn(const std::string& pName) {
    if (pName != "FreeGetBtn") {
        KivPopupBase::ClickChildBtn(pName);
        return;
    }
    if (m_Claimed || !Due()) return;  // a reward that is not due is never given
    Send("Main_Daily_login_ck");
    StartReward();
}

// The button reports the video request; the popup reports the press itself, under its place.
void GameDailyReWardPopup::OnClickRVBtn(bool /*ready*/) {
    if (RvBtn) Send(RvBtn->AnalysisKey);
}

void GameDailyReWardPopup::OnRvResult(bool rewarded) {
    // Also refuses a video that ends after the plain button has already claimed.
    if (!rewarded || m_Claimed || !Due()) return;
    // Set before the routine starts, which reads it to choose one or two of each skin.
    RvRewarded = true;
    StartReward();
}

void GameDailyReWardPopup::StartReward() {
    // Set before the routine runs, so no second claim can slip in while it waits.
    m_Claimed = true;
    StartRoutine(ProcessReward());
}

eng::Routine GameDailyReWardPopup::ProcessReward() {
    auto* gm = GameManager::Instance;
    if (gm && gm->CurEventSystem) {
        gm->CurEventSystem->enabled = false;
        m_InputHeld = true;
    }
    // The day being claimed, read before the counter moves; all that follows must use this value.
    // Counter, next date and skins are all settled before the first wait, so closing the popup
    // early costs only the rest of the animation.
    const int a = GameData::CurLogInDay();
    GameData::SetCurLogInDay(GameData::CounterAdd(a, 1));
    // Due again from the next midnight, not 24 hours later: a claim at 23:50 is followed by the
    // next one ten minutes on.
    if (gm) gm->SetDailyRewardTime(ComDateTime::AddDays(ComDateTime::DatePart(ComDateTime::LocalNow()), 1));
    const int i = ((a % 7) + 7) % 7;
    GameDailyRewardItem* item = i < static_cast<int>(DailyRewardItems.size()) ? DailyRewardItems[i] : nullptr;
    if (item) item->ProcessGetReward();
    if (i == 6 && gm) gm->SetDailySkins({});
    const int n = RvRewarded ? 2 : 1;
    // The day's skins as shown; without the day's entry (a reduced template) the cycle says which.
    const std::vector<int> skins =
        item ? item->TargetSkins : (gm ? gm->GetSkinsByDay(i) : std::vector<int>{});
    auto* dm = KivFramework::KivDialogManager::Instance;
    for (size_t k = 0; k < skins.size(); ++k) {
        // Granted before the icon is created, so a missing icon costs only its flight.
        GameData::Instance().AddSkinCount(skins[k], n);
        auto* icon = KivFramework::ComFlyIconTool::Create("Skin", dm ? dm->uiParent : nullptr);
        if (!icon) continue;
        if (icon->IconImage) icon->IconImage->sprite = world().resources().LoadSprite(SkinIcon(skins[k]));
        eng::Node* from = item && k < item->Icons.size() && item->Icons[k] ? item->Icons[k]->node() : node();
        eng::Node* to = gm ? gm->SelectSkinBtn : nullptr;
        // Without a target button the icon flies to its own starting point.
        icon->FlyFromTo(KivFramework::UiWorldPosition(from),
                        to ? KivFramework::UiWorldPosition(to) : KivFramework::UiWorldPosition(from));
    }
    co_await eng::WaitSeconds{0.5f};
    ClosePopup();
    ReleaseInput();
}

void GameDailyReWardPopup::ReleaseInput() {
    // Only the popup that switched input off switches it on, and only once, although both the
    // routine and OnDestroy call this.
    if (!m_InputHeld) return;
    m_InputHeld = false;
    if (auto* gm = GameManager::Instance; gm && gm->CurEventSystem) gm->CurEventSystem->enabled = true;
}

void GameDailyReWardPopup::DetachRvBtn() {
    if (!RvBtn) return;
    RvBtn->OnRewardAc.Remove(this, &GameDailyReWardPopup::OnRvResult);
    RvBtn->OnRvClickAc.Remove(this, &GameDailyReWardPopup::OnClickRVBtn);
}

void GameDailyReWardPopup::ClosePopup() {
    KivPopupBase::ClosePopup();
    DetachRvBtn();
}

void GameDailyReWardPopup::OnDestroy() {
    // Closed by the back key during the claim's wait: the routine ends with the popup, the input
    // must come back all the same.
    ReleaseInput();
    DetachRvBtn();
    eng::DumpRegistry::Release(m_DumpId);
    KivPopupBase::OnDestroy();
}
