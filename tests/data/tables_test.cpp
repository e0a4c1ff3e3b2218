// Configuration tables: the CSV table with its guarded lookups, the skin table, the byte reader's
// lines, dictionaries and CSV records, the growable list and the lenient number parsers.
#include <gtest/gtest.h>

#include "data/ComParse.h"
#include "data/GameByteReader.h"
#include "data/GameData.h"
#include "data/GameGldBase.h"
#include "support/TestWorld.h"

using testsupport::LogCapture;
using testsupport::TestWorld;
using Rows = std::vector<std::vector<std::string>>;

namespace {

TEST(GldTable, CsvParsing) {
    // Quotes protect commas and line breaks, and a doubled quote stands for one. CR, LF and CR LF
    // each end a row, and a line end at the end of the text adds no further row. Empty cells are
    // kept, so "a,," gives three, and rows may differ in length. A byte-order mark is dropped, and
    // an unclosed quote runs to the end of the text.
    struct Case {
        const char* text;
        Rows rows;
    } cases[] = {
        {"a,b,c\n1,2\n", {{"a", "b", "c"}, {"1", "2"}}},
        {"a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a\rb\n", {{"a"}, {"b"}}},
        {"\"x,y\",z\n", {{"x,y", "z"}}},
        {"\"line1\nline2\",2\n", {{"line1\nline2", "2"}}},
        {"\"say \"\"hi\"\"\"\n", {{"say \"hi\""}}},
        {"a,,\n", {{"a", "", ""}}},
        {"h\n\nr\n", {{"h"}, {""}, {"r"}}},  // an empty line keeps its row number
        {"", {}},
        {"\xEF\xBB\xBFid,x\n", {{"id", "x"}}},
        {"\"unclosed,cell", {{"unclosed,cell"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(GameGldBase::ParseCsv(c.text), c.rows) << c.text;
}

TEST(GldTable, CellWarnsAndNamesTheTable) {
    TestWorld w(TestWorld::OwnResources());
    GameGldBase t;
    // Row 0 has three cells and row 1 has one, so the calls below miss once by column, once by row
    // and twice with a negative index.
    t.Init("_GLD/test", "a,b,c\nd\n");
    LogCapture log;
    EXPECT_EQ(t.Cell(0, 2), "c");
    EXPECT_EQ(t.Cell(0, 5), "");
    EXPECT_EQ(t.Cell(7, 0), "");
    EXPECT_EQ(t.Cell(-1, 0), "");
    EXPECT_EQ(t.Cell(0, -1), "");
    // The message repeats the index asked for, not the size needed: column 5 was requested and the
    // row has 3.
    EXPECT_EQ(log.CountExact("GLD _GLD/test row 0 has 3 columns, fewer than 5; check the table"), 1);
    EXPECT_EQ(log.CountExact("GLD _GLD/test has 2 rows, fewer than 7; check the table"), 1);
    // Each of the four bad calls warns, the negative ones included.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 4);
}

TEST(GldTable, Lookups) {
    TestWorld w(TestWorld::OwnResources());
    GameGldBase t;
    // Rows count from 0 with the header: A is row 1, B 2, C 3, the row with the empty key 4 and D
    // 5. The B, D and empty-key rows have only two cells, which the lookups in column 2 rely on.
    t.Init("T", "key,v1,v2\nA,1,x\nB,2\nC,,y\n,4\nD,5\n");
    LogCapture log;
    EXPECT_EQ(t.GetStartIndex("B", 0), 2);
    EXPECT_EQ(t.GetStartIndex("zz", 0), -1);
    EXPECT_EQ(log.CountExact("GLD -> no start row matches zz"), 1);
    // Walks down from the start row while the cell in the column is filled and returns the last
    // such row; row 4 has an empty key, so the answer is 3.
    EXPECT_EQ(t.GetEndIndex(1, 0), 3);   // A, B, C then an empty cell
    EXPECT_EQ(t.GetEndIndex(5, 0), 5);   // the last row
    EXPECT_EQ(t.GetEndIndex(1, 2), 1);   // row 2 is short: stops there
    EXPECT_EQ(t.GetEndIndex(4, 0), -1);  // its own cell is empty
    // The last row is 5, so a start at 9 finds nothing; it gives -1 and a message instead of
    // reading outside the table.
    EXPECT_EQ(t.GetEndIndex(9, 0), -1);
    EXPECT_EQ(log.CountExact("GLD -> from start row 9: no row matches in column 0"), 1);
    // Searches across one row, here the header, where GetStartIndex searches down one column.
    EXPECT_EQ(t.GetStartColumn("v2", 0), 2);
    EXPECT_EQ(t.GetStartColumn("nope", 0), -1);
    EXPECT_EQ(log.CountExact("GLD -> no start column matches nope"), 1);
    // Row 6 is the first one past the end, the closest wrong value to test.
    EXPECT_EQ(t.GetStartColumn("v2", 6), -1);
    EXPECT_EQ(log.CountExact("GLD -> the row asked for is past the last row"), 1);
}

TEST(GldTable, EmptyContentLoadsTheResourceAndAMissingOneLeavesNoRows) {
    TestWorld w(TestWorld::OwnResources());
    // The resource has its extension here, while Init is given the path without it.
    w.AddResource("_GLD/here.csv", "id\nx\n");
    LogCapture log;
    GameGldBase t;
    t.Init("_GLD/here", "");
    EXPECT_EQ(t.rowCount(), 2);
    EXPECT_EQ(log.CountExact("GLD -> no content given; loading the resource [_GLD/here]"), 1);
    GameGldBase missing;
    missing.Init("_GLD/none", "");
    EXPECT_EQ(missing.rowCount(), 0);
    EXPECT_EQ(log.CountExact("GLD -> cannot load [_GLD/none]; check the path and the file"), 1);
    // A table that failed to load can still be asked for cells and answers with empty text.
    EXPECT_EQ(missing.Cell(0, 0), "");
}

TEST(SkinTable, RowsBecomeSkins) {
    // The order is the table row, with skipped rows counted: in the first case row 2 has no id, so
    // b gets 3 although only two skins exist. A repeated id replaces the earlier skin, so a ends
    // with order 3 and lock 2. A lock cell that is missing or no number gives 0, and spaces around
    // a number are ignored.
    struct Case {
        const char* csv;
        int count;
        std::vector<std::tuple<std::string, int, int>> skins;  // id, order, lock type
    } cases[] = {
        {"id,name,lock\na,x,0\n,y,1\nb,z,2\n", 2, {{"a", 1, 0}, {"b", 3, 2}}},
        {"id,name,lock\na,x,1\nb,y,0\na,z,2\n", 2, {{"a", 3, 2}, {"b", 2, 0}}},  // later row wins
        {"id,name,lock\na\nb,y\nc,z,two\nd,w, 2 \n", 4, {{"a", 1, 0}, {"b", 2, 0}, {"c", 3, 0}, {"d", 4, 2}}},
        {"id,name,lock\n", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csv);
        TestWorld w(TestWorld::OwnResources());
        w.AddResource("_GLD/skinConfig.csv", c.csv);
        auto& gd = GameData::Instance();
        // Holds in every round of the loop, so a new world also resets GameData; otherwise skins
        // of the previous case would still be there.
        EXPECT_FALSE(gd.AllSkinDic.has_value());
        gd.InitGLD();
        ASSERT_TRUE(gd.AllSkinDic.has_value());
        EXPECT_EQ(gd.MaxSkinCount, c.count);
        for (const auto& [id, order, lock] : c.skins) {
            const SkinGldData* s = gd.AllSkinDic->Find(id);
            // Ends the test on a missing id, because the lines below read through the pointer.
            ASSERT_NE(s, nullptr) << id;
            EXPECT_EQ(s->order, order) << id;
            EXPECT_EQ(s->LockType, lock) << id;
        }
    }
}

TEST(SkinTable, MissingTableGivesNoSkins) {
    TestWorld w(TestWorld::OwnResources());
    GameData::Instance().InitGLD();
    EXPECT_EQ(GameData::Instance().MaxSkinCount, 0);
    // The dictionary is set but empty, so code that runs after InitGLD can look into it even when
    // the table is missing.
    EXPECT_TRUE(GameData::Instance().AllSkinDic->empty());
}

TEST(SkinTable, ShippedTable) {
    TestWorld w(TWISTY_RESOURCES_DIR);
    auto& gd = GameData::Instance();
    gd.InitGLD();
    ASSERT_EQ(gd.MaxSkinCount, 24);
    std::set<int> locks;
    int order = 1;
    for (const auto& [id, skin] : *gd.AllSkinDic) {
        // Comparing with a running counter checks two things at once: the dictionary is walked in
        // table order, and the numbers have no gaps.
        EXPECT_EQ(skin.order, order++) << id;  // numbered 1..24 in table order
        locks.insert(skin.LockType);
        EXPECT_EQ(skin.nameKey, "txt_skin_" + id);
    }
    // Equal sets mean that each of the three lock types occurs at least once and that no other
    // value does.
    EXPECT_EQ(locks, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(gd.AllSkinDic->Find("classic")->LockType, 0);  // the default skin is free
}

TEST(ByteReader, ReadLine) {
    // The first call skips the line ends and the control byte, then stops at the CR after "first".
    // The LF left behind is an empty line, which ReadLine(false) returns and the plain call would
    // skip. The last line needs no line end.
    GameByteReader r(std::string("\r\n\x01 first\r\nsecond\n\nthird"));
    EXPECT_EQ(r.ReadLine(), " first");  // a space ends the skipping
    EXPECT_EQ(r.ReadLine(false), "");   // the LF of the CR LF pair
    EXPECT_EQ(r.ReadLine(), "second");
    EXPECT_EQ(r.ReadLine(), "third");
    EXPECT_FALSE(r.ReadLine().has_value());
    EXPECT_FALSE(r.canRead());
    GameByteReader bad(std::string("ok\xFF\n"));
    EXPECT_EQ(bad.ReadLine(), "ok\xEF\xBF\xBD");  // not UTF-8: U+FFFD
    EXPECT_FALSE(GameByteReader::FromResource("nowhere").canRead());
}

TEST(ByteReader, ReadDictionary) {
    // Lines starting with // and lines without "=" are dropped, and a backslash followed by n in a
    // value becomes a line break. "k=" adds no entry, but "j = " adds an empty one because a space
    // follows the sign. In " = x" the key is empty and gets x; the line "=y" after it is ignored,
    // so x stays.
    struct Case {
        const char* text;
        std::unordered_map<std::string, std::string> dict;
    } cases[] = {
        {"// comment = no\ntitle = Hello\\nWorld\nno equals here\n=starts with equals\n",
         {{"title", "Hello\nWorld"}}},
        {"a=1\r\na = 2\n", {{"a", "2"}}},   // later line wins
        {"k = v = w\n", {{"k", "v = w"}}},  // split at the first "="
        {"k=\nj = \n", {{"j", ""}}},        // nothing after "=" / only space
        {"\xEF\xBB\xBF"
         "first = 1\n",
         {{"first", "1"}}},                                                 // byte-order mark
        {"\t  padded\t=\ttext \xC2\xA0\n", {{"padded", "text \xC2\xA0"}}},  // a no-break space stays
        // Unicode white space around a key is no part of it (no-break, ideographic, thin spaces).
        {"title\xC2\xA0= A\n\xE3\x80\x80title2\xE3\x80\x80=B\xC2\xA0\n\xE2\x80\x89t3 =C\n",
         {{"title", "A"}, {"title2", "B\xC2\xA0"}, {"t3", "C"}}},
        // A key of nothing but white space is the key "" (a line starting with "=" has none).
        {"\xE3\x80\x80= only space before\n  \t= tab\n", {{"", "tab"}}},
        {" = x\n=y\n", {{"", "x"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        GameByteReader r{std::string(c.text)};
        EXPECT_EQ(r.ReadDictionary(), c.dict) << c.text;
    }
}

// Copies each record with ToVector before the next call, because ReadCSV returns a pointer to a
// list that is filled anew each time. A null pointer ends the loop.
std::vector<Rows::value_type> AllRecords(const std::string& text) {
    GameByteReader r(text);
    std::vector<std::vector<std::string>> out;
    while (auto* rec = r.ReadCSV()) out.push_back(rec->ToVector());
    return out;
}

TEST(ByteReader, ReadCSV) {
    // The rules differ from GameGldBase::ParseCsv: an empty last cell and empty lines are dropped,
    // a written \n becomes a line break, and an unclosed quote yields no record at all.
    struct Case {
        const char* text;
        Rows records;
    } cases[] = {
        {"a,b,c\n", {{"a", "b", "c"}}},
        {"a,b,\n", {{"a", "b"}}},  // no empty last cell
        {"\"x,y\",z\n", {{"x,y", "z"}}},
        {"\"say \"\"hi\"\"\",2\n", {{"say \"hi\"", "2"}}},
        {"\"multi\nline\",end\n", {{"multi\nline", "end"}}},
        {"a\\nb,c\n", {{"a\nb", "c"}}},
        {"\n\nfirst\nsecond\n", {{"first"}, {"second"}}},  // empty lines skipped
        {"\"open\nnever closed\n", {}},                    // an unclosed quote takes the rest
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(AllRecords(c.text), c.records) << c.text;
}

TEST(ByteReader, ReadCsvSharesOneList) {
    GameByteReader a(std::string("1,2\n"));
    GameByteReader b(std::string("3\n"));
    auto* ra = a.ReadCSV();
    auto* rb = b.ReadCSV();
    // Even two separate readers return the same list, so the second read wipes out the first one's
    // "1,2". A caller must copy what it needs before another ReadCSV.
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(ra->size, 1);
    EXPECT_EQ((*ra)[0], "3");
}

TEST(BetterList, GrowsBy32ThenDoubles) {
    GameBetterList<int> l;
    EXPECT_FALSE(l.hasBuffer());
    l.Add(1);
    EXPECT_EQ(l.capacity(), 32);
    for (int i = 2; i <= 32; ++i) l.Add(i);
    EXPECT_EQ(l.capacity(), 32);
    // The 33rd item no longer fits the first buffer, which doubles from 32 to 64; the checks below
    // see that old and new items are both in place.
    l.Add(33);
    EXPECT_EQ(l.capacity(), 64);
    EXPECT_EQ(l[0], 1);
    EXPECT_EQ(l[32], 33);
    l.Clear();
    EXPECT_EQ(l.size, 0);
    EXPECT_EQ(l.capacity(), 64);
    // Index 5 got the value 6 because the items were added from 1 upwards. Clear resets only the
    // size, and indexes are checked against the buffer, not against size.
    EXPECT_EQ(l[5], 6);  // stale items stay readable past size
    LogCapture log;
    EXPECT_EQ(l[64], 0);  // outside the buffer: a scratch value, logged
    EXPECT_EQ(l[-1], 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

TEST(ComParseTest, LenientNumbers) {
    // The whole text must be one decimal number; spaces around it and a plus sign are allowed.
    // Everything else gives 0, also "1.5x", which is not cut to 1.5, so a caller cannot tell bad
    // text from a real zero.
    struct FCase {
        const char* s;
        float v;
    } fcases[] = {
        {"1.5", 1.5f}, {" -2 ", -2.f}, {"+3", 3.f}, {"1e3", 1000.f}, {"abc", 0}, {"", 0},
        {"1.5x", 0},   {"nan", 0},     {"inf", 0},  {"0x10", 0},     {"1,5", 0},
    };
    for (auto& c : fcases) EXPECT_EQ(ComParse::ToFloat(c.s), c.v) << c.s;
    // Every percent sign is removed wherever it stands, so "%5%0" reads as 50, and the rest must
    // be a whole number. A value too large for an int gives 0 here, whereas the save record's ints
    // stop at the limit.
    struct ICase {
        const char* s;
        int v;
    } icases[] = {
        {"35%", 35}, {"%5%0", 50}, {"-7", -7}, {"12.5%", 0}, {"", 0}, {"%", 0}, {"99999999999", 0},
    };
    for (auto& c : icases) EXPECT_EQ(ComParse::PercentToInt(c.s), c.v) << c.s;
}

}  // namespace
