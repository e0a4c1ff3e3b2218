// GameByteReader::ReadCSV over any bytes: every call advances, the record list stays consistent.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzQuiet.h"
#include "data/GameByteReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuietLog();
    GameByteReader reader(std::string(reinterpret_cast<const char*>(data), size));
    int records = 0;
    while (auto* rec = reader.ReadCSV()) {
        if (rec->size < 0 || rec->size > rec->capacity()) std::abort();
        for (int i = 0; i < rec->size; ++i) (void)(*rec)[i].size();
        // A record consumes at least one byte, so there are never more records than bytes.
        if (++records > static_cast<int>(size)) std::abort();
    }
    return 0;
}
