// Cube notation on its own: reading sequences, naming errors, writing turns back, and the records'
// averages and stored form.
#include <gtest/gtest.h>

#include "cube/CubeGeometry.h"
#include "cube/CubeNotation.h"
#include "cube/GameSolveRecords.h"

namespace {

using cubegeo::ParseNotation;

TEST(CubeNotation, ReadsFacesLayersWideSlicesAndRotations) {
    struct Case {
        const char* text;
        int n;
        const char* written;  // the moves written back
    };
    const Case cases[] = {
        {"R U R' U'", 3, "R U R' U'"},
        {"RUR'U'", 3, "R U R' U'"},
        {"F2 B2' D'", 3, "F2 B2 D'"},
        {"Rw 3Rw' r2 3U", 5, "Rw 3Rw' Rw2 3U"},
        {"M E' S2 x y' z2", 5, "M E' S2 x y' z2"},
        {"10R 2L'", 10, "10R 2L'"},
    };
    for (const auto& c : cases) {
        const auto r = ParseNotation(c.text, c.n);
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
        EXPECT_EQ(cubegeo::ToString(r.moves, c.n), c.written);
    }
    // Layers of a wide turn and of a slice on a 5 cube.
    const auto wide = ParseNotation("3Rw", 5).moves.at(0);
    EXPECT_EQ(wide.first, 1);
    EXPECT_EQ(wide.last, 3);
    const auto m = ParseNotation("M", 5).moves.at(0);
    EXPECT_EQ(m.first, 3);
}

TEST(CubeNotation, ErrorsNameTheMoveAndItsColumn) {
    struct Case {
        const char* text;
        int n;
        const char* error;
    };
    const Case cases[] = {
        {"R Q", 3, "column 3: unknown move 'Q'"},
        {"4R", 3, "column 1: layer 4 is beyond a 3x3x3 cube"},
        {"0U", 4, "column 1: layer numbers start at 1"},
        {"M", 4, "column 1: M needs an odd size, the cube is 4x4x4"},
        {"U 2x", 5, "column 3: x takes no layer number"},
        {"R''", 3, "column 3: ''' given twice"},
        {"R U3", 3, "column 4: '3' names no face"},
        // Whole characters are quoted, columns count characters; a malformed byte is shown escaped.
        {"R’", 3, "column 2: unknown move '’' (a counter-clockwise turn is written with ')"},
        {"U’ R Q", 3, "column 2: unknown move '’'"},
        {"Ü R", 3, "column 1: unknown move 'Ü'"},
        {"R 😀", 3, "column 3: unknown move '😀'"},
        {"R \xE2", 3, "column 3: unknown move '\\xE2'"},
        {"R \xE2\x80", 3, "column 3: unknown move '\\xE2'"},
        {"R\nU", 3, "column 2: unknown move '\\x0A'"},
        {"R\xC2\x9B", 3, "column 2: unknown move '\\u009B'"},
    };
    for (const auto& c : cases) {
        const auto r = ParseNotation(c.text, c.n);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_TRUE(r.moves.empty()) << c.text;
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.text << ": " << r.error;
    }
}

TEST(CubeNotation, EveryLayerTurnWritesAsAMoveThatTurnsItBack) {
    for (int n : {2, 3, 4, 5}) {
        for (int d = 0; d < 6; ++d) {
            for (int i = 0; i < n; ++i) {
                for (int sense : {1, -1}) {
                    const auto turn = cubegeo::LayerTurn::About(cubegeo::kDirections[d], i, i, sense);
                    const auto text = cubegeo::ToString(cubegeo::FromLayerTurn(turn, n), n);
                    const auto parsed = ParseNotation(text, n);
                    ASSERT_TRUE(parsed.ok()) << text << ": " << parsed.error;
                    const auto turns = cubegeo::ToLayerTurns(parsed.moves.at(0), n);
                    ASSERT_EQ(turns.size(), 1u) << text;
                    // The same quarter turn of the same layer (2 and 4 cubes: a whole-cube move for
                    // the 2 cube's layers is never written, both are single layers).
                    EXPECT_EQ(turns[0], turn) << text;
                }
            }
        }
    }
    const auto inv = cubegeo::Inverse(ParseNotation("R U2 3Fw'", 4).moves);
    EXPECT_EQ(cubegeo::ToString(inv, 4), "3Fw U2 R'");
}

TEST(SolveRecords, AveragesDropTheBestAndWorstAndNeedEnoughTimes) {
    GameSolveRecord r;
    for (int t : {40, 20, 30, 10}) r.Add(t, 50);
    EXPECT_FALSE(r.Average(5));  // four times: no average of 5 yet
    r.Add(50, 45);
    EXPECT_DOUBLE_EQ(*r.Average(5), 30.0);  // 10 and 50 dropped
    EXPECT_FALSE(r.Average(12));
    for (int t : {100, 1, 22, 24, 26, 28, 30}) r.Add(t, 60);
    ASSERT_EQ(r.times.size(), 12u);
    // 1 and 100 dropped from the twelve: the mean of the other ten.
    EXPECT_DOUBLE_EQ(*r.Average(12), (40 + 20 + 30 + 10 + 50 + 22 + 24 + 26 + 28 + 30) / 10.0);
    EXPECT_DOUBLE_EQ(*r.Average(5), 26.0);  // the last five: 22 24 26 28 30
    EXPECT_EQ(r.count, 12);
    EXPECT_EQ(r.bestCs, 1);
    EXPECT_EQ(r.bestMoves, 45);
    // A thirteenth time pushes the oldest out.
    r.Add(5, 70);
    EXPECT_EQ(r.times.front(), 20);
    EXPECT_EQ(r.times.size(), 12u);
    // An untimed solve counts and may set the fewest moves, but adds no time.
    EXPECT_TRUE(r.Add(-1, 12));
    EXPECT_EQ(r.times.size(), 12u);
    EXPECT_EQ(r.count, 14);
    EXPECT_EQ(r.bestMoves, 12);
}

// What "New best!" announces: a timed solve its best time; an untimed one only a fewest-moves record
// that beats an earlier one (a first solve without the timer has nothing to beat).
TEST(SolveRecords, AnUntimedSolveIsANewBestOnlyByBeatingTheFewestMoves) {
    struct Case {
        std::vector<std::pair<int, int>> before;  // (seconds, moves); -1 seconds: untimed
        int seconds, moves;
        bool best;
    };
    const Case cases[] = {
        {{}, -1, 30, false},          // the first solve, timer off
        {{}, 40, 30, true},           // the first solve, timed
        {{{-1, 30}}, -1, 25, true},   // fewer moves than before
        {{{-1, 30}}, -1, 30, false},  // as many
        {{{50, 30}}, -1, 20, true},   // fewer moves than a timed solve
        {{{50, 30}}, 60, 20, false},  // timed: slower is no best, however few the moves
    };
    for (const Case& c : cases) {
        GameSolveRecord r;
        for (auto [s, m] : c.before) r.Add(s, m);
        EXPECT_EQ(r.Add(c.seconds, c.moves), c.best)
            << c.before.size() << " before, " << c.seconds << "s " << c.moves << " moves";
    }
}

TEST(SolveRecords, StoredFormRoundTripsAndBadEntriesReadAsNone) {
    GameSolveRecord r;
    r.Add(65, 30);
    r.Add(61, 40);
    const GameSolveRecord back = GameSolveRecord::FromJson(r.ToJson());
    EXPECT_EQ(back.count, 2);
    EXPECT_EQ(back.bestCs, 61);
    EXPECT_EQ(back.bestMoves, 30);
    EXPECT_EQ(back.times, (std::vector<int>{65, 61}));
    for (const char* bad : {"", "{", "[1,2]", "null", "{\"count\":\"x\",\"times\":7}"}) {
        const GameSolveRecord none = GameSolveRecord::FromJson(bad);
        EXPECT_EQ(none.count, 0) << bad;
        EXPECT_EQ(none.bestCs, -1) << bad;
        EXPECT_TRUE(none.times.empty()) << bad;
    }
    // Negative and absurd values are dropped one by one, the rest kept (an older build's record, in
    // whole seconds, reads as hundredths).
    const auto mixed = GameSolveRecord::FromJson(R"({"count":3,"bestTime":-5,"times":[10,-1,"a",20]})");
    EXPECT_EQ(mixed.count, 3);
    EXPECT_EQ(mixed.bestCs, -1);
    EXPECT_EQ(mixed.times, (std::vector<int>{1000, 2000}));
    // At the top of the range a solve saturates: what is written reads back (it was refused whole).
    GameSolveRecord top =
        GameSolveRecord::FromJson(R"({"count":1000000000,"bestTime":5,"bestMoves":20,"times":[5]})");
    ASSERT_EQ(top.count, GameSolveRecord::kMaxStored);
    top.Add(2000000000, 2000000000);
    const GameSolveRecord reread = GameSolveRecord::FromJson(top.ToJson());
    EXPECT_EQ(reread.count, GameSolveRecord::kMaxStored);
    EXPECT_EQ(reread.bestCs, 500);
    EXPECT_EQ(reread.bestMoves, 20);
    EXPECT_EQ(reread.times, (std::vector<int>{500, GameSolveRecord::kMaxStored}));
    EXPECT_EQ(GameSolveRecord::FromJson(R"({"count":5000000000})").count, GameSolveRecord::kMaxStored);
    EXPECT_EQ(GameSolveRecords::FormatCs(6500), "1:05.00");
    EXPECT_EQ(GameSolveRecords::FormatCs(372307), "1:02:03.07");
    EXPECT_EQ(GameSolveRecords::FormatCs(5999.6), "1:00.00");
}

}  // namespace
