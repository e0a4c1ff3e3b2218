/*
 * Holds the skin and prize tables, the skins unlocked for the moment, and typed access to stored
 * settings and counters. Instance creates the single object on first use and hooks its removal to
 * the World's teardown, so a World must exist by then. The tables stay unset until InitGLD and
 * InitLotteryGld run. Skin counts and the login day go straight to the World's prefs, while the
 * other stored values pass through KivPlayerPrefs.
 */
#include "data/GameData.h"

#include <fmt/format.h>
#include <algorithm>
#include <limits>

#include "data/KivPlayerPrefs.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"

bool GameData::gameIsStart = false;
int GameData::PlayedTime = 0;
std::string GameData::CurRvId, GameData::CurRvPlace, GameData::CurRvType;
std::map<std::string, ComAsset> GameData::AssetDic;

namespace {
std::unique_ptr<GameData> gInstance;
bool gHooked = false;

eng::Prefs& EnginePrefs() {
    return eng::World::Get().prefs();
}
}  // namespace

void GameData::EnsureTeardownHook() {
    // The flag allows one hook per World. The hook clears it again, so a later World gets its own.
    if (gHooked) return;
    gHooked = true;
    eng::World::Get().OnTeardown([] {
        // The statics outlive the World, so they are reset by hand; otherwise the next World would
        // start with old tables and state.
        gInstance.reset();
        gameIsStart = false;
        PlayedTime = 0;
        CurRvId.clear();
        CurRvPlace.clear();
        CurRvType.clear();
        AssetDic.clear();
        gHooked = false;
    });
}

GameData& GameData::Instance() {
    if (!gInstance) {
        EnsureTeardownHook();
        gInstance = std::make_unique<GameData>();
        SetSessionNum(CounterAdd(SessionNum(), 1));
        // Written only when the key is missing, so later starts keep the first time.
        if (!KivPlayerPrefs::HasKey(InstallTimeTimeKey))
            KivPlayerPrefs::SetString(InstallTimeTimeKey, ComDateTime::ToText(ComDateTime::LocalNow()));
    }
    return *gInstance;
}

void GameData::InitGame() {
    SetSessionNum(CounterAdd(SessionNum(), 1));
    InitGLD();
}

void GameData::InitGLD() {
    m_SkinGld = std::make_unique<GameGldBase>();
    m_SkinGld->Init(SkinTablePath, "");
    // Replaces any earlier table, so pointers taken from SkinByOrder do not survive a second call.
    AllSkinDic.emplace();
    // Row 0 is left out, and rows with an empty first cell are skipped.
    for (int r = 1; r < m_SkinGld->rowCount(); ++r) {
        if (m_SkinGld->Cell(r, 0).empty()) continue;
        SkinGldData skin(m_SkinGld->All[static_cast<size_t>(r)]);
        // The order is the table row, so skipped rows leave gaps in it.
        skin.order = r;
        // When two rows share a uniqId, the later one takes over the place of the first, and
        // MaxSkinCount counts them once.
        AllSkinDic->Set(skin.uniqId, skin);
    }
    MaxSkinCount = static_cast<int>(AllSkinDic->size());
}

void GameData::InitLotteryGld() {
    struct Row {
        int id;
        float count;
        int probability;
    };
    // The columns are id, count and probability. The probabilities add up to 1650, so they are not
    // percentages.
    static const Row kPrizes[] = {{0, 1, 300}, {1, 1, 300}, {2, 1, 300}, {3, 2, 200},
                                  {4, 2, 200}, {5, 2, 200}, {6, 3, 100}, {7, 4, 50}};
    AllLotteryDic.emplace();
    for (const Row& r : kPrizes) {
        LotteryGLDData d;
        d.Id = r.id;
        d.Type = ReWardType::Skin;
        d.count = r.count;
        d.Probability = r.probability;
        AllLotteryDic->Set(d.Id, d);
    }
}

std::string GameData::GetSkinSaveKey(int pIndex) {
    // Index 3 gives "SkinSaveKey_3". Counts already stored are found by this text, so changing it
    // would lose them.
    return fmt::format("SkinSaveKey_{}", pIndex);
}

int GameData::GetSkinCount(int pIndex) const {
    // Clamped on reading too, so a stored value outside 0..MaxSkinUses does not reach callers.
    return std::clamp(EnginePrefs().GetInt(GetSkinSaveKey(pIndex), 0), 0, MaxSkinUses);
}

void GameData::AddSkinCount(int pIndex, int pCount) {
    auto& prefs = EnginePrefs();
    // Add in 64 bits: a stored value near the int limits must clamp, not wrap.
    long long sum = static_cast<long long>(prefs.GetInt(GetSkinSaveKey(pIndex), 0)) + pCount;
    // A negative pCount takes uses away and stops at 0: a count of 2 with -5 stores 0.
    prefs.SetInt(GetSkinSaveKey(pIndex), static_cast<int>(std::clamp<long long>(sum, 0, MaxSkinUses)));
}

// Searches all skins in turn. The result is null before the table is loaded and for a row that was
// skipped.
const SkinGldData* GameData::SkinByOrder(int order) const {
    if (!AllSkinDic) return nullptr;
    for (const auto& [id, skin] : *AllSkinDic)
        if (skin.order == order) return &skin;
    return nullptr;
}

