// The table parser over any bytes, with the guarded lookups on what it made.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzQuiet.h"
#include "data/GameGldBase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    GameGldBase table;
    table.Init("fuzz", text.empty() ? std::string("x") : text);
    size_t cells = 0;
    for (const auto& row : table.All) cells += row.size();
    if (cells > size + table.All.size()) std::abort();  // no cell without a byte or a row to hold it
    int rows = table.rowCount();
    for (int r = -1; r <= rows && r < 64; ++r) {
        (void)table.Cell(r, 0);
        (void)table.Cell(r, 2);
    }
    if (rows > 0) {
        const std::string key = table.Cell(0, 0);
        int start = table.GetStartIndex(key, 0);
        if (start != 0) std::abort();
        int end = table.GetEndIndex(start, 0);
        if (!key.empty() && end < start) std::abort();
        (void)table.GetStartColumn(key, 0);
    }
    return 0;
}
