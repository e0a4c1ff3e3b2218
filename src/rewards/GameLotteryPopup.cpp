/*
 * Runs the lottery wheel popup: it builds the slots from the lottery table, takes a draw from a
 * ticket or a rewarded video, picks the prize, spins the wheel to it and hands the prize over.
 * Both kinds of draw end in FreeBtnClick, which uses up one draw and starts the spin routine. The
 * result is fixed before the wheel moves, and from then on the prize counts as owed; a close
 * during the spin pays it without the show. The slot angle shared through GameLotteryControl must
 * be set before the slots are created. Callbacks and moved panels are given back on close or on
 * destruction, whichever comes first.
 */
#include "rewards/GameLotteryPopup.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "cube/GameManager.h"
#include "data/GameData.h"
#include "data/GameLocalization.h"
#include "data/KivKeys.h"
#include "framework/ComFlyIconTool.h"
#include "framework/KivCurrencyBarControl.h"
#include "framework/KivDialogManager.h"
#include "framework/KivTipMessage.h"
#include "framework/ads/KivAdsBtnRv.h"
#include "platform/system/Dump.h"
#include "rewards/GameLotteryControl.h"
#include "rewards/LotteryModel.h"
#include "services/KivEvents.h"
#include "services/analytics/KivAnalysisManager.h"

using KivFramework::KivEvents;

namespace {

void Send(const std::string& key) {
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance) am->SendEvent(key);
}

eng::SpritePtr SkinIcon(eng::World& w, int skinIndex) {
    return w.resources().LoadSprite(fmt::format("Skins/skin_icon_{:03}", skinIndex));
}

