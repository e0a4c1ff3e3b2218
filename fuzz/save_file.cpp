// The save file parser over any bytes. A record that parses writes back to 7-bit text that parses
// to the same record, so whatever we read we can save without loss.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzQuiet.h"
#include "data/KivPlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& input : {text, KivPlayerPrefs::Encrypt(text)}) {
        auto record = KivPlayerPrefs::DecodeFile(input);
        if (!record) continue;
        std::string file = KivPlayerPrefs::EncodeFile(*record);
        for (unsigned char c : file)
            if (c >= 128 || c == 0) std::abort();
        auto again = KivPlayerPrefs::DecodeFile(file);
        if (!again || !(*again == *record)) std::abort();
    }
    return 0;
}
