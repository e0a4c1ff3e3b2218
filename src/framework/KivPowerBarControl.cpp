/*
 * Keeps one stored energy topped up over time and draws it as slots, a text and a progress image.
 * The count, the unlocked capacity and the refill time live in KivKeys under PowerName, while
 * SelfName is the separate key by which other code finds the bar in ExistBar. Update turns elapsed
 * seconds into whole slots and passes them to Add, which stores the count, redraws through
 * UpdateLifeState and announces the change.
 */
#include "framework/KivPowerBarControl.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "data/KivKeys.h"
#include "framework/KivCurrencyBarControl.h"
#include "platform/core/Log.h"
#include "services/KivEvents.h"

namespace KivFramework {

std::map<std::string, KivPowerBarControl*> KivPowerBarControl::ExistBar;

void KivPulse::OnEnable() {
    // The scale at this moment is the rest size. OnDisable restores it, so a pulse stopped in
    // mid-swing does not become the larger base of the next one.
    base_ = node()->localScale;
    t_ = 0;
}

void KivPulse::OnDisable() {
    node()->localScale = base_;
}

void KivPulse::Update() {
    t_ += world().time().deltaTime;
    // The cosine part runs from 0 to 2 and is halved, so the factor stays between 1 and 1 +
    // amplitude: with the defaults it is 1 at the start, 1.08 after 0.45 s and 1 again after 0.9
    // s.
    const float s = 1.f + amplitude * 0.5f * (1.f - std::cos(t_ / period * 6.2831853f));
    node()->localScale = base_ * s;
    world().KeepAwake();
}

// ---------------------------------------------------------------------------------------------------

void KivPowerItem::InitUis(const std::string& key) {
    PowerName = key;
    if (!FillImage)
        if (eng::Node* f = node()->Find("FillImage")) FillImage = f->GetComponent<eng::Image>();
    if (!SelfAnim) SelfAnim = GetComponent<KivPulse>();
    // The place among the siblings is the slot number, so the node order decides which slot fills
    // first, and a sibling that is no slot shifts the numbers.
    SelfIndex = node()->GetSiblingIndex();
    UpdateState();
}

// With 2 energy and a capacity of 5, slots 0 and 1 are full, slot 2 pulses, 3 and 4 are empty, and
// slots from 5 on are hidden. The fill of slot 2 is left alone here, because the bar's Update
// draws it.
void KivPowerItem::UpdateState() {
    const int capacity = KivKeys::GetPowerCurUnlock(PowerName);
    const int n = KivKeys::GetPower(PowerName);
    node()->SetActive(SelfIndex < capacity);
    if (SelfAnim) SelfAnim->SetEnabled(n == SelfIndex);
    if (FillImage) {
        if (n > SelfIndex)
            FillImage->fillAmount = 1.f;
        else if (n < SelfIndex)
            FillImage->fillAmount = 0.f;
    }
}

// ---------------------------------------------------------------------------------------------------

KivPowerBarControl* KivPowerBarControl::GetBar(const std::string& name) {
    auto it = ExistBar.find(name);
    return it == ExistBar.end() ? nullptr : it->second;
}

bool KivPowerBarControl::Add(const std::string& name, int value) {
    auto* bar = GetBar(name);
    if (!bar) {
        eng::log::Error("KivPowerBarControl -> cannot add energy: {} {}", name, value);
        return false;
    }
    bar->Add(value);
    return true;
}

void KivPowerBarControl::Awake() {
    // The map is static and outlives the world, so it is emptied at teardown lest it keep pointers
    // to bars of a world that is gone.
    world().OnTeardown([] { ExistBar.clear(); });
    EnsureBarsDump(world());
    if (ExistBar.count(SelfName))
        eng::log::Error("KivPowerBarControl -> an energy bar named [{}] exists already", SelfName);
    else
        ExistBar[SelfName] = this;
    AllLayers = CollectUiLayers(node());
}

void KivPowerBarControl::Start() {
    UpdateProgress(1);
    ItemsList = node()->GetComponentsInChildren<KivPowerItem>(true);
    for (auto* item : ItemsList) item->InitUis(PowerName);
    UpdateLifeState();
}

void KivPowerBarControl::OnDestroy() {
    // By name, as the registry knows it: a duplicate bar takes the first one's entry with it.
    ExistBar.erase(SelfName);
}

void KivPowerBarControl::Update() {
    const float now = static_cast<float>(world().time().time);
    if (!(Timer < now)) return;
    // Limits the work to about ten times a second; Add sets Timer to 0 to get a refresh without
    // this wait.
    Timer = now + 0.1f;
    int n = KivKeys::GetPower(PowerName);
    if (n >= KivKeys::GetPowerCurUnlock(PowerName)) {
        UpdateProgress(1);
        return;
    }
    auto last = KivKeys::GetPowerDateTime(PowerName);
    const auto t = GameData::NowTime();
    if (!(last.epochSeconds < t.epochSeconds)) return;  // a refill time ahead: the clock went back
    const int64_t elapsed = t.epochSeconds - last.epochSeconds;
    const int fill = std::max(FillTime, 1);
    const int64_t k = elapsed / fill;
    // The clock moves on by whole slots, not to the present, so the part already waited is kept.
    // With FillTime 300 and 700 s elapsed, k is 2, the clock advances 600 s and the remaining 100
    // s show as 33%. The cap on k keeps the cast to int in range after a very long absence.
    if (k > 0) {
        Add(static_cast<int>(std::min<int64_t>(k, 1 << 20)));
        last = ComDateTime::AddSeconds(last, static_cast<int64_t>(fill) * k);
        KivKeys::SetPowerDateTime(PowerName, last);
        // Read again because Add changed the count, which is also the index of the slot now
        // refilling.
        n = KivKeys::GetPower(PowerName);
    }
    const float p = std::clamp(static_cast<float>(t.epochSeconds - last.epochSeconds) / fill, 0.f, 1.f);
    UpdateProgress(p);
    if (n >= 0 && n < static_cast<int>(ItemsList.size()) && ItemsList[n]->FillImage)
        ItemsList[n]->FillImage->fillAmount = p;
}

void KivPowerBarControl::Add(int count) {
    const int a = KivKeys::GetPower(PowerName);
    KivKeys::SetPower(PowerName, GameData::CounterAdd(a, count));  // saturating: count may be any int
    const int b = KivKeys::GetPowerCurUnlock(PowerName);
    // The count before the change decides: going from 5 of 5 to 4 starts the clock, while going
    // from 4 to 3 leaves it running, so the time already waited is not lost.
    if (count < 0 && a == b) {
        // Spent from full: the refill clock starts now.
        KivKeys::SetPowerDateTime(PowerName, GameData::NowTime());
        Timer = 0;
        UpdateLifeState();
        if (KivEvents::PowerChangeAc.HasSubscribers()) KivEvents::PowerChangeAc.Invoke(PowerName);
        return;
    }
    UpdateLifeState();
    if (count != 0 && KivEvents::PowerChangeAc.HasSubscribers()) KivEvents::PowerChangeAc.Invoke(PowerName);
}

int KivPowerBarControl::MaxShown() const {
    return UseLocalMax ? LocalMaxPower : KivKeys::PowerMaxUnlocked(PowerName);
}

int KivPowerBarControl::SecondsToNextSlot() const {
    if (KivKeys::GetPower(PowerName) >= KivKeys::GetPowerCurUnlock(PowerName)) return 0;
    const auto last = KivKeys::GetPowerDateTime(PowerName);
    const int64_t elapsed = GameData::NowTime().epochSeconds - last.epochSeconds;
    const int fill = std::max(FillTime, 1);
    if (elapsed < 0) return 0;
    // After 700 s with a FillTime of 300, 100 s of the current slot have passed and 200 remain; at
    // an exact multiple the answer is a whole FillTime, not 0.
    return static_cast<int>(fill - elapsed % fill);
}

void KivPowerBarControl::UpdateLifeState() {
    for (auto* item : ItemsList) item->UpdateState();
    const int max = MaxShown();
    const int n = KivKeys::GetPower(PowerName);
    if (ValueText) ValueText->text = fmt::format("{}/{}", n, max);
    if (n >= max) UpdateProgress(1);
}

void KivPowerBarControl::UpdateProgress(float p) {
    if (ProgressBar) ProgressBar->fillAmount = p;
    if (ProgressText) ProgressText->text = fmt::format("{:.0f}%", p * 100.f);
}

void KivPowerBarControl::ShowAtTopLayer(int layer) {
    for (auto* l : AllLayers) l->SetLayer(layer);
}

void KivPowerBarControl::HideAtLowLayer() {
    for (auto* l : AllLayers) l->SetDefaultLayer();
}

}  // namespace KivFramework
