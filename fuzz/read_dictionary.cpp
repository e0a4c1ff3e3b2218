// GameByteReader::ReadDictionary over any bytes: keys and values are valid UTF-8, keys are trimmed.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzQuiet.h"
#include "data/ComText.h"
#include "data/GameByteReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuietLog();
    GameByteReader reader(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& [key, value] : reader.ReadDictionary()) {
        if (ComText::SanitizeUtf8(key) != key || ComText::SanitizeUtf8(value) != value) std::abort();
        if (ComText::Trim(key) != key) std::abort();
        if (key.find('\n') != std::string::npos) std::abort();
    }
    return 0;
}