// Degrees in [0, 360).
float Wrap360(float a) {
    // fmod keeps the sign of its argument, hence the correction below: -1845 leaves -45, which
    // becomes 315.
    a = std::fmod(a, 360.f);
    return a < 0.f ? a + 360.f : a;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Slot item

GameLotteryItem* GameLotteryItem::Create(eng::Node* parent, const LotteryGLDData& data) {
    eng::Node* n = eng::InstantiateTemplate(eng::World::Get(), kTemplate, parent);
    auto* item = n ? n->GetComponent<GameLotteryItem>() : nullptr;
    // Covers both a template that cannot be created and one without this component. The caller
    // gets null and has to skip the slot.
    if (!item) {
        eng::log::Warning("GameLotteryItem -> Create : no item template {}", kTemplate);
        return nullptr;
    }
    item->Init(data);
    return item;
}

void GameLotteryItem::Init(const LotteryGLDData& data) {
    m_LotteryData = data;
    // Each slot is turned by its Id: with eight slots of 45 degrees, Id 3 stands at 135. The popup
    // has to set SingleAngle before this, and the spin uses the same product with a minus sign to
    // bring the slot back to zero.
    node()->SetEulerAngles({0.f, 0.f, GameLotteryControl::SingleAngle * static_cast<float>(data.Id)});
    if (m_IconImg) {
        // Null means the prize is not a currency, and the icon is then taken from the skins.
        const char* currency = GameLotteryPopup::CurrencyOf(data.Type);
        m_IconImg->sprite = currency
                                ? world().resources().LoadSprite(GameLotteryPopup::CurrencyIcon(currency))
                                : SkinIcon(world(), data.SkinIndex());
    }
    if (m_ContentTxt) m_ContentTxt->text = "x" + KivKeys::GetStringStr(data.count);
    // The colours repeat around the wheel, so two of them alternate. The absolute value keeps a
    // negative Id from becoming a huge index.
    if (m_SliceImg && !SliceColors.empty())
        m_SliceImg->color = SliceColors[static_cast<size_t>(std::abs(data.Id)) % SliceColors.size()];
}

// ---------------------------------------------------------------------------------------------------
// Grand-prize burst

void GameLotteryBurst::Play() {
    ++plays;
    auto& tw = world().tweens();
    const auto& kids = node()->children();
    // At least 1, so the division in the angle below never meets a zero.
    const float n = static_cast<float>(std::max<size_t>(kids.size(), 1));
    int i = 0;
    for (const auto& child : kids) {
        eng::Node* c = child.get();
        // Ends what an earlier burst left running on this child, so that a replay starts from a
        // known state.
        tw.Kill(c);
        c->SetActive(true);
        c->localPosition = {0.f, 0.f, 0.f};
        c->localScale = eng::Vec3(0.3f);
        // Spreads the children evenly over the full circle, half a step off the axis: four of them
        // go to 45, 135, 225 and 315 degrees.
        const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / n;
        // The distance cycles through 0.7, 0.85 and 1 times the radius, so neighbours do not land
        // on one ring.
        const float r = radius * (0.7f + 0.3f * static_cast<float>(i % 3) / 2.f);
        tw.LocalMove(c, {std::cos(a) * r, std::sin(a) * r, 0.f}, duration).SetEase(eng::Ease::OutCubic);
        tw.Scale(c, eng::Vec3(1.f), duration * 0.5f).SetEase(eng::Ease::OutBack);
        tw.DelayedCall(
            duration, [c] { c->SetActive(false); }, c);
        ++i;
    }
}

// ---------------------------------------------------------------------------------------------------
// Popup

void GameLotteryPopup::SetOnToucheEnable(bool on) {
    // The mask is the inverse of the argument: it is shown while touches are disabled.
    if (m_Mask) m_Mask->SetActive(!on);
}

int GameLotteryPopup::CurProgress() {
    return LotteryModel::CurProgress();
}
void GameLotteryPopup::SetCurProgress(int v) {
    LotteryModel::SetCurProgress(v);
}

void GameLotteryPopup::ProcessStart() {
    const auto& table = GameData::Instance().AllLotteryDic;
    const int slots = table ? static_cast<int>(table->size()) : 0;
    // Needed before Init, which creates the slots and turns them by this angle. Eight slots give
    // 45 degrees.
    GameLotteryControl::SingleAngle = slots > 0 ? 360.f / static_cast<float>(slots) : 0.f;
    if (KivEvents::MoveCanvasAc.HasSubscribers()) KivEvents::MoveCanvasAc.Invoke("AllCanvas", false, 0.2f);
    // Remembers that the panels were sent away, so BringPanelsBack acts once however the popup
    // ends.
    m_PanelsAway = true;
    KivPopupBase::ProcessStart();
    Init();

    using eng::Json;
    // The callback holds this popup's pointer; OnDestroy removes the entry by its id.
    m_DumpIds.push_back(eng::DumpRegistry::Add("lotteryPopup", [this](Json& j) {
        auto on = [](eng::Node* n) { return n && n->activeSelf(); };
        j = {{"angle", WheelAngle()},
             {"spinning", m_Spinning},
             {"drawn", m_Drawn},
             {"mask", on(m_Mask)},
             {"ticket", on(m_CurLeftBtn)},
             {"video", RvBtn && RvBtn->node()->activeSelf()},
             {"noVideo", on(m_NoRVBtn)},
             {"ticketText", LotteryCountTxt ? LotteryCountTxt->text : ""},
             {"remainText", RemainRvCountText ? RemainRvCountText->text : ""}};
        Json marks = Json::array();
        for (auto* img : CountProgressItems)
            marks.push_back(img && !ProgressColor.empty() && img->color == ProgressColor[0]);
        j["marks"] = marks;
    }));
}

void GameLotteryPopup::Init() {
    if (RvBtn) {
        RvBtn->AnalysisKey = "Main_interface_lucky_rv";
        RvBtn->OnRewardAc.Add(this, &GameLotteryPopup::OnRvResult);
        RvBtn->OnRvClickAc.Add(this, &GameLotteryPopup::OnClickRVBtn);
        // Lets Unsubscribe be called from both the close and the destruction.
        m_Subscribed = true;
    }
    auto& data = GameData::Instance();
    if (!data.AllLotteryDic) data.InitLotteryGld();
    m_LotteryDatas.clear();
    // A copy by slot id, used to look up the prize once the wheel has stopped.
    for (const auto& [id, d] : *data.AllLotteryDic) m_LotteryDatas[id] = d;
    InitDatas();
    InitProgressItems();
    ShowCurrencyBars();
    Send("Main_interface_lucky_show");
}

void GameLotteryPopup::InitDatas() {
    gameLotteryItemDic.clear();
    // Table order, which the dictionary of the game data keeps.
    for (const auto& [id, d] : *GameData::Instance().AllLotteryDic)
        if (m_ItemParentTrans)
            if (auto* item = GameLotteryItem::Create(m_ItemParentTrans, d)) gameLotteryItemDic[id] = item;
    UpdateBtnState();
}

void GameLotteryPopup::InitProgressItems() {
    CountProgressItems.clear();
    for (int i = 0; i < ProgressMaxCount && ProgressItemParent; ++i) {
        eng::Node* n = eng::InstantiateTemplate(world(), kProgressItemTemplate, ProgressItemParent);
        if (auto* img = n ? n->GetComponent<eng::Image>() : nullptr) CountProgressItems.push_back(img);
    }
    const auto& table = *GameData::Instance().AllLotteryDic;
    // Also tells the end of the spin whether the drawn slot is the grand prize. With no such entry
    // m_MaxData stays as it was.
    if (const LotteryGLDData* g = LotteryModel::GrandPrize(table)) m_MaxData = *g;
    if (ProgressRewardImage) ProgressRewardImage->sprite = SkinIcon(world(), m_MaxData.SkinIndex());
    if (ProgressRewardText) ProgressRewardText->text = fmt::format("x{}", m_MaxData.count);
    UpdateProgressItems();
}

void GameLotteryPopup::UpdateProgressItems() {
    // Two colours are needed: the first for steps reached, the second for those still to come. A
    // progress of 3 paints the first three marks in the first colour.
    if (ProgressColor.size() < 2) return;
    const int p = CurProgress();
    for (size_t i = 0; i < CountProgressItems.size(); ++i)
        if (CountProgressItems[i])
            CountProgressItems[i]->color = ProgressColor[static_cast<int>(i) < p ? 0 : 1];
}

void GameLotteryPopup::UpdateBtnState() {
    const int videos = LotteryModel::GameLotteryDailyRVCount();
    if (RemainRvCountText)
        RemainRvCountText->text = GameLocalization::Get("RV_com_des") + std::to_string(videos);
    // All three buttons are hidden first, then at most one is shown: the ticket button while a
    // draw is in hand, else the video button while videos are left, else the one that explains
    // there are none.
    if (m_CurLeftBtn) m_CurLeftBtn->SetActive(false);
    if (m_NoRVBtn) m_NoRVBtn->SetActive(false);
    if (RvBtn) RvBtn->node()->SetActive(false);
    const int held = LotteryModel::GameLotteryCount();
    if (held > 0) {
        if (LotteryCountTxt)
            LotteryCountTxt->text = GameLocalization::Get("RV_lottery_btn") +
                                    fmt::format("（{}/{}）", held, LotteryModel::GameLotteryMaxCount);
        if (m_CurLeftBtn) m_CurLeftBtn->SetActive(true);
    } else if (videos > 0) {
        if (RvBtn) RvBtn->node()->SetActive(true);
    } else if (m_NoRVBtn) {
        m_NoRVBtn->SetActive(true);
    }
}

void GameLotteryPopup::ClickChildBtn(const std::string& pName) {
    if (pName == "TicketBtn") {
        // The mask keeps a second draw out during a spin; a draw needs one in hand.
        if (m_Spinning || LotteryModel::GameLotteryCount() <= 0) return;
        FreeBtnClick();
    } else if (pName == "NoRVBtn") {
        KivFramework::KivTipMessage::Show(GameLocalization::Get("txt_rv_tip_not_playcount"), "", 300.f);
    }
}

void GameLotteryPopup::OnClickRVBtn(bool /*ready*/) {
    eng::log::Info("GameLotteryPopup -> the rewarded-video spin button clicked");
    if (RvBtn) Send(RvBtn->AnalysisKey);
}

void GameLotteryPopup::OnRvResult(bool rewarded) {
    if (!rewarded) return;
    eng::log::Info("GameLotteryPopup -> spin: watching a rewarded video");
    // The draw has to be granted first, because FreeBtnClick uses one up.
    LotteryModel::GrantVideoDraw();
    FreeBtnClick();
}

void GameLotteryPopup::FreeBtnClick() {
    LotteryModel::UseDraw();
    StartRoutine(ShowLotteryEffect());  // its first step picks, before the progress below moves on
    // Comes after UseDraw, so the buttons already show what is left.
    UpdateBtnState();
    Send("Lucky_draw_Count");
    if (LotteryModel::AdvanceProgress()) Send("Lucky_draw_Seven");
    UpdateProgressItems();
}

int GameLotteryPopup::Lottery() {
    const auto& table = *GameData::Instance().AllLotteryDic;
    const int total = LotteryModel::TotalWeight(table);
    // With no weight at all the roll is simply 0, and no random number is asked for from an empty
    // range.
    const int r = total > 0 ? world().system().RandomRange(0, total) : 0;
    return LotteryModel::Pick(table, CurProgress(), r);
}

eng::Routine GameLotteryPopup::ShowLotteryEffect() {
    SetOnToucheEnable(false);
    m_Spinning = true;
    // The result is decided here, and the spin only shows it.
    const int g = Lottery();
    m_Drawn = g;
    // From here until the prize is handed over, ClosePopup pays the slot in m_Drawn if it cuts the
    // routine short.
    m_PrizeOwed = true;
    eng::log::Debug("GameLotteryPopup -> drew slot {}", g);
    // Five full turns backwards plus the slot's own angle. For slot 3 at 45 degrees each this is
    // -1800 - 135 = -1935, which cancels the slot's 135 degrees. At 500 degrees per second it
    // takes 3.87 seconds.
    co_await SpinTheWheel(500.f, -1800.f - GameLotteryControl::SingleAngle * static_cast<float>(g));
    // Say what was won (its icon and name) as the wheel stops, before the icon flies off.
    if (auto won = m_LotteryDatas.find(g); won != m_LotteryDatas.end()) AnnouncePrize(won->second);
    co_await eng::WaitSeconds{0.2f};
    SetOnToucheEnable(true);
    m_Spinning = false;
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance)
        am->SendEventByDic("Lucky_draw_Specific_Count", {{"Count", std::to_string(g)}});
    auto it = m_LotteryDatas.find(g);
    m_HasGift = it != m_LotteryDatas.end();
    if (m_HasGift) {
        m_GiftData = it->second;
        OnGiftPopupClose();
    }
    // There is no wait between the end of the pause above and this line, so a close cannot fall
    // between granting the prize and clearing the flag, and it is paid once.
    m_PrizeOwed = false;
    if (BigPrizeParticle && g == m_MaxData.Id) BigPrizeParticle->Play();
}

