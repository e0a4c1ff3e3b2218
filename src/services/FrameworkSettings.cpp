/*
 * Forwards the framework's questions about build settings, sound switches, saved numbers, asset
 * icons and texts to the data layer's classes. It keeps no copy of a value, so each call asks the
 * data layer again and a change there shows at the next call.
 */
#include "services/FrameworkSettings.h"

#include "data/GameData.h"
#include "data/GameLocalization.h"
#include "data/GlobalSettingData.h"
#include "data/KivPlayerPrefs.h"

namespace KivFramework::settings {

bool AnalysisLog() {
    return GlobalSettingData::Current().EnableAnalysisLog;
}
bool GuiDebug() {
    return GlobalSettingData::Current().EnableGUIDebug;
}
bool DebugMode() {
    return GlobalSettingData::Current().isDebugMode;
}
bool EmptyPackage() {
    return GlobalSettingData::Current().IsEmptyPackage;
}

bool BgMusicEnabled() {
    return GameData::EnableBgMusic();
}
void SetBgMusicEnabled(bool on) {
    GameData::SetEnableBgMusic(on);
}
bool EffectMusicEnabled() {
    return GameData::EnableEffectMusic();
}
void SetEffectMusicEnabled(bool on) {
    GameData::SetEnableEffectMusic(on);
}

// An unknown id ends at end(), which is tested before the entry is read; the lookup adds no entry
// for it.
std::string AssetIconPath(const std::string& id) {
    auto it = GameData::AssetDic.find(id);
    return it == GameData::AssetDic.end() ? "" : it->second.IconPath;
}

int GetSavedInt(const std::string& key, int def) {
    return KivPlayerPrefs::GetInt(key, def);
}
void SetSavedInt(const std::string& key, int value) {
    KivPlayerPrefs::SetInt(key, value);
}

std::string Localize(const std::string& key) {
    return GameLocalization::Get(key);
}

}  // namespace KivFramework::settings
