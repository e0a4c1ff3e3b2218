#pragma once
// Fixed names of the framework, key builders for currency and energy values, and the compact
// number format of currency and prize labels.
#include <string>
#include <vector>

#include "data/ComDateTime.h"

class KivKeys {
public:
    static constexpr const char* comBgMusic = "_Sounds/BgMusic_001";
    static constexpr const char* comClickAudio = "_Sounds/click_001";
    static constexpr const char* AllCanvas = "AllCanvas";
    static constexpr const char* GoldKey = "Gold";
    static constexpr const char* GemKey = "Gem";
    static constexpr const char* RvTicketKey = "RvTicketKey";
    static constexpr const char* PopKey = "Popularity";
    static constexpr const char* BoxKey = "Box";
    static constexpr const char* RefitKey = "RefitKey";
    static constexpr const char* CarKey = "Car";
    static constexpr const char* PowerKey = "Power";
    static constexpr const char* EnergyKey = "Energy";
    static constexpr const char* DriveOilKey = "DriveOil";
    static constexpr const char* bgMusic0 = "Sounds/BgMusic_001";
    static constexpr const char* clickAudio = "Sounds/click_ta";
    static constexpr const char* clickChunkKey = "Sounds/click_di";
    static constexpr const char* effectGold = "Sounds/effect_gold";
    static constexpr const char* completeKey = "Sounds/click_tang";
    static constexpr const char* endWinAudio = "Sounds/end_win";
    static constexpr const char* endLoseAudio = "Sounds/end_lose";
    static constexpr const char* rotateAudio = "Sounds/rotate_audio";

    static const std::vector<std::string> EnNumArray;   // 52 units: K, M, B, C..Z, A, AA..AZ
    static const std::vector<std::string> CnNumArray;   // 万 亿 沟 涧
    static const std::vector<std::string> CHTNumArray;  // 萬 億 溝 澗
    // The unit table of the current game language.
    static const std::vector<std::string>& NumUnit();

    static std::string GetCurrencyKey(const std::string& pName, int pPostFix);
    static std::string GetAllEarnCurrencyKey(const std::string& pCurrencyName, int pPostFix);
    static std::string GetAllCostCurrencyKey(const std::string& pCurrencyName, int pPostFix);
    static float GetCurrency(const std::string& pName, int pPostFix);
    static void SetCurrency(const std::string& pName, float pAmount, int pPostFix);

    static int GetPower(const std::string& pKey);
    static void SetPower(const std::string& pKey, int pValue);
    static int GetPowerCurUnlock(const std::string& pKey);
    static void SetPowerCurUnlock(const std::string& pKey, int pValue);
    static int PowerMinUnlocked(const std::string& pKey);
    static int PowerMaxUnlocked(const std::string& pKey);
    // The last refill time; stores NowTime when absent. An unreadable text gives the earliest date.
    static ComDateTime::DateTime GetPowerDateTime(const std::string& pKey);
    static void SetPowerDateTime(const std::string& pKey, const ComDateTime::DateTime& pTime);

    // 999.6 -> "1000", 9999 -> "9,999", 12345 -> "12.34K" (English) or "1.23万" (Chinese).
    static std::string GetStringStr(float pNum);
    // The unit step on the digits `s`: group size pFirst, pLast decimals, at most pMax digits.
    static std::string GetEnStringStr(const std::string& s, int pFirst, int pLast, int pMax);
};
