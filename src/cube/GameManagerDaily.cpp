// The daily login reward's side of the play screen: the stored due time, the cycle of skins and the
// once-a-second check that marks the menu button and opens the popup by itself.
#include <algorithm>

#include "cube/GameManager.h"
#include "data/ComDateTime.h"
#include "data/GameData.h"
#include "framework/KivDialogManager.h"

namespace {

constexpr const char* kDailyRewardTimeKey = "DailyRewardTime";
constexpr const char* kDailySkinsKey = "DailySkinsSaveKey";
constexpr const char* kSaveSkinIndexKey = "SaveSkinIndex";
constexpr const char* kDailyPopup = "GameDailyReWardPopup";
constexpr int kCycleSkins = 9;

}  // namespace

eng::LocalDateTime GameManager::DailyRewardTime() const {
    const std::string stored = world().prefs().GetString(kDailyRewardTimeKey, "");
    if (auto t = ComDateTime::Parse(stored)) return *t;
    if (!stored.empty())
        eng::log::Warning("GameManager -> DailyRewardTime : unreadable \"{}\", the reward is due", stored);
    // A new install (or a damaged value) has its reward due: yesterday's midnight.
    return ComDateTime::AddDays(ComDateTime::DatePart(ComDateTime::LocalNow()), -1);
}

void GameManager::SetDailyRewardTime(const eng::LocalDateTime& value) {
    world().prefs().SetString(kDailyRewardTimeKey, ComDateTime::ToText(ComDateTime::DatePart(value)));
}

bool GameManager::DailyRewardDue() const {
    // The device clock, not the game clock's debug offset.
    return DailyRewardTime().epochSeconds < ComDateTime::LocalNow().epochSeconds;
}

std::vector<int> GameManager::DailySkins() const {
    const std::string text = world().prefs().GetString(kDailySkinsKey, "");
    std::vector<int> out;
    if (text.empty()) return out;
    const auto j = eng::Json::parse(text, nullptr, false);
    if (!j.is_array()) {
        eng::log::Warning("GameManager -> DailySkins : unreadable \"{}\", a new cycle follows", text);
        return out;
    }
    for (const auto& v : j) {
        if (!v.is_number_integer()) return {};  // a damaged list is no cycle
        out.push_back(v.get<int>());
    }
    return out;
}

void GameManager::SetDailySkins(const std::vector<int>& value) {
    world().prefs().SetString(kDailySkinsKey, eng::Json(value).dump());
}

int GameManager::SaveSkinIndex() const {
    return world().prefs().GetInt(kSaveSkinIndexKey, 0);
}

void GameManager::SetSaveSkinIndex(int value) {
    world().prefs().SetInt(kSaveSkinIndexKey, value);
}

std::vector<int> GameManager::GetSkinsByDay(int pDay) {
    if (pDay < 0 || pDay > 6) return {};
    std::vector<int> skins = DailySkins();
    const int n = GameData::Instance().MaxSkinCount;
    // Stored numbers beyond the table (a shorter table in an update) would name no skin.
    const bool stale = std::any_of(skins.begin(), skins.end(), [n](int s) { return s < 2 || s > n; });
    if (static_cast<int>(skins.size()) < kCycleSkins || stale) {
        if (n < 2) return {};  // no skin but the default one: nothing to offer
        int a = std::max(0, SaveSkinIndex());
        skins.clear();
        for (int i = 0; i < kCycleSkins; ++i) {
            const int v =
                static_cast<int>((static_cast<long long>(a) + i) % n);  // a may be near the int limit
            if (v == 0 || v == 1) {
                skins.push_back(2);
                a = 2;
            } else {
                skins.push_back(v);
            }
        }
        SetSaveSkinIndex(skins.back());
        SetDailySkins(skins);
    }
    if (pDay == 6) return {skins[6], skins[7], skins[8]};
    return {skins[pDay]};
}

void GameManager::InitDailyReward() {
    HaveDailyReward = DailyRewardDue();
    if (RedPoint_DailyReward) RedPoint_DailyReward->SetActive(HaveDailyReward);
}

void GameManager::UpdateDailyReward() {
    const double now = world().time().time;
    if (now <= DailyRewardTimer) return;
    DailyRewardTimer = now + 1.0;
    if (RedPoint_DailyReward) RedPoint_DailyReward->SetActive(DailyRewardDue());
    auto* dm = KivFramework::KivDialogManager::Instance;
    if (HaveDailyReward && dm && !dm->hasPopup()) {
        HaveDailyReward = false;
        dm->CreateNewDialog(kDailyPopup);
    }
}
