/*
 * Plays clips through audio sources listed by layer, so that a whole layer can be muted, paused or
 * stopped by walking its list. PlaySound reuses an idle listed source or adds one, PlayOnTarget
 * works with the target's own source, and both finish in Track, which lists the source. Sources
 * can be destroyed elsewhere, so each entry shares a flag with a watch component on the node, and
 * dead() is asked before an entry's source is used.
 */
#include "framework/KivSoundManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace KivFramework {

namespace {
// Sits beside listed sources and reports when their object goes, so entries never touch freed nodes.
class KivSoundNodeWatch : public eng::Component {
public:
    std::vector<std::shared_ptr<bool>> flags;
    // One flag serves all entries of a node. Shared ownership keeps the bool readable after the
    // node and this component are gone.
    std::shared_ptr<bool> Flag() {
        if (flags.empty()) flags.push_back(std::make_shared<bool>(true));
        return flags.front();
    }

protected:
    void OnDestroy() override {
        for (auto& f : flags) *f = false;
    }
};
}  // namespace

// The order matters: node and source may point to freed memory, so the flag is read first. The
// source is then looked up by address among the components of the live node and is dereferenced
// only once found there.
bool KivSoundManager::Entry::dead() const {
    if (!nodeAlive || !*nodeAlive || !node || node->IsDestroying()) return true;
    for (auto& c : node->components())
        if (c.get() == source) return source->IsDestroying();
    return true;  // the source component itself was destroyed
}

void KivSoundManager::Awake() {
    if (!ClaimInstance()) return;
    allMainLayerAudio.clear();
    allMusicLayerAudio.clear();
    if (!world().FindFirst<eng::AudioListener>(true)) node()->AddComponent<eng::AudioListener>();
}

void KivSoundManager::OnDestroy() {
    ReleaseInstance();
}

void KivSoundManager::Track(std::vector<Entry>& list, eng::AudioSource* src) {
    // A dead entry does not count as a match, since a new source may be allocated at the address
    // of a destroyed one.
    for (auto& e : list)
        if (e.source == src && !e.dead()) return;
    eng::Node* n = src->node();
    auto* watch = n->GetComponent<KivSoundNodeWatch>();
    if (!watch) watch = n->AddComponent<KivSoundNodeWatch>();
    list.push_back({src, n, watch->Flag()});
}

void KivSoundManager::PlaySound(const std::string& name, SoundLayer layer, bool loop, eng::Node* target,
                                float volume, float delay) {
    if (name.empty()) return;
    auto& list = LayerList(layer);
    // Dead entries have to go first, because the search below calls into each source without
    // checking it.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Entry& e) { return e.dead(); }), list.end());
    eng::AudioSource* src = nullptr;
    for (auto& e : list)
        if (!e.source->isPlaying()) {
            src = e.source;
            break;
        }
    // Loaded before any source is added, so a name that yields no clip leaves no unused component
    // behind.
    eng::AudioClipPtr clip = world().resources().LoadAudioClip(name);
    if (!clip) return;
    if (!src) {
        // The target matters only for a new source; a reused one stays on the node it already sits
        // on.
        eng::Node* host = target && !target->IsDestroying() ? target : node();
        src = host->AddComponent<eng::AudioSource>();
    }
    src->playOnAwake = false;
    src->Stop();  // a paused source taken over plays the new clip from its start, unpaused
    src->clip = clip;
    src->loop = loop;
    src->volume = volume;
    if (delay > 0)
        src->PlayDelayed(delay);
    else
        src->Play();
    // A sound started on a muted layer still runs, silently, and is heard from its current
    // position once the layer is unmuted.
    src->mute = MuteFlag(layer);
    Track(list, src);
}

void KivSoundManager::PlayOnTarget(eng::Node* target, const std::string& clipName, SoundLayer layer,
                                   bool loop, float volume) {
    eng::AudioClipPtr clip = clipName.empty() ? nullptr : world().resources().LoadAudioClip(clipName);
    PlayOnTarget(target, clip, layer, loop, volume);
}

