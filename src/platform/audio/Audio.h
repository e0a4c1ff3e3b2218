#pragma once
// Audio: clips (loaded by Resources), sources (components) and the device a backend provides.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace eng {

struct AudioClip {
    std::string name;
    float length = 0;           // seconds
    std::vector<uint8_t> data;  // the encoded file (WAV/OGG), decoded by the device
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

// The sound output. Voices are ints, never reused for another sound while the process runs (a source
// may hold a finished voice and must not stop someone else's sound through it); a finished or stopped
// voice is no longer playing, and calls on it do nothing.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int Play(const AudioClipPtr& clip, float volume, bool loop) = 0;  // -1 on failure
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;  // paused voices count as playing
    virtual void Update(float /*dt*/) {}
};

// Plays nothing; voices "play" for the clip's length in game time (headless and tests).
class NullAudioDevice : public AudioDevice {
public:
    int Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    bool IsPlaying(int voice) const override;
    void Update(float dt) override;
    int playCount() const { return plays_; }

    float volumeOf(int voice) const;  // for tests; 0 when not playing

private:
    struct Voice {
        int id = 0;
        float left = 0, volume = 1;
        bool loop = false, paused = false;
    };
    std::vector<Voice> voices_;  // live voices only
    int plays_ = 0;
    int nextId_ = 1;
    Voice* Find(int id);
    const Voice* Find(int id) const;
};

class AudioListener : public Component {
public:
    ENG_COMPONENT(AudioListener)
};

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    ENG_COMPONENT(AudioSource, clip, volume, loop, mute, playOnAwake)

    void Play();
    void PlayDelayed(float seconds);  // game time; counted while the source is active
    // Another voice on top of the clip's; Stop and Pause reach it too.
    void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1.f);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;  // playing or waiting to play; false when paused
    bool isPaused() const { return paused_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;  // a source that is switched off or deactivated falls silent
    void OnDestroy() override;

private:
    struct OneShot {
        int voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;
    float EffectiveVolume() const { return mute ? 0.f : volume; }
    void ApplyVolume();
    int voice_ = -1;
    float delay_ = -1;
    bool paused_ = false;
    float appliedVolume_ = -1;
};

}  // namespace eng
