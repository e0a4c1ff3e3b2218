#pragma once
// The game-wide facade over saved values and configuration tables: typed properties over fixed
// keys of the file store (KivPlayerPrefs) or the engine store (eng::Prefs), per-skin use counts,
// the game clock with its debug offset, the skin and lottery tables, and a few in-memory values.
// Statics are reset when the world is torn down.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ComAsset.h"
#include "data/ComDateTime.h"
#include "data/ComOrderedMap.h"
#include "data/GameGldBase.h"
#include "data/LotteryGLDData.h"
#include "data/SkinGldData.h"

class GameData {
public:
    static constexpr const char* InstallTimeTimeKey = "InstallTimeKey";
    static constexpr const char* SkinTablePath = "_GLD/skinConfig";
    static constexpr int MaxSkinUses = 5;

    // ---- instance ----
    std::vector<std::string> tempUnlockedList;
    bool HaveWatchedRv = false;
    std::unique_ptr<GameGldBase> m_SkinGld;
    // Skins by uniqId in table order; absent until InitGLD has run.
    std::optional<ComOrderedMap<std::string, SkinGldData>> AllSkinDic;
    int MaxSkinCount = 0;
    // Lottery prizes by Id in table order; absent until InitLotteryGld has run.
    std::optional<ComOrderedMap<int, LotteryGLDData>> AllLotteryDic;

    static GameData& Instance();

    void InitGame();  // SessionNum += 1, then InitGLD()
    void InitGLD();   // loads the skin table
    void InitLotteryGld();
    static std::string GetSkinSaveKey(int pIndex);
    int GetSkinCount(int pIndex) const;         // 0..5
    void AddSkinCount(int pIndex, int pCount);  // stored sum clamped to 0..5
    // The skin record with this number (table row), or nullptr.
    const SkinGldData* SkinByOrder(int order) const;
    bool IsTempUnlocked(const std::string& pId) const;
    void AddTempUnlocked(const std::string& pId);
    void RemoveTempUnlocked(const std::string& pId);
    void ClearTempUnlockedData();

    // ---- persisted properties ----
    // A counter moved on by a step, held at the int range instead of overflowing (a counter near
    // the limit, say from an old or edited save, stays at the limit).
    static int CounterAdd(int value, long long step);
    static int SessionNum();
    static void SetSessionNum(int v);
    static int TotalTime();
    static void SetTotalTime(int v);
    // The first start's local time; the current local time when it is absent or unreadable.
    static ComDateTime::DateTime InstallTime();
    static std::string VersionCode();
    static void SetVersionCode(const std::string& v);
    static bool EnableShake();
    static void SetEnableShake(bool on);
    static bool EnableBgMusic();
    static void SetEnableBgMusic(bool on);
    static bool EnableEffectMusic();
    static void SetEnableEffectMusic(bool on);
    static int PlayerLevel();
    static void SetPlayerLevel(int v);  // never below 1
    static int CurFtueStep();
    static void SetCurFtueStep(int v);
    static int WatchedRvCount();
    static void SetWatchedRvCount(int v);
    static int TimeOffset();  // seconds added to NowTime (debug)
    static void SetTimeOffset(int seconds);
    static ComDateTime::DateTime NowTime();  // local time + TimeOffset
    static ComDateTime::DateTime Today();    // midnight of NowTime
    static int CurLogInDay();                // engine store
    static void SetCurLogInDay(int v);

    // ---- in memory only ----
    static bool gameIsStart;
    static int PlayedTime;
    static std::string CurRvId, CurRvPlace, CurRvType;
    static std::map<std::string, ComAsset> AssetDic;

private:
    static void EnsureTeardownHook();
};
