/*
 * Flips the saved sound switches on a click, then passes the layer a mute flag read back from the
 * settings, so the stored value leads and the sound follows. RefreshView redraws the look from
 * those same settings, and the analytics event goes out last.
 */
#include "framework/KivAudioToggleBtn.h"

#include "framework/KivSoundManager.h"
#include "services/FrameworkSettings.h"
#include "services/analytics/KivAnalysisManager.h"

namespace KivFramework {

void KivAudioToggleBtn::OnBtnClickEvent() {
    auto* sm = KivSoundManager::Instance;
    auto music = [&] {
        settings::SetBgMusicEnabled(!settings::BgMusicEnabled());
        if (sm) sm->MuteSoundByLayer(SoundLayer::Music, !settings::BgMusicEnabled());
    };
    auto main = [&] {
        settings::SetEffectMusicEnabled(!settings::EffectMusicEnabled());
        if (sm) sm->MuteSoundByLayer(SoundLayer::Main, !settings::EffectMusicEnabled());
    };
    if (selfLayer == SoundLayer::Music)
        music();
    else if (selfLayer == SoundLayer::Main)
        main();
    else {
        // Both flip independently: music on with effects off becomes music off with effects on.
        music();
        main();
    }
    RefreshView();
    // Taken from the look RefreshView has just set, so it must come after that call.
    bool on = enableUi && enableUi->activeSelf();
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance)
        am->SendEventByDic("Setting_popup_sound", {{"Action", on ? "on" : "off"}});
}

void KivAudioToggleBtn::RefreshView() {
    bool on = selfLayer == SoundLayer::Main ? settings::EffectMusicEnabled() : settings::BgMusicEnabled();
    if (enableUi) enableUi->SetActive(on);
    if (disableUi) disableUi->SetActive(!on);
}

}  // namespace KivFramework