eng::Routine GameLotteryPopup::SpinTheWheel(float speed, float maxAngle) {
    // Returns at once without a wheel to turn, and the calling routine still goes on to give the
    // prize.
    if (!spinUITransform || speed <= 0.f) co_return;
    float timer = 0.f;
    // Taken from the target angle alone, so a spin to a given slot lasts equally long wherever the
    // wheel stood before.
    const float duration = std::abs(maxAngle) / speed;
    // The target is absolute, so the stop does not depend on the last spin. After stopping at
    // -1935 the start is 225; for a target of -1800 the delta is then -2025, and 225 - 2025 gives
    // -1800.
    const float start = Wrap360(spinUITransform->eulerAngles().z);
    const float delta = maxAngle - start;
    const eng::Ease curve = animationCurves.empty() ? eng::Ease::Linear : animationCurves.front();
    co_await eng::WaitEndOfFrame{};
    for (;;) {
        world().KeepAwake();
        if (timer < duration) {
            m_WheelAngle = start + delta * eng::Evaluate(curve, timer / duration);
            spinUITransform->SetEulerAngles({0.f, 0.f, m_WheelAngle});
            // Counted in fixed steps, in line with the wait below, so the curve advances evenly
            // whatever the frame rate.
            timer += world().time().fixedDeltaTime;
            co_await eng::WaitFixedStep{};
        } else {
            // Steps seldom add up to exactly the duration, so the end angle is set outright;
            // otherwise the wheel could rest slightly off its slot.
            m_WheelAngle = start + delta;
            spinUITransform->SetEulerAngles({0.f, 0.f, m_WheelAngle});
            co_return;
        }
    }
}

