#pragma once
// Plays every sound by resource path on the music layer or the main (effects) layer, reusing the
// first idle source of the layer, and mutes, pauses or stops a whole layer at once.
//
// Layer rule: Music selects the music list and flags; Main and All select the main list and flags.
// Setting a mute or pause with All writes no flag: it acts on the main list's sources only.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/system/SingleInstance.h"
#include "services/KivEvents.h"

namespace KivFramework {

class KivSoundManager : public eng::Component, public eng::SingleInstance<KivSoundManager> {
public:
    // A listed source. The manager does not own sources it did not create, so an entry can go dead
    // when its source or its object is destroyed elsewhere.
    struct Entry {
        eng::AudioSource* source = nullptr;
        eng::Node* node = nullptr;
        std::shared_ptr<bool> nodeAlive;
        bool dead() const;
    };
    std::vector<Entry> allMainLayerAudio;
    std::vector<Entry> allMusicLayerAudio;
    bool isMuteMusicLayer = false;
    bool isMuteMainLayer = false;
    bool isPauseMusicLayer = false;
    bool isPauseMainLayer = false;

    ENG_COMPONENT(KivSoundManager)

    void PlaySound(const std::string& name, SoundLayer layer = SoundLayer::Main, bool loop = false,
                   eng::Node* target = nullptr, float volume = 1.f, float delay = 0.f);
    void PlayOnTarget(eng::Node* target, const std::string& clipName, SoundLayer layer, bool loop,
                      float volume);
    void PlayOnTarget(eng::Node* target, const eng::AudioClipPtr& clip, SoundLayer layer, bool loop,
                      float volume);
    void StopOnTarget(eng::Node* target);
    void StopAll();
    void StopSoundByLayer(SoundLayer layer);
    void MuteSoundAll(bool mute);
    void MuteSoundByLayer(SoundLayer layer, bool mute);
    bool IsSoundMuteByLayer(SoundLayer layer) const;
    void PauseSoundAll(bool pause);
    void PauseSoundByLayer(SoundLayer layer, bool pause);
    bool IsSoundPauseByLayer(SoundLayer layer) const;

    std::vector<Entry>& LayerList(SoundLayer layer) {
        return layer == SoundLayer::Music ? allMusicLayerAudio : allMainLayerAudio;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool& MuteFlag(SoundLayer layer) {
        return layer == SoundLayer::Music ? isMuteMusicLayer : isMuteMainLayer;
    }
    bool& PauseFlag(SoundLayer layer) {
        return layer == SoundLayer::Music ? isPauseMusicLayer : isPauseMainLayer;
    }
    void Track(std::vector<Entry>& list, eng::AudioSource* src);
    // The music layer first, then the main one.
    void OnBothLayers(void (KivSoundManager::*byLayer)(SoundLayer, bool), bool on);
};

}  // namespace KivFramework