bool GameData::IsTempUnlocked(const std::string& pId) const {
    return std::find(tempUnlockedList.begin(), tempUnlockedList.end(), pId) != tempUnlockedList.end();
}
void GameData::AddTempUnlocked(const std::string& pId) {
    // Keeps each id in the list once, which is why RemoveTempUnlocked can stop after erasing one
    // match.
    if (!IsTempUnlocked(pId)) tempUnlockedList.push_back(pId);
}
void GameData::RemoveTempUnlocked(const std::string& pId) {
    auto it = std::find(tempUnlockedList.begin(), tempUnlockedList.end(), pId);
    if (it != tempUnlockedList.end()) tempUnlockedList.erase(it);
}
void GameData::ClearTempUnlockedData() {
    tempUnlockedList.clear();
}

int GameData::CounterAdd(int value, long long step) {
    // The sum is formed in 64 bits and held at the int limits, so a counter at its maximum stays
    // there instead of turning negative.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(value) + step,
                                                  std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

int GameData::SessionNum() {
    return KivPlayerPrefs::GetInt("GameSessionNum", 0);
}
void GameData::SetSessionNum(int v) {
    KivPlayerPrefs::SetInt("GameSessionNum", v);
}
int GameData::TotalTime() {
    return KivPlayerPrefs::GetInt("GameTotalTime", 0);
}
void GameData::SetTotalTime(int v) {
    KivPlayerPrefs::SetInt("GameTotalTime", v);
}

ComDateTime::DateTime GameData::InstallTime() {
    std::string text = KivPlayerPrefs::GetString(InstallTimeTimeKey, "");
    if (!text.empty()) {
        if (auto t = ComDateTime::Parse(text)) return *t;
        eng::log::Warning("GameData -> InstallTime : unreadable date-time \"{}\"", text);
    }
    // With no readable text the current time stands in. It is not stored, so the result moves on
    // with the clock from call to call.
    return ComDateTime::LocalNow();
}

std::string GameData::VersionCode() {
    return KivPlayerPrefs::GetString("GameVersionCode", "0.0.1");
}
void GameData::SetVersionCode(const std::string& v) {
    KivPlayerPrefs::SetString("GameVersionCode", v);
}
bool GameData::EnableShake() {
    // Missing counts as on, and a stored number other than 1 as off.
    return KivPlayerPrefs::GetInt("EnableShake", 1) == 1;
}
void GameData::SetEnableShake(bool on) {
    KivPlayerPrefs::SetInt("EnableShake", on ? 1 : 0);
}
bool GameData::EnableBgMusic() {
    return KivPlayerPrefs::GetInt("EnableBgMusic", 1) == 1;
}
void GameData::SetEnableBgMusic(bool on) {
    KivPlayerPrefs::SetInt("EnableBgMusic", on ? 1 : 0);
}
bool GameData::EnableEffectMusic() {
    // The stored key says "MainMusic" although it holds the effects switch; getter and setter must
    // keep using the same key.
    return KivPlayerPrefs::GetInt("EnableMainMusic", 1) == 1;
}
void GameData::SetEnableEffectMusic(bool on) {
    KivPlayerPrefs::SetInt("EnableMainMusic", on ? 1 : 0);
}
int GameData::PlayerLevel() {
    return KivPlayerPrefs::GetInt("PlayerLevel", 1);
}
void GameData::SetPlayerLevel(int v) {
    // Levels start at 1, so 0 and negative values are stored as 1.
    KivPlayerPrefs::SetInt("PlayerLevel", v < 2 ? 1 : v);
}
int GameData::CurFtueStep() {
    return KivPlayerPrefs::GetInt("CurFtueStep", 0);
}
void GameData::SetCurFtueStep(int v) {
    KivPlayerPrefs::SetInt("CurFtueStep", v);
}
int GameData::WatchedRvCount() {
    return KivPlayerPrefs::GetInt("ComWatchedRvCount", 0);
}
void GameData::SetWatchedRvCount(int v) {
    KivPlayerPrefs::SetInt("ComWatchedRvCount", v);
}
int GameData::TimeOffset() {
    return KivPlayerPrefs::GetInt("GameDebugTimeOffset", 0);
}
void GameData::SetTimeOffset(int seconds) {
    KivPlayerPrefs::SetInt("GameDebugTimeOffset", seconds);
}

ComDateTime::DateTime GameData::NowTime() {
    // The debug offset is added here and not in LocalNow, so the install time is written without
    // it.
    return ComDateTime::AddSeconds(ComDateTime::LocalNow(), TimeOffset());
}
ComDateTime::DateTime GameData::Today() {
    // The offset is applied before the time is cut off, so it can change the day: 23:30 with 3600
    // seconds gives the next date.
    return ComDateTime::DatePart(NowTime());
}
int GameData::CurLogInDay() {
    // Getter and setter both use the engine prefs directly; moving only one of them would split
    // the value across two stores.
    return EnginePrefs().GetInt("CurLogInDay", 0);
}
void GameData::SetCurLogInDay(int v) {
    EnginePrefs().SetInt("CurLogInDay", v);
}
