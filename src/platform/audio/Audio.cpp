/*
 * Implements the silent device and the source component that plays through a device. The silent
 * device keeps a list of live voices and drops each one when its clip's time has run out. A source
 * owns one main voice, an optional pending delay and any number of one-shot voices. Its Update
 * starts delayed clips, passes volume changes on to the device and forgets finished one-shots.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

namespace eng {

// ---- NullAudioDevice ----

NullAudioDevice::Voice* NullAudioDevice::Find(int id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}
const NullAudioDevice::Voice* NullAudioDevice::Find(int id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

int NullAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) return -1;
    Voice v;
    v.id = nextId_++;
    // Time runs down only in Update, so even a clip of length 0 counts as playing until the next
    // one.
    v.left = clip->length;
    v.volume = volume;
    v.loop = loop;
    voices_.push_back(v);
    ++plays_;
    return v.id;
}

void NullAudioDevice::Stop(int voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}
void NullAudioDevice::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}
void NullAudioDevice::Pause(int voice) {
    if (Voice* v = Find(voice)) v->paused = true;
}
void NullAudioDevice::Resume(int voice) {
    if (Voice* v = Find(voice)) v->paused = false;
}
bool NullAudioDevice::IsPlaying(int voice) const {
    // Finished and stopped voices leave the list, so being in it means playing; a paused voice
    // stays in and counts too.
    return Find(voice) != nullptr;
}
float NullAudioDevice::volumeOf(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.f;
}

void NullAudioDevice::Update(float dt) {
    // Paused voices keep their remaining time and looping ones never run down. A 0.5 s clip
    // updated in steps of 0.2 s is dropped at the third, with -0.1 left.
    for (auto& v : voices_)
        if (!v.paused && !v.loop) v.left -= dt;
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.left <= 0; });
}

// ---- AudioSource ----

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    AudioDevice& dev = world().audio();
    // Restarts the main voice only; one-shots already sounding go on.
    if (voice_ >= 0) dev.Stop(voice_);
    voice_ = -1;
    delay_ = -1;
    paused_ = false;
    if (!clip) return;
    voice_ = dev.Play(clip, EffectiveVolume(), loop);
    // Remembered so that Update calls the device again only after volume or mute has changed.
    appliedVolume_ = EffectiveVolume();
}

void AudioSource::PlayDelayed(float seconds) {
    // Also ends the current clip, the one-shots and any earlier delay, even when there is no clip
    // to start.
    Stop();
    if (!clip) return;
    // A delay of 0 or more means waiting and -1 means none, so negative input is raised to 0 and
    // starts on the next Update.
    delay_ = std::max(0.f, seconds);
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
    if (!c) return;
    int v = world().audio().Play(c, EffectiveVolume() * volumeScale, false);
    // The scale is kept so that later volume changes preserve this sound's share of the source
    // volume.
    if (v >= 0) oneShots_.push_back({v, volumeScale});
    paused_ = false;
}

void AudioSource::Stop() {
    AudioDevice& dev = world().audio();
    if (voice_ >= 0) dev.Stop(voice_);
    for (auto& o : oneShots_) dev.Stop(o.voice);
    oneShots_.clear();
    voice_ = -1;
    delay_ = -1;
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    AudioDevice& dev = world().audio();
    if (voice_ >= 0) dev.Pause(voice_);
    for (auto& o : oneShots_) dev.Pause(o.voice);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioDevice& dev = world().audio();
    if (voice_ >= 0) dev.Resume(voice_);
    for (auto& o : oneShots_) dev.Resume(o.voice);
}

bool AudioSource::isPlaying() const {
    // The node is checked before world() is used, so a source without a node simply reports false.
    if (paused_ || !node()) return false;
    if (delay_ >= 0) return true;
    const AudioDevice& dev = world().audio();
    if (voice_ >= 0 && dev.IsPlaying(voice_)) return true;
    for (auto& o : oneShots_)
        if (dev.IsPlaying(o.voice)) return true;
    return false;
}

void AudioSource::ApplyVolume() {
    AudioDevice& dev = world().audio();
    const float v = EffectiveVolume();
    if (voice_ >= 0) dev.SetVolume(voice_, v);
    // With source volume 0.5 and a scale of 0.8 the one-shot plays at 0.4.
    for (auto& o : oneShots_) dev.SetVolume(o.voice, v * o.scale);
    appliedVolume_ = v;
}

void AudioSource::Update() {
    // A pause also freezes a pending delay, which goes on from the same value after UnPause.
    if (paused_) return;
    AudioDevice& dev = world().audio();
    if (delay_ >= 0) {
        delay_ -= world().time().deltaTime;
        // Play resets delay_ to -1, so this fires once. A delay of 0.05 with 0.02 s frames starts
        // the clip on the third frame.
        if (delay_ <= 0) Play();
    }
    // volume and mute are plain fields, so comparing with the last applied value is how a change
    // gets noticed.
    if (EffectiveVolume() != appliedVolume_) ApplyVolume();
    // Drops finished voices, which would otherwise pile up with each PlayOneShot.
    std::erase_if(oneShots_, [&dev](const OneShot& o) { return !dev.IsPlaying(o.voice); });
}

void AudioSource::OnDisable() {
    // Cancels a pending delay as well, so enabling the source again does not start the clip late.
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace eng