const char* GameLotteryPopup::CurrencyOf(ReWardType type) {
    // Null is the answer for all that is not a currency, and callers use it to tell the two cases
    // apart.
    switch (type) {
        case ReWardType::Coin:
            return KivKeys::GoldKey;
        case ReWardType::Gem:
            return KivKeys::GemKey;
        default:
            return nullptr;
    }
}

std::string GameLotteryPopup::CurrencyIcon(const std::string& currency) {
    return currency == KivKeys::GemKey ? "UI/icon_star" : "UI/coin";
}

void GameLotteryPopup::ShowCurrencyBars() {
    // A bar only for a currency the wheel can give (the shipped table gives skins only).
    for (auto* bar : node()->GetComponentsInChildren<KivFramework::KivCurrencyBarControl>(true)) {
        bool inPlay = false;
        // The null test comes before the comparison because skins have no currency name. One
        // matching slot is enough to keep the bar visible.
        for (const auto& [id, d] : m_LotteryDatas) {
            const char* c = CurrencyOf(d.Type);
            inPlay = inPlay || (c && bar->CurrencyName == c);
        }
        bar->node()->SetActive(inPlay);
    }
}

// The prize through its bar (which saves it and counts up after the effect delay); without a live
// bar it is saved all the same, so a prize is never lost.
void GameLotteryPopup::AddCurrencyPrize(const LotteryGLDData& prize, float effectDelay) {
    const char* currency = CurrencyOf(prize.Type);
    if (!currency) return;
    // False means that no bar took the amount, so the balance is read, raised and saved here,
    // capped at the bar's own maximum.
    if (!KivFramework::KivCurrencyBarControl::AddCurrency(currency, prize.count, true, effectDelay)) {
        const float balance = KivKeys::GetCurrency(currency, 1) + prize.count;
        KivKeys::SetCurrency(currency,
                             std::min(balance, KivFramework::KivCurrencyBarControl::kMaxSavedBalance), 1);
    }
}

