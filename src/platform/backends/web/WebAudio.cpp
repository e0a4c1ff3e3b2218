/*
 * Turns WAV or Ogg Vorbis bytes into PCM and plays it through OpenAL. Play takes a clip, has
 * BufferFor find or decode its AL buffer, attaches that buffer to a new source and returns a voice
 * id that the other controls look up again through Find. Voices and buffers are shared state:
 * several voices can use one buffer, and Update gives back stopped sources before dropping buffers
 * whose clips are gone. Open must succeed before Play will start anything.
 */
#include "platform/backends/web/WebAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace eng::web {

namespace {
// Little-endian read, top byte first: 44 AC 00 00 gives 0xAC44, or 44100. There is no bounds
// check, so the caller must know that at + bytes fits.
uint32_t Le(const std::vector<uint8_t>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | d[at + i];
    return v;
}
constexpr size_t kMaxVoices = 32;
}  // namespace

// Walks the chunks after the 12-byte header. On failure, out may already hold the format fields.
bool DecodeWav(const std::vector<uint8_t>& d, Pcm& out) {
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0)
        return false;
    bool haveFmt = false;
    for (size_t at = 12; at + 8 <= d.size();) {
        uint32_t size = Le(d, at + 4, 4);
        size_t body = at + 8;
        // body is at most d.size() here, so the subtraction cannot wrap.
        if (size > d.size() - body) return false;  // a chunk past the end: truncated file
        // The 16 bytes cover the furthest read below, two bytes at body + 14.
        if (std::memcmp(d.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (Le(d, body, 2) != 1) return false;  // PCM only
            out.channels = static_cast<int>(Le(d, body + 2, 2));
            out.rate = static_cast<int>(Le(d, body + 4, 4));
            out.bits = static_cast<int>(Le(d, body + 14, 2));
            haveFmt =
                (out.channels == 1 || out.channels == 2) && (out.bits == 8 || out.bits == 16) && out.rate > 0;
            if (!haveFmt) return false;
        } else if (std::memcmp(d.data() + at, "data", 4) == 0 && haveFmt) {
            // The format check limits this to 1, 2 or 4 bytes, so the division below is never by
            // zero.
            size_t frame = static_cast<size_t>(out.channels) * out.bits / 8;
            // Drops an incomplete last frame: 10 bytes of 16-bit stereo (4 per frame) keep 8.
            out.samples.assign(d.begin() + body, d.begin() + body + size / frame * frame);
            return !out.samples.empty();
        }
        // Chunks are padded to even length: a 5-byte body is followed by one pad byte that its
        // size does not count.
        at = body + size + (size & 1);
    }
    return false;
}

bool DecodeOgg(const std::vector<uint8_t>& d, Pcm& out) {
    if (d.size() < 4 || std::memcmp(d.data(), "OggS", 4) != 0) return false;
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_memory(d.data(), static_cast<int>(d.size()), &channels, &rate, &pcm);
    if (frames <= 0 || !pcm || (channels != 1 && channels != 2) || rate <= 0) {
        std::free(pcm);
        return false;
    }
    out.channels = channels, out.rate = rate, out.bits = 16;
    // frames counts samples per channel, so 1000 stereo frames take 4000 bytes.
    const size_t bytes = static_cast<size_t>(frames) * channels * sizeof(short);
    out.samples.resize(bytes);
    std::memcpy(out.samples.data(), pcm, bytes);
    std::free(pcm);
    return true;
}

bool WebAudioDevice::Open() {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) {
        log::Warning("WebAudioDevice -> no audio output");
        return false;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        log::Warning("WebAudioDevice -> cannot start audio");
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return false;
    }
    // Stored only once both steps have worked, so a non-null context_ means a current context.
    device_ = dev;
    context_ = ctx;
    return true;
}

WebAudioDevice::~WebAudioDevice() {
    // Sources go first, since OpenAL refuses to delete a buffer still attached to one.
    for (auto& v : voices_) alDeleteSources(1, &v.source);
    for (auto& [k, b] : buffers_) alDeleteBuffers(1, &b.id);
    if (context_) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
    }
    if (device_) alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// Returns 0 on failure, which is not cached, so the next Play of that clip decodes again.
unsigned WebAudioDevice::BufferFor(const AudioClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        // The key is a bare address; the weak pointer proves it is still the same clip.
        if (it->second.clip.lock() == clip) return it->second.id;
        alDeleteBuffers(1, &it->second.id);  // a new clip at a freed one's address
        buffers_.erase(it);
    }
    Pcm pcm;
    if (!DecodeWav(clip->data, pcm) && !DecodeOgg(clip->data, pcm)) {
        log::Error("WebAudioDevice -> \"{}\" is neither a PCM WAV nor an Ogg Vorbis file", clip->name);
        return 0;
    }
    ALenum fmt = pcm.channels == 1 ? (pcm.bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                                   : (pcm.bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
    ALuint id = 0;
    alGenBuffers(1, &id);
    // OpenAL copies the samples, so pcm can go when this returns.
    alBufferData(id, fmt, pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size()), pcm.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_[clip.get()] = Buffer{clip, id};
    return id;
}

int WebAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip || !context_) return -1;
    // Collects finished voices first so they don't count against the limit; paused and looping
    // ones still do.
    Update(0);
    if (voices_.size() >= kMaxVoices) return -1;
    unsigned buf = BufferFor(clip);
    if (!buf) return -1;
    ALuint src = 0;
    alGenSources(1, &src);
    alSourcei(src, AL_BUFFER, static_cast<ALint>(buf));
    alSourcef(src, AL_GAIN, std::clamp(volume, 0.f, 1.f));
    alSourcei(src, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(src);
    // Ids count up apart from source names, which OpenAL may reuse, so an old id does not reach a
    // newer voice.
    voices_.push_back({nextId_, src, clip.get()});
    return nextId_++;
}

const WebAudioDevice::Voice* WebAudioDevice::Find(int voice) const {
    for (const auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void WebAudioDevice::Stop(int voice) {
    if (const Voice* v = Find(voice)) alSourceStop(v->source);
    // Reclaims the stopped source at once; the erase can invalidate pointers that Find returned.
    Update(0);
}

void WebAudioDevice::SetVolume(int voice, float volume) {
    if (const Voice* v = Find(voice)) alSourcef(v->source, AL_GAIN, std::clamp(volume, 0.f, 1.f));
}

void WebAudioDevice::Pause(int voice) {
    if (const Voice* v = Find(voice)) alSourcePause(v->source);
}

void WebAudioDevice::Resume(int voice) {
    if (const Voice* v = Find(voice)) {
        ALint state = 0;
        alGetSourcei(v->source, AL_SOURCE_STATE, &state);
        // Playing a source that is already playing would restart it from the beginning.
        if (state == AL_PAUSED) alSourcePlay(v->source);
    }
}

bool WebAudioDevice::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    if (!v) return false;
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // A paused voice counts as playing because it can still be resumed.
    return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
}

void WebAudioDevice::Update(float) {
    // Finished voices give their source back; buffers of freed clips that nothing plays go too.
    for (size_t i = 0; i < voices_.size();) {
        ALint state = 0;
        alGetSourcei(voices_[i].source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alDeleteSources(1, &voices_[i].source);
            // The next voice slides into slot i, so i stays put.
            voices_.erase(voices_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        bool used =
            std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.clip == it->first; });
        // A clip may be freed while its sound still plays, so its buffer waits for the last voice.
        if (it->second.clip.expired() && !used) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::web
