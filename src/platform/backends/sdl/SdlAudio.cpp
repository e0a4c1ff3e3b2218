/*
 * Plays audio clips on mixer channels and hands out voice ids that go stale once their channel is
 * reused. Play takes a decoded chunk from the cache, starts a channel and records the new id in
 * voiceOnChannel_; the per-voice calls go back through Channel, so an outdated id does nothing.
 * Until Open has succeeded, Play returns -1. Update has to be called regularly, because it frees
 * the chunks of clips that no longer exist.
 */
#include "platform/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace eng::sdl {

namespace {
constexpr int kChannelBits = 8;  // voice id = serial << 8 | channel
constexpr int kMaxChannels = 1 << kChannelBits;
}  // namespace

bool SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Warning("SdlAudioDevice -> no audio subsystem: {}", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::Warning("SdlAudioDevice -> cannot open audio: {}", Mix_GetError());
        // Undone here because open_ stays false, and the destructor then returns before its own
        // cleanup.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    channels_ = Mix_AllocateChannels(32);
    // Zero means no voice; real ids are positive.
    voiceOnChannel_.assign(channels_, 0);
    open_ = true;
    return true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [k, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Used on its own (tests), the device is SDL's last user: let SDL free its globals too.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
        if (auto live = it->second.clip.lock(); live == clip) return it->second.chunk;
        // A new clip at the address of a freed one.
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    if (clip->data.empty()) return nullptr;
    // The stream reads the clip's bytes in place, so it must be closed before the clip can go
    // away.
    SDL_RWops* rw = SDL_RWFromConstMem(clip->data.data(), static_cast<int>(clip->data.size()));
    // Closed here: the mixer does not free the stream on every failure path.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!chunk) {
        log::Warning("SdlAudioDevice -> cannot decode clip {}: {}", clip->name, Mix_GetError());
        return nullptr;
    }
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
}

int SdlAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!open_ || !clip) return -1;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 && channels_ < kMaxChannels) {
        // All voices busy: grow the mixer rather than drop the sound.
        channels_ = Mix_AllocateChannels(std::min(kMaxChannels, channels_ * 2));
        voiceOnChannel_.resize(channels_, 0);
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (ch < 0 || ch >= channels_) return -1;
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    // The serial wraps to 1 after 1 << 22, so the shifted id stays at or below 2^30 plus the
    // channel and never turns negative.
    nextSerial_ = nextSerial_ >= (1 << 22) ? 1 : nextSerial_ + 1;
    // Serial 2 on channel 5 gives 2 * 256 + 5 = 517.
    int voice = (nextSerial_ << kChannelBits) | ch;
    voiceOnChannel_[ch] = voice;
    return voice;
}

int SdlAudioDevice::Channel(int voice) const {
    if (!open_ || voice <= 0) return -1;
    // 517 & 255 gives channel 5, which must still hold 517; a later Play there has overwritten it.
    int ch = voice & (kMaxChannels - 1);
    if (ch >= channels_ || voiceOnChannel_[ch] != voice) return -1;
    return ch;
}

void SdlAudioDevice::Stop(int voice) {
    if (int ch = Channel(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        voiceOnChannel_[ch] = 0;
    }
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (int ch = Channel(voice); ch >= 0)
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::Pause(int voice) {
    if (int ch = Channel(voice); ch >= 0) Mix_Pause(ch);
}

void SdlAudioDevice::Resume(int voice) {
    if (int ch = Channel(voice); ch >= 0) Mix_Resume(ch);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    int ch = Channel(voice);
    // A sound that ended by itself leaves its id recorded, so the mixer is asked too.
    return ch >= 0 && (Mix_Playing(ch) || Mix_Paused(ch));
}

void SdlAudioDevice::Update(float) {
    // Free decoded clips whose resource is gone and which no channel still plays.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second.clip.expired()) {
            bool used = false;
            // A channel remembers its last chunk after finishing, so a matching pointer alone does
            // not count as use.
            for (int ch = 0; ch < channels_ && !used; ++ch)
                used = Mix_GetChunk(ch) == it->second.chunk && (Mix_Playing(ch) || Mix_Paused(ch));
            if (!used) {
                Mix_FreeChunk(it->second.chunk);
                it = chunks_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

}  // namespace eng::sdl