void GameLotteryPopup::OnGiftPopupClose() {
    // Currency and skins are handled apart, and a prize of any further type gives nothing. In both
    // cases the amount is booked before the icons fly, so the flight is only for show.
    if (const char* currency = CurrencyOf(m_GiftData.Type)) {
        AddCurrencyPrize(m_GiftData, 1.f);
        auto* bar = KivFramework::KivCurrencyBarControl::GetCurrencyBar(currency);
        const eng::Vec3 from = KivFramework::UiWorldPosition(node());
        // Without a bar or its icon the flight ends where it starts.
        const eng::Vec3 to = bar && bar->IconTrans ? KivFramework::UiWorldPosition(bar->IconTrans) : from;
        m_Flights +=
            static_cast<int>(KivFramework::ComFlyIconTool::FlyIcon(currency, from, to, false).size());
        return;
    }
    if (m_GiftData.Type != ReWardType::Skin) return;
    const int skin = m_GiftData.SkinIndex();
    GameData::Instance().AddSkinCount(skin, static_cast<int>(m_GiftData.count));
    FlySkinIcon(skin);
}

void GameLotteryPopup::AnnouncePrize(const LotteryGLDData& prize) {
    std::string name;
    eng::SpritePtr icon;
    if (prize.Type == ReWardType::Skin) {
        const int skin = prize.SkinIndex();
        icon = SkinIcon(world(), skin);
        // The slot's skin index is compared with the record's order, not with its id in the
        // dictionary. Without a match the name stays empty and the message shows only the count,
        // such as "x2".
        if (const auto& dic = GameData::Instance().AllSkinDic)
            for (const auto& [id, record] : *dic)
                if (record.order == skin && !record.nameKey.empty())
                    name = GameLocalization::Get(record.nameKey);
    } else if (const char* currency = CurrencyOf(prize.Type)) {
        icon = world().resources().LoadSprite(CurrencyIcon(currency));  // the icon names it
    }
    const int count = static_cast<int>(prize.count);
    const std::string what = name.empty() ? fmt::format("x{}", count) : fmt::format("{} x{}", name, count);
    auto* tip = KivFramework::KivTipMessage::Show(GameLocalization::GetFormat("txt_lottery_won", {what}));
    // The text is already on screen at this point; only the icon is left out if something is
    // missing.
    if (!tip || !tip->IconImage || !icon) return;
    tip->IconImage->node()->SetActive(true);
    tip->IconImage->sprite = icon;
    if (auto* rt = tip->IconImage->node()->GetComponent<eng::RectTransform>()) rt->SetSize({72.f, 72.f});
    // Moves the text aside by 36, half the icon's width of 72, to make room for it.
    if (tip->TipText) tip->TipText->node()->localPosition = eng::Vec3(36.f, 0.f, 0.f);
}

