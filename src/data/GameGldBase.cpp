/*
 * Turns CSV text into rows of string cells and answers lookups on them. Init fills All through
 * ParseCsv, from the given text or from a resource; the index searches then locate rows and
 * columns, and Cell reads the values. A miss is logged and comes back as -1 or an empty string, so
 * the result of one lookup can be passed to the next without reading out of bounds.
 */
#include "data/GameGldBase.h"

#include "data/ComText.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"

// One pass over the bytes, with cell and row holding the unfinished record. For example,
// a,"b,""c""", and a line break give three cells: a, then b,"c", then an empty one, because endRow
// also closes the cell after the last comma.
std::vector<std::vector<std::string>> GameGldBase::ParseCsv(std::string_view input) {
    std::string clean = ComText::SanitizeUtf8(input);
    std::string_view text = clean;
    // A byte order mark left in place would become part of the first cell and defeat key matches
    // on it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    size_t i = 0, n = text.size();
    bool cellStarted = false;  // something of the current record has been read
    auto endCell = [&] {
        row.push_back(std::move(cell));
        cell.clear();
    };
    auto endRow = [&] {
        endCell();
        rows.push_back(std::move(row));
        row.clear();
        cellStarted = false;
    };
    while (i < n) {
        char c = text[i];
        if (c == '"' && cell.empty()) {
            // Quoted cell: up to the closing quote; "" is one quote.
            cellStarted = true;
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i++];
            }
            continue;  // anything after the closing quote up to the comma is kept as written
        }
        if (c == ',') {
            endCell();
            cellStarted = true;
            ++i;
        } else if (c == '\r' || c == '\n') {
            endRow();
            // CR LF is consumed as one break; taken separately, it would add an empty row after
            // each record and shift the row numbers.
            i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
        } else {
            cell += c;
            cellStarted = true;
            ++i;
        }
    }
    // Flushes a last record that has no line break. cellStarted covers text that ends right after
    // a comma or an empty quoted cell, where cell alone looks unused.
    if (cellStarted || !cell.empty()) endRow();
    return rows;
}

void GameGldBase::Init(const std::string& pPath, const std::string& pContent) {
    FilePath = pPath;
    std::string content = pContent;
    if (content.empty()) {
        eng::log::Info("GLD -> no content given; loading the resource [{}]", pPath);
        std::optional<std::string> text;
        if (auto* w = eng::World::current()) text = w->resources().LoadText(pPath);
        if (!text) {
            eng::log::Warning("GLD -> cannot load [{}]; check the path and the file", pPath);
            // A failed load leaves no rows of an earlier table behind.
            All.clear();
            return;
        }
        content = std::move(*text);
    }
    All = ParseCsv(content);
}

std::string GameGldBase::Cell(int pRow, int pCol) const {
    // Negative indices are as missing as indices past the end.
    if (pRow < 0 || pRow >= rowCount()) {
        eng::log::Warning("GLD {} has {} rows, fewer than {}; check the table", FilePath, rowCount(), pRow);
        return "";
    }
    const auto& row = All[static_cast<size_t>(pRow)];
    if (pCol < 0 || pCol >= static_cast<int>(row.size())) {
        eng::log::Warning("GLD {} row {} has {} columns, fewer than {}; check the table", FilePath, pRow,
                          row.size(), pCol);
        return "";
    }
    return row[static_cast<size_t>(pCol)];
}

int GameGldBase::GetStartIndex(const std::string& pKey, int pCol) const {
    for (int r = 0; r < rowCount(); ++r)
        if (Cell(r, pCol) == pKey) return r;
    eng::log::Warning("GLD -> no start row matches {}", pKey);
    return -1;
}

// The end is inclusive: with column cells id, 1, 2, empty, 9 and start row 1, the result is 2. A
// row too short to have the column also ends the run, since Cell reads it as empty.
int GameGldBase::GetEndIndex(int pStartIndex, int pCol) const {
    if (pStartIndex < 0 || pStartIndex >= rowCount() || Cell(pStartIndex, pCol).empty()) {
        eng::log::Error("GLD -> from start row {}: no row matches in column {}", pStartIndex, pCol);
        return -1;
    }
    int last = pStartIndex;
    for (int r = pStartIndex + 1; r < rowCount(); ++r) {
        if (Cell(r, pCol).empty()) break;
        last = r;
    }
    return last;
}

int GameGldBase::GetStartColumn(const std::string& pKey, int pRow) const {
    if (pRow < 0 || pRow >= rowCount()) {
        eng::log::Warning("GLD -> the row asked for is past the last row");
        return -1;
    }
    const auto& row = All[static_cast<size_t>(pRow)];
    for (size_t c = 0; c < row.size(); ++c)
        if (row[c] == pKey) return static_cast<int>(c);
    eng::log::Warning("GLD -> no start column matches {}", pKey);
    return -1;
}
