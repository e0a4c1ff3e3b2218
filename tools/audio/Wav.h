#pragma once
// 16-bit PCM mono WAV files, the format the game's mixer plays everywhere.
#include <string>
#include <vector>

namespace audio {

struct Wav {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<float> samples;  // -1..1, channels interleaved
    double seconds() const { return channels && rate ? double(samples.size()) / channels / rate : 0.0; }
};

// Writes samples (clamped to -1..1, rounded to 16 bits); false when the file cannot be written.
bool WriteWav(const std::string& path, int rate, const std::vector<float>& samples);
// Reads a 16-bit PCM file; false when it is missing or not one.
bool ReadWav(const std::string& path, Wav& out);

}  // namespace audio
