#pragma once
// A configuration table ("GLD") parsed from CSV text: rows of string cells (rows may differ in
// length), with guarded cell access and key lookups whose warnings name the table.
#include <string>
#include <string_view>
#include <vector>

class GameGldBase {
public:
    std::vector<std::vector<std::string>> All;
    std::string FilePath;

    // Parses pContent, or, when it is empty, the text resource at pPath.
    void Init(const std::string& pPath, const std::string& pContent);
    int rowCount() const { return static_cast<int>(All.size()); }

    // The cell, or "" with a warning when the row or the column is missing.
    std::string Cell(int pRow, int pCol) const;
    // First row whose cell in pCol equals pKey, else -1.
    int GetStartIndex(const std::string& pKey, int pCol) const;
    // Last row of the run of non-empty cells in pCol starting at pStartIndex, else -1.
    int GetEndIndex(int pStartIndex, int pCol) const;
    // First column of pRow whose cell equals pKey, else -1.
    int GetStartColumn(const std::string& pKey, int pRow) const;

    // Standard CSV: records end at CR, LF or CR LF; cells split at commas; a cell that starts with
    // a double quote may hold commas, line breaks and doubled quotes (one quote each). A line
    // break at the very end makes no extra row; an empty line is a row with one empty cell, so row
    // numbers always follow the table's records. Bytes that are not UTF-8 read as U+FFFD.
    static std::vector<std::vector<std::string>> ParseCsv(std::string_view text);
};
