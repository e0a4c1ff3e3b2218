#pragma once
// The audio device over SDL_mixer: each voice is a mixer channel, clips decode once and are cached.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/Audio.h"

struct Mix_Chunk;

namespace eng::sdl {

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the mixer; false (and logged) when there is no usable audio device.
    bool Open();
    ~SdlAudioDevice() override;

    int Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    bool IsPlaying(int voice) const override;
    void Update(float dt) override;

private:
    struct Cached {
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int Channel(int voice) const;  // the channel still playing this voice, or -1

    bool open_ = false;
    int channels_ = 0;
    std::vector<int> voiceOnChannel_;  // the voice id each channel last started
    int nextSerial_ = 1;
    std::unordered_map<const AudioClip*, Cached> chunks_;
};

}  // namespace eng::sdl
