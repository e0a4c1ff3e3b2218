// The mixer device on SDL's dummy driver: voices, and voice ids that stay with their sound when a
// mixer channel is reused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/backends/sdl/SdlAudio.h"
#include "support/LogCapture.h"

namespace {

// A mono 16-bit PCM WAV of `seconds` of a quiet square wave.
eng::AudioClipPtr Wav(float seconds) {
    const int rate = 22050, n = static_cast<int>(rate * seconds);
    // A 44-byte header, then two bytes per sample: Wav(2) has 44100 samples, so 88200 data bytes
    // and 88244 in all.
    std::vector<uint8_t> d(44 + n * 2);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&d[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&d[at], &v, 2); };
    // The RIFF size leaves out its own 8-byte chunk header, hence 36 + data rather than 44 + data.
    std::memcpy(&d[0], "RIFF", 4), put32(4, 36 + n * 2), std::memcpy(&d[8], "WAVEfmt ", 8);
    put32(16, 16), put16(20, 1), put16(22, 1), put32(24, rate), put32(28, rate * 2), put16(32, 2),
        put16(34, 16);
    std::memcpy(&d[36], "data", 4), put32(40, n * 2);
    // The sign flips every 50 samples, so one period is 100 samples, about 220 Hz at this rate.
    for (int i = 0; i < n; ++i) put16(44 + i * 2, static_cast<uint16_t>((i / 50) % 2 ? 2000 : -2000));
    auto clip = std::make_shared<eng::AudioClip>();
    clip->name = "test";
    clip->length = seconds;
    clip->data = std::move(d);
    return clip;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver name from the environment when audio starts, so this must come
        // before Open().
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!dev.Open()) GTEST_SKIP() << "no dummy audio driver";
    }
    eng::sdl::SdlAudioDevice dev;
};

TEST_F(SdlAudioTest, VoicesPlayPauseAndStop) {
    auto clip = Wav(2);
    int v = dev.Play(clip, 0.5f, false);
    ASSERT_GE(v, 0);
    EXPECT_TRUE(dev.IsPlaying(v));
    dev.Pause(v);
    EXPECT_TRUE(dev.IsPlaying(v));  // paused still counts
    dev.Resume(v);
    dev.Stop(v);
    EXPECT_FALSE(dev.IsPlaying(v));
}

TEST_F(SdlAudioTest, AStaleVoiceNeverControlsTheNextSoundOnItsChannel) {
    auto clip = Wav(2);
    int first = dev.Play(clip, 1, false);
    dev.Stop(first);
    int second = dev.Play(clip, 1, true);
    // The ids must differ even if the channel is the same, or the stale calls below would hit the
    // second sound.
    ASSERT_NE(first, second);
    dev.Stop(first);
    dev.Pause(first);
    // The second sound loops, so it cannot have ended by itself.
    EXPECT_TRUE(dev.IsPlaying(second));
    EXPECT_FALSE(dev.IsPlaying(first));
}

TEST_F(SdlAudioTest, ManySoundsAtOnceAllGetVoices) {
    auto clip = Wav(1);
    std::vector<int> voices;
    // Looping keeps the early voices alive until the check. A refused Play would return -1, which
    // does not count as playing.
    for (int i = 0; i < 48; ++i) voices.push_back(dev.Play(clip, 1, true));
    for (int v : voices) EXPECT_TRUE(dev.IsPlaying(v));
}

TEST_F(SdlAudioTest, UndecodableClipsFailWithoutCrashing) {
    testsupport::LogCapture log;
    auto bad = std::make_shared<eng::AudioClip>();
    bad->name = "broken";
    bad->data = {'n', 'o', 't', ' ', 'a', 'w', 'a', 'v'};
    EXPECT_EQ(dev.Play(bad, 1, false), -1);
    EXPECT_EQ(dev.Play(std::make_shared<eng::AudioClip>(), 1, false), -1);
    EXPECT_EQ(dev.Play(nullptr, 1, false), -1);
    EXPECT_TRUE(log.Contains("broken"));
    EXPECT_FALSE(dev.IsPlaying(-1));
    // An id that Play did not hand out here reads as not playing.
    EXPECT_FALSE(dev.IsPlaying(12345));
}

}  // namespace
