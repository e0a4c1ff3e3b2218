#pragma once
// The build settings and saved values the framework and services read, in one place, so that
// framework code does not depend on the shape of the data layer's classes.
#include <string>

namespace KivFramework::settings {

bool AnalysisLog();   // GlobalSettingData.EnableAnalysisLog
bool GuiDebug();      // GlobalSettingData.EnableGUIDebug
bool DebugMode();     // GlobalSettingData.isDebugMode
bool EmptyPackage();  // GlobalSettingData.IsEmptyPackage

// The player's saved sound switches (GameData.EnableBgMusic, GameData.EnableEffectMusic).
bool BgMusicEnabled();
void SetBgMusicEnabled(bool on);
bool EffectMusicEnabled();
void SetEffectMusicEnabled(bool on);

// The icon of a currency asset registered with the game data (GameData.AssetDic), "" when none.
std::string AssetIconPath(const std::string& id);

// Whole numbers in the save store (KivPlayerPrefs).
int GetSavedInt(const std::string& key, int def);
void SetSavedInt(const std::string& key, int value);

// The text of a localization key in the current language (the key itself when missing).
std::string Localize(const std::string& key);

}  // namespace KivFramework::settings
