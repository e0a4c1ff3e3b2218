#pragma once
// Reads the bytes of a text resource as lines, as key = value dictionaries (the language files)
// and as CSV records.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/GameBetterList.h"

class GameByteReader {
public:
    explicit GameByteReader(std::string bytes);
    // The bytes of the text resource at `path`; a missing resource gives a reader that cannot read.
    static GameByteReader FromResource(const std::string& path);

    bool canRead() const { return mBuffer.has_value() && mOffset < static_cast<int>(mBuffer->size()); }

    // The next line (up to CR or LF, which is consumed alone), or nullopt at the end. With
    // skipEmptyLines, control bytes (below 32) before the line are skipped first.
    std::optional<std::string> ReadLine(bool skipEmptyLines = true);
    // Lines "key = value"; "//" starts a comment line; "\n" in a value is a line break; the last
    // line of a key wins; a line without text on both sides of the first "=" is skipped.
    std::unordered_map<std::string, std::string> ReadDictionary();
    // One CSV record, or nullptr at the end. The list is shared by every reader (mTemp) and is
    // overwritten by the next call on any reader.
    GameBetterList<std::string>* ReadCSV();

    static GameBetterList<std::string>& mTemp();
    int offset() const { return mOffset; }

private:
    GameByteReader() = default;
    std::optional<std::string> mBuffer;
    int mOffset = 0;
};
