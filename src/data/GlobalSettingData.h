#pragma once
// The build-wide settings, read from the JSON resource "GlobalSettingData" on first use.
// Absent fields keep the defaults below. The command line's --debug also turns debug mode
// and the on-screen log on.
#include <string>
#include <vector>

#include "data/GameLanguage.h"

class GlobalSettingData {
public:
    GameLanguage CurLanguage = GameLanguage::ChineseSimplified;
    bool isDebugMode = false;
    bool EnableSdkSandbox = false;
    bool EnableGUIDebug = false;
    bool IsEmptyPackage = false;
    bool EnableAnalysisLog = false;
    std::string CommitId;
    // The save file's scrambling key, 15 numbers below 128; empty: the build's key.
    std::vector<int> SaveFileKey;

    static constexpr const char* ResourcePath = "GlobalSettingData";

    // The loaded record, or nullptr while the resource is missing (looked for again next time).
    static GlobalSettingData* Instance();
    // The loaded record, or a record of defaults when there is none: for callers that only read.
    static const GlobalSettingData& Current();
    void InitForRunning();

    // The record in a JSON text; nullopt-like false when the text is not a JSON object.
    static bool FromJson(const std::string& text, GlobalSettingData& out);
};
