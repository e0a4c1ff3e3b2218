/*
 * Walks a text buffer with one moving offset, which ReadLine advances and on which both
 * ReadDictionary and ReadCSV are built. Lines come back as valid UTF-8, so the parsers above need
 * not handle malformed bytes. CSV cells go into one static list shared by all readers, so a caller
 * must copy what it keeps before the next ReadCSV, and must heed the list's size because stale
 * cells remain behind it.
 */
#include "data/GameByteReader.h"

#include "data/ComText.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"

GameByteReader::GameByteReader(std::string bytes) : mBuffer(std::move(bytes)) {
    // A UTF-8 byte-order mark is not text: without this the first key of a file saved with one
    // would silently never match.
    if (mBuffer->size() >= 3 && mBuffer->compare(0, 3, "\xEF\xBB\xBF") == 0) mOffset = 3;
}

GameByteReader GameByteReader::FromResource(const std::string& path) {
    if (auto* w = eng::World::current())
        if (auto text = w->resources().LoadText(path)) return GameByteReader(std::move(*text));
    // This reader has no buffer at all, unlike one made from an empty string; both report
    // canRead() as false.
    return GameByteReader();
}

GameBetterList<std::string>& GameByteReader::mTemp() {
    static GameBetterList<std::string> temp;
    return temp;
}

std::optional<std::string> GameByteReader::ReadLine(bool skipEmptyLines) {
    if (!mBuffer) return std::nullopt;
    const std::string& buf = *mBuffer;
    const int n = static_cast<int>(buf.size());
    int i = mOffset;
    // Bytes below 32 include tabs and line ends, so blank lines vanish here, but a leading space
    // (32) stays part of the line.
    if (skipEmptyLines) {
        while (i < n && static_cast<unsigned char>(buf[static_cast<size_t>(i)]) < 32) ++i;
        mOffset = i;
    }
    if (i >= n) {
        mOffset = n;
        return std::nullopt;
    }
    int end = i;
    while (end < n && buf[static_cast<size_t>(end)] != '\r' && buf[static_cast<size_t>(end)] != '\n') ++end;
    // Of a CR LF pair only the CR is consumed. A skipping read drops the LF next time; a read
    // without skipping returns it as an empty line.
    mOffset = end < n ? end + 1 : n;
    return ComText::SanitizeUtf8(
        std::string_view(buf).substr(static_cast<size_t>(i), static_cast<size_t>(end - i)));
}

std::unordered_map<std::string, std::string> GameByteReader::ReadDictionary() {
    std::unordered_map<std::string, std::string> dict;
    while (canRead()) {
        auto line = ReadLine(true);
        if (!line) break;
        if (line->rfind("//", 0) == 0) continue;
        size_t eq = line->find('=');
        // "=x" and "x=" are skipped, while "x= " passes and stores an empty value.
        if (eq == std::string::npos || eq == 0 || eq + 1 >= line->size()) continue;
        // A key is a name: any white space around it is a typo. A value keeps a deliberate trailing
        // no-break space.
        std::string key = ComText::TrimUnicode(std::string_view(*line).substr(0, eq));
        // Trimming comes before the written "\n" is turned into a line break, so breaks at either
        // end of a value survive.
        std::string value = ComText::Trim(std::string_view(*line).substr(eq + 1));
        // Nothing but white space before the "=" is the key "": stored tables may carry it.
        dict[key] = ComText::ReplaceAll(value, "\\n", "\n");
    }
    return dict;
}

GameBetterList<std::string>* GameByteReader::ReadCSV() {
    auto& temp = mTemp();
    temp.Clear();
    std::string line;
    size_t start = 0;
    bool quoted = false;
    auto unquote = [](std::string_view s) { return ComText::ReplaceAll(s, "\"\"", "\""); };
    while (true) {
        // An open quoted cell continues on the next line. The text is appended and start stays at
        // the first character of the cell, so the scan below runs over the whole cell again. If
        // the input ends first, the record is given up with nullptr.
        if (quoted) {
            auto next = ReadLine(false);
            if (!next) return nullptr;
            line += "\n" + ComText::ReplaceAll(*next, "\\n", "\n");
        } else {
            auto next = ReadLine(true);
            if (!next) return nullptr;
            line = ComText::ReplaceAll(*next, "\\n", "\n");
            start = 0;
        }
        const size_t n = line.size();
        for (size_t i = start; i < n; ++i) {
            char ch = line[i];
            // For a,"b,c" the first comma ends the cell "a", and the second lies inside quotes and
            // stays in "b,c".
            if (ch == ',') {
                if (!quoted) {
                    temp.Add(line.substr(start, i - start));
                    start = i + 1;
                }
            } else if (ch == '"') {
                if (quoted) {
                    if (i + 1 >= n) {
                        temp.Add(unquote(std::string_view(line).substr(start, i - start)));
                        return &temp;
                    }
                    if (line[i + 1] != '"') {
                        temp.Add(unquote(std::string_view(line).substr(start, i - start)));
                        quoted = false;
                        // The comma behind a closing quote is consumed here; otherwise it would
                        // add an empty cell.
                        if (line[i + 1] == ',') {
                            ++i;
                            start = i + 1;
                        }
                    } else {
                        ++i;  // a doubled quote stays part of the cell
                    }
                } else {
                    start = i + 1;
                    quoted = true;
                }
            }
        }
        // A line that ends with a comma adds no empty last cell: "a,b," gives two cells.
        if (start < n) {
            if (quoted) continue;  // the quoted cell goes on in the next line
            temp.Add(line.substr(start));
        }
        return &temp;
    }
}
