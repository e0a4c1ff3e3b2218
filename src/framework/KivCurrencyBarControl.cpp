/*
 * Keeps a balance label in step with the save store and animates its changes. InitValue loads the
 * saved amount; AddValue moves the target and, when asked, saves and notifies the hub; Update then
 * counts the shown value towards the target. Named bars register in a static map, through which
 * AddCurrency reaches them without a pointer. A bar can also be lifted above the dialogs and put
 * back, and a shared dump section reports these bars and the power bars.
 */
#include "framework/KivCurrencyBarControl.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/GameSaveRanges.h"
#include "data/KivKeys.h"
#include "framework/KivDialogManager.h"
#include "framework/KivPowerBarControl.h"
#include "platform/core/Log.h"
#include "platform/system/Dump.h"
#include "services/KivEvents.h"

namespace KivFramework {

std::map<std::string, KivCurrencyBarControl*> KivCurrencyBarControl::ExistCurrencyBar;

namespace {
int g_barsDump = -1;
// The float's default text form: "1000", "12.5".
std::string FloatText(float v) {
    return fmt::format("{}", v);
}
}  // namespace

std::vector<KivUiLayer*> CollectUiLayers(eng::Node* n) {
    return n ? n->GetComponentsInChildren<KivUiLayer>(false) : std::vector<KivUiLayer*>{};
}

void EnsureBarsDump(eng::World& w) {
    // One section serves the whole world; the teardown hook resets the handle so that the next
    // world can register again.
    if (g_barsDump >= 0) return;
    w.OnTeardown([] { g_barsDump = -1; });
    g_barsDump = eng::DumpRegistry::Add("bars", [](eng::Json& j) {
        eng::Json cur = eng::Json::array(), pow = eng::Json::array();
        for (auto& [name, b] : KivCurrencyBarControl::ExistCurrencyBar)
            cur.push_back({{"name", name},
                           {"currency", b->CurrencyName},
                           {"shown", b->m_CurValue},
                           {"target", b->m_ToValue},
                           {"saved", KivKeys::GetCurrency(b->CurrencyName, 1)},
                           {"text", b->ValueText ? b->ValueText->text : ""},
                           {"layers", b->LayerChangeCount},
                           {"active", b->node()->activeInHierarchy()}});
        for (auto& [name, b] : KivPowerBarControl::ExistBar)
            pow.push_back({{"name", name},
                           {"power", b->PowerName},
                           {"count", KivKeys::GetPower(b->PowerName)},
                           {"capacity", KivKeys::GetPowerCurUnlock(b->PowerName)},
                           {"max", b->MaxShown()},
                           {"nextSlot", b->SecondsToNextSlot()},
                           {"text", b->ValueText ? b->ValueText->text : ""}});
        j = {{"currency", cur}, {"power", pow}};
    });
}

KivCurrencyBarControl* KivCurrencyBarControl::GetCurrencyBar(const std::string& name) {
    auto it = ExistCurrencyBar.find(name);
    return it == ExistCurrencyBar.end() ? nullptr : it->second;
}

bool KivCurrencyBarControl::AddCurrency(const std::string& name, float value, bool save, float effectDelay) {
    auto* bar = GetCurrencyBar(name);
    // The bar does the saving, so with none registered the balance stays unchanged and the caller
    // learns it from the false result.
    if (!bar) {
        eng::log::Error("KivCurrencyBarControl -> cannot add currency: {} {}", name, FloatText(value));
        return false;
    }
    bar->AddValue(value, save, effectDelay);
    return true;
}

void KivCurrencyBarControl::Awake() {
    // The map is static and outlives the world, so its raw pointers are cleared at teardown.
    world().OnTeardown([] { ExistCurrencyBar.clear(); });
    EnsureBarsDump(world());
    // The first bar keeps the name; a later one still counts and saves but cannot be found by
    // name.
    if (ExistCurrencyBar.count(SelfName)) {
        eng::log::Error("KivCurrencyBarControl -> a currency bar named [{}] exists already", SelfName);
    } else {
        ExistCurrencyBar[SelfName] = this;
        m_RecordInDic = true;
    }
    AllLayers = CollectUiLayers(node());
}

void KivCurrencyBarControl::Start() {
    InitValue();
    KivEvents::CurrencyForceInitAc.Add(this, &KivCurrencyBarControl::InitValue);
}

void KivCurrencyBarControl::OnDestroy() {
    KivEvents::CurrencyForceInitAc.Remove(this, &KivCurrencyBarControl::InitValue);
    // Only the bar that registered the name erases it, so the end of a duplicate leaves the first
    // one in the map.
    if (m_RecordInDic) {
        auto it = ExistCurrencyBar.find(SelfName);
        if (it != ExistCurrencyBar.end()) ExistCurrencyBar.erase(it);
    }
}

void KivCurrencyBarControl::InitValue() {
    // Both values are set together, which ends a running count at once.
    m_CurValue = m_ToValue = KivKeys::GetCurrency(CurrencyName, 1);
    UpdateText(m_CurValue);
}

void KivCurrencyBarControl::UpdateText(double value) {
    if (!ValueText) return;
    ValueText->text =
        UseTextKMStyle ? KivKeys::GetStringStr(static_cast<float>(value)) : fmt::format("{:.0f}", value);
}

void KivCurrencyBarControl::AddValue(float value, bool save, float effectDelay) {
    if (std::isnan(value)) value = 0;  // no amount: a NaN target would be counted towards forever
    // The label counts to what can be saved, never past it (the balance's range).
    m_ToValue = std::clamp(m_ToValue + value, 0.0, GameSaveKeys::kMaxBalance);
    // The speed covers 1.2 gaps per second, so the count takes about 0.83 s whatever the amount:
    // from 100 to 160 the gap is 60 and the speed 72 per second.
    m_AddSpeed = std::fabs(m_ToValue - m_CurValue) * 1.2;
    // A new amount restarts the wait, even while the label is already counting.
    m_TimeCount = static_cast<float>(world().time().time) + effectDelay;
    if (!save) return;
    const float before = KivKeys::GetCurrency(CurrencyName, 1);
    KivKeys::SetCurrency(CurrencyName, std::clamp(before + value, 0.f, kMaxSavedBalance), 1);
    // The label lands on what was saved (a float balance rounds above 2^24).
    const double saved = KivKeys::GetCurrency(CurrencyName, 1);
    // Snaps only when the difference fits within this one change. With 100 saved and an earlier
    // unsaved 50 on the label, adding 10 gives a target of 160 against 110 saved; 50 exceeds 10,
    // so the label keeps its lead.
    if (std::fabs(m_ToValue - saved) <= std::fabs(value)) m_ToValue = saved;
    // Worked out again because the target may just have moved to the saved amount.
    m_AddSpeed = std::fabs(m_ToValue - m_CurValue) * 1.2;
    if (value > 0) {
        const std::string earn = KivKeys::GetAllEarnCurrencyKey(CurrencyName, 1);
        KivKeys::SetCurrency(earn, KivKeys::GetCurrency(earn, 1) + value, 1);
    } else if (value < 0) {
        // What was spent, as a positive total (the store floors at 0, so a negative sum would vanish).
        const std::string cost = KivKeys::GetAllCostCurrencyKey(CurrencyName, 1);
        // Subtracting a negative adds: a value of -30 raises the spent total by 30.
        KivKeys::SetCurrency(cost, KivKeys::GetCurrency(cost, 1) - value, 1);
    }
    if (KivEvents::CurrencyValueChangedAc.HasSubscribers())
        KivEvents::CurrencyValueChangedAc.Invoke(CurrencyName);
    if (KivEvents::AssetChangeAc.HasSubscribers()) KivEvents::AssetChangeAc.Invoke(CurrencyName, value);
}

void KivCurrencyBarControl::Update() {
    if (m_CurValue == m_ToValue) return;
    if (!(world().time().time > m_TimeCount)) return;
    const double step = static_cast<double>(world().time().deltaTime) * m_AddSpeed;
    const double gap = m_ToValue - m_CurValue;
    // Landing exactly on the target prevents overshoot and lets the equality test above end the
    // count. At speed 72 and a 0.1 s frame the step is 7.2, so a remaining gap of 5 closes in
    // full.
    m_CurValue = std::fabs(gap) <= step ? m_ToValue : m_CurValue + (gap > 0 ? step : -step);
    UpdateText(m_CurValue);
    world().KeepAwake();
}

void KivCurrencyBarControl::ShowAtTopLayer(int layer) {
    // -999 asks for one layer above the dialog manager's current sort order, or layer 1 when there
    // is no manager.
    if (layer == -999) {
        auto* dm = KivDialogManager::Instance;
        layer = (dm ? dm->CurSortOrder : 0) + 1;
    }
    // Shows nest: the count says how many hides are needed before the bar goes down again.
    LayerChangeCount = std::max(LayerChangeCount + 1, 0);
    SetTouchEnable(false);
    for (auto* l : AllLayers) l->SetLayer(layer);
}

void KivCurrencyBarControl::HideAtLowLayer() {
    // After two shows the first hide only lowers the count to 1, and the second restores the bar.
    // A hide at count 0 falls through and applies the default layer and touch again.
    if (LayerChangeCount > 0) {
        --LayerChangeCount;
        if (LayerChangeCount > 0) return;
    }
    SetTouchEnable(true);
    for (auto* l : AllLayers) l->SetDefaultLayer();
}

void KivCurrencyBarControl::SetTouchEnable(bool enable) {
    // A bar without a CanvasGroup keeps its touch behaviour as it is.
    if (auto* g = GetComponent<eng::CanvasGroup>()) g->blocksRaycasts = enable;
}

}  // namespace KivFramework
