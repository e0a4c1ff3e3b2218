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
    float length = 0;  // seconds
    std::vector<uint8_t> data;  // the encoded file (WAV/OGG), decoded by the device
    uintptr_t deviceHandle = 0;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

// The sound output. Voices are small ints; a finished or stopped voice is no longer playing.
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

private:
    struct Voice { float left = 0; bool loop = false, paused = false, live = false; };
    std::vector<Voice> voices_;
    int plays_ = 0;
};

class AudioListener : public Component {
public:
    const char* typeName() const override { return "AudioListener"; }
};

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    const char* typeName() const override { return "AudioSource"; }

    void Play();
    void PlayDelayed(float seconds);  // game time
    void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1.f);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;  // playing or waiting to play; false when paused
    bool isPaused() const { return paused_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int voice_ = -1;
    float delay_ = -1;
    bool paused_ = false;
    float appliedVolume_ = -1;
};

}  // namespace eng
