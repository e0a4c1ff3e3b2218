/*
 * Converts between float samples and 16-bit PCM WAV files, building or reading the whole file in
 * memory. Numbers are split and joined by shifts in little-endian order, so the machine's own byte
 * order does not matter. The writer emits one fixed mono layout; the reader walks the chunks,
 * steps over unknown ones and leaves several channels interleaved.
 */
#include "audio/Wav.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace audio {

namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 255);
    b.push_back((v >> 8) & 255);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
uint32_t Get16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}
uint32_t Get32(const uint8_t* p) {
    return Get16(p) | (Get16(p + 2) << 16);
}

}  // namespace

bool WriteWav(const std::string& path, int rate, const std::vector<float>& samples) {
    std::vector<uint8_t> b;
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 100 samples make 200 data bytes and a value
    // of 236.
    Put32(b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, rate);
    Put32(b, rate * 2);
    Put16(b, 2);
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, data);
    for (float s : samples) {
        float c = s < -1.f ? -1.f : (s > 1.f ? 1.f : s);
        // Scaling by 32767 keeps +1 within 16 bits. ReadWav divides by 32768, so it returns as
        // about 0.99997.
        Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.f))));
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // Closes first, so the file is released even after a short write.
    return std::fclose(f) == 0 && ok;
}

bool ReadWav(const std::string& path, Wav& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> b;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
    std::fclose(f);
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        return false;
    out = Wav{};
    size_t pos = 12;
    bool haveFmt = false;
    while (pos + 8 <= b.size()) {
        uint32_t size = Get32(&b[pos + 4]);
        const uint8_t* body = &b[pos + 8];
        if (pos + 8 + size > b.size()) return false;
        if (!std::memcmp(&b[pos], "fmt ", 4) && size >= 16) {
            if (Get16(body) != 1) return false;  // PCM only
            out.channels = static_cast<int>(Get16(body + 2));
            out.rate = static_cast<int>(Get32(body + 4));
            out.bits = static_cast<int>(Get16(body + 14));
            haveFmt = true;
        } else if (!std::memcmp(&b[pos], "data", 4)) {
            // The format chunk must come first, as it tells how to read these bytes.
            if (!haveFmt || out.bits != 16) return false;
            out.samples.resize(size / 2);
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<int16_t>(Get16(body + 2 * i)) / 32768.f;
            return true;
        }
        // Chunks are padded to even length: a size of 5 advances 14 bytes.
        pos += 8 + size + (size & 1);
    }
    return false;
}

}  // namespace audio
