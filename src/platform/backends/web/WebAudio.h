#pragma once
// The browser's audio device: OpenAL (over Web Audio) sources, one per voice, buffers decoded once
// per clip from its WAV or Ogg Vorbis bytes. The page resumes the audio context on the first touch or key.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/Audio.h"

namespace eng::web {

// 8- or 16-bit PCM WAV to its samples; false for anything else.
struct Pcm {
    int channels = 0, rate = 0, bits = 0;
    std::vector<uint8_t> samples;
};
bool DecodeWav(const std::vector<uint8_t>& file, Pcm& out);
// Ogg Vorbis (mono or stereo) to 16-bit samples; false for anything else.
bool DecodeOgg(const std::vector<uint8_t>& file, Pcm& out);

class WebAudioDevice : public AudioDevice {
public:
    bool Open();  // false (logged) when there is no audio output
    ~WebAudioDevice() override;

    int Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    bool IsPlaying(int voice) const override;
    void Update(float dt) override;

private:
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        unsigned id = 0;
    };
    struct Voice {
        int id = 0;
        unsigned source = 0;
        const AudioClip* clip = nullptr;
    };
    unsigned BufferFor(const AudioClipPtr& clip);
    const Voice* Find(int voice) const;

    void* device_ = nullptr;
    void* context_ = nullptr;
    int nextId_ = 1;
    std::vector<Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
};

}  // namespace eng::web