void GameLotteryPopup::FlySkinIcon(int skinIndex) {
    auto* dm = KivFramework::KivDialogManager::Instance;
    auto* icon = KivFramework::ComFlyIconTool::Create("Skin", dm ? dm->uiParent : nullptr);
    // The skin has been added already by the caller, so only the animation is lost here.
    if (!icon) return;
    if (icon->IconImage) icon->IconImage->sprite = SkinIcon(world(), skinIndex);
    // From the popup itself to the play screen's skin button.
    const eng::Vec3 from = KivFramework::UiWorldPosition(node());
    eng::Node* to = GameManager::Instance ? GameManager::Instance->SelectSkinBtn : nullptr;
    icon->FlyFromTo(from, to ? KivFramework::UiWorldPosition(to) : from);
    ++m_Flights;
}

void GameLotteryPopup::ClosePopup() {
    // A close refused by the base (still showing, or already hiding) changes nothing here either:
    // the video button must keep its callbacks while the popup stays.
    if (!handleBackEvent) return;
    KivPopupBase::ClosePopup();
    // A spin cut short by the close still gives its prize (the draw and progress are counted), only
    // without the flight and the effect.
    StopAllRoutines();
    // Checked after the routines are stopped, so the spin cannot resume and pay the same prize
    // again. The flag is cleared before paying.
    if (m_PrizeOwed) {
        m_PrizeOwed = false;
        auto it = m_LotteryDatas.find(m_Drawn);
        if (it != m_LotteryDatas.end() && it->second.Type == ReWardType::Skin)
            GameData::Instance().AddSkinCount(it->second.SkinIndex(), static_cast<int>(it->second.count));
        else if (it != m_LotteryDatas.end())
            AddCurrencyPrize(it->second, 0.f);
    }
    // The stopped routine can no longer do this itself.
    m_Spinning = false;
    // The spin may have used up the last video draw, so the red point on the play screen is worked
    // out again.
    if (GameLotteryControl::Instance) GameLotteryControl::Instance->LotteryBtnState();
    Unsubscribe();
    BringPanelsBack();
    Send("Main_interface_lucky_close");
}

void GameLotteryPopup::Unsubscribe() {
    // Removes the same object and method pairs that Init added; a second call finds the flag
    // cleared and does nothing.
    if (!m_Subscribed || !RvBtn) return;
    RvBtn->OnRewardAc.Remove(this, &GameLotteryPopup::OnRvResult);
    RvBtn->OnRvClickAc.Remove(this, &GameLotteryPopup::OnClickRVBtn);
    m_Subscribed = false;
}

void GameLotteryPopup::BringPanelsBack() {
    if (!m_PanelsAway) return;
    // Cleared first, so the later call from OnDestroy after a normal close does not move the
    // panels again.
    m_PanelsAway = false;
    if (KivEvents::MoveCanvasAc.HasSubscribers()) {
        KivEvents::MoveCanvasAc.Invoke("AllCanvas", true, 0.2f);
        // Sent after the general call, so this one group ends up moved the opposite way from the
        // rest.
        KivEvents::MoveCanvasAc.Invoke("BottomCenter_1", false, 0.2f);
    }
}

void GameLotteryPopup::OnDestroy() {
    // Gone without its close (a scene torn down, a forced destroy): the play screen's panels
    // must not stay away.
    BringPanelsBack();
    Unsubscribe();
    for (int id : m_DumpIds) eng::DumpRegistry::Remove(id);
    m_DumpIds.clear();
    KivPopupBase::OnDestroy();
}