void KivSoundManager::PlayOnTarget(eng::Node* target, const eng::AudioClipPtr& clip, SoundLayer layer,
                                   bool loop, float volume) {
    if (!clip) {
        eng::log::Error("PlayOnTarget Clip is null ");
        return;
    }
    if (!target) target = node();
    // The target's existing source is taken over, so a second call on the same target replaces the
    // clip instead of playing beside it.
    auto* src = target->GetComponent<eng::AudioSource>();
    if (!src) {
        src = target->AddComponent<eng::AudioSource>();
        src->playOnAwake = false;
    }
    src->mute = MuteFlag(layer);
    src->loop = loop;
    src->clip = clip;
    src->volume = volume;
    src->Play();
    Track(LayerList(layer), src);
}

// The source and its entry remain, so a later PlaySound on that layer may pick the source up as
// idle.
void KivSoundManager::StopOnTarget(eng::Node* target) {
    if (!target) return;
    if (auto* src = target->GetComponent<eng::AudioSource>()) src->Stop();
}

void KivSoundManager::StopSoundByLayer(SoundLayer layer) {
    auto& list = LayerList(layer);
    for (auto it = list.begin(); it != list.end();) {
        if (it->dead()) {
            ++it;  // dead entries stay until the next PlaySound on the layer
            continue;
        }
        it->source->Stop();
        // Unlike StopOnTarget, this removes the component itself, including a source that the
        // target had before PlayOnTarget listed it.
        world().Destroy(it->source);
        it = list.erase(it);
    }
    if (KivEvents::stopAudioEvent.HasSubscribers()) KivEvents::stopAudioEvent.Invoke(layer);
}

void KivSoundManager::StopAll() {
    StopSoundByLayer(SoundLayer::Main);
    StopSoundByLayer(SoundLayer::Music);
}

void KivSoundManager::MuteSoundByLayer(SoundLayer layer, bool mute) {
    if (layer != SoundLayer::All) MuteFlag(layer) = mute;
    for (auto& e : LayerList(layer))
        if (!e.dead()) e.source->mute = mute;
    if (KivEvents::muteAudiEvent.HasSubscribers()) KivEvents::muteAudiEvent.Invoke(layer, mute);
}

// Each layer sends its own event, so listeners of a mute or pause of everything are called twice,
// for Music and then for Main.
void KivSoundManager::OnBothLayers(void (KivSoundManager::*byLayer)(SoundLayer, bool), bool on) {
    (this->*byLayer)(SoundLayer::Music, on);
    (this->*byLayer)(SoundLayer::Main, on);
}

void KivSoundManager::MuteSoundAll(bool mute) {
    OnBothLayers(&KivSoundManager::MuteSoundByLayer, mute);
}

bool KivSoundManager::IsSoundMuteByLayer(SoundLayer layer) const {
    return layer == SoundLayer::Music ? isMuteMusicLayer : isMuteMainLayer;
}

void KivSoundManager::PauseSoundByLayer(SoundLayer layer, bool pause) {
    // The flag is what IsSoundPauseByLayer reports; the loop reaches only the sources listed at
    // the time of the call.
    if (layer != SoundLayer::All) PauseFlag(layer) = pause;
    for (auto& e : LayerList(layer)) {
        if (e.dead()) continue;
        if (pause)
            e.source->Pause();
        else
            e.source->UnPause();
    }
    if (KivEvents::pauseAudioEvent.HasSubscribers()) KivEvents::pauseAudioEvent.Invoke(layer, pause);
}

void KivSoundManager::PauseSoundAll(bool pause) {
    OnBothLayers(&KivSoundManager::PauseSoundByLayer, pause);
}

bool KivSoundManager::IsSoundPauseByLayer(SoundLayer layer) const {
    return layer == SoundLayer::Music ? isPauseMusicLayer : isPauseMainLayer;
}

}  // namespace KivFramework
