// The solve timer on a fixed clock (no scene): the classic and the speed-cubing timer, inspection,
// +2 and DNF, hundredths; the records' averages with DNFs; the solve history and its CSV.
#include <gtest/gtest.h>

#include <cmath>

#include "cube/GameSolveHistory.h"
#include "cube/GameSolveRecords.h"
#include "cube/GameSolveTimer.h"

namespace {

using Mode = GameSolveTimer::Mode;
using Phase = GameSolveTimer::Phase;
using Penalty = GameSolveTimer::Penalty;

// A 60 Hz clock driving the timer frame by frame.
struct Clock {
    // Held by reference, so the timer must be declared before its Clock and outlive it.
    GameSolveTimer& timer;
    // Starts away from zero, so a timer that took the clock reading itself for the elapsed time
    // would fail at once.
    double now = 100.0;
    // With counting false the clock still moves on and Update still runs, which is how a frame
    // under an open popup looks to the timer.
    void Run(double seconds, bool counting = true) {
        // Rounded to whole frames, so the time that passes can differ slightly from the argument:
        // 12.34 s is 740.4 frames and runs as 740.
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) {
            now += 1.0 / 60.0;
            timer.Update(now, counting);
        }
    }
};

TEST(SolveTimer, SpeedTimerStartsAtTheFirstTurnAndStopsOnTheSolve) {
    GameSolveTimer t;
    Clock c{t};
    t.SetMode(Mode::Speed, c.now);
    EXPECT_FALSE(t.Toggle(c.now)) << "the speed timer has no switch";
    EXPECT_EQ(t.Text(), "0:00.00");
    t.Arm(c.now);
    EXPECT_EQ(t.phase(), Phase::Ready);
    c.Run(3.0);
    EXPECT_EQ(t.Text(), "0:00.00") << "no time before the first turn";
    t.OnPlayerTurn(c.now);
    EXPECT_TRUE(t.running());
    c.Run(12.34);
    EXPECT_EQ(t.Text(), "0:12.33");  // 740 frames of 1/60 s: 12.333 s
    t.OnPlayerTurn(c.now);           // later turns change nothing
    c.Run(0.5, false);               // a popup: not counted
    EXPECT_EQ(t.centiseconds(), 1233);
    // Stop comes right after half a second of uncounted frames and must not add them. Taking the
    // clock now minus the clock at the first turn would give about 1283.
    const auto r = t.Stop(c.now);
    EXPECT_EQ(r.centiseconds, 1233);
    EXPECT_EQ(r.penalty, Penalty::None);
    c.Run(2.0);
    EXPECT_EQ(t.Text(), "0:12.33") << "the display keeps the time";
    EXPECT_EQ(t.phase(), Phase::Stopped);
    // A solve without a scramble in between is not timed.
    t.OnPlayerTurn(c.now);
    // Stop leaves the phase at Stopped, and a turn starts the speed timer only after another Arm.
    EXPECT_FALSE(t.running());
}

TEST(SolveTimer, InspectionCountsDownAndPenalisesLateStarts) {
    // The countdown rounds up: after 0.5 s the 14.5 s left show as 15, and after 14.9 s the last
    // tenth shows as 1. The text and the penalty switch on different sides of 15 s: at 15.0 the
    // text is already +2, but only a start later than that costs anything. A +2 is part of the
    // time, so 10 s of solving gives 1000 + 200 = 1200.
    struct Case {
        double inspect;  // seconds before the first turn
        const char* shownBefore;
        Penalty penalty;
        int centiseconds;  // after 10 s of solving
        const char* shownAfter;
    } cases[] = {
        {0.5, "15", Penalty::None, 1000, "0:10.00"},
        {14.9, "1", Penalty::None, 1000, "0:10.00"},
        {15.0, "+2", Penalty::None, 1000, "0:10.00"},  // exactly 15 s is still in time
        {15.5, "+2", Penalty::PlusTwo, 1200, "0:12.00+"},
        {16.9, "+2", Penalty::PlusTwo, 1200, "0:12.00+"},
        {17.5, "DNF", Penalty::Dnf, GameSolveTimer::kDnf, "DNF"},
    };
    for (const Case& k : cases) {
        GameSolveTimer t;
        Clock c{t};
        t.SetMode(Mode::SpeedInspection, c.now);
        t.Arm(c.now);
        EXPECT_EQ(t.phase(), Phase::Inspecting);
        EXPECT_EQ(t.Text(), "15");
        c.Run(k.inspect);
        EXPECT_EQ(t.Text(), k.shownBefore) << k.inspect;
        t.OnPlayerTurn(c.now);
        c.Run(10.0);
        EXPECT_EQ(t.penalty(), k.penalty) << k.inspect;
        // Read before Stop, so the penalty already shows in the text while the solve is running.
        EXPECT_EQ(t.Text(), k.shownAfter) << k.inspect;
        const auto r = t.Stop(c.now);
        EXPECT_EQ(r.centiseconds, k.centiseconds) << k.inspect;
        EXPECT_EQ(r.penalty, k.penalty) << k.inspect;
    }
    // The inspection waits out popups too.
    GameSolveTimer t;
    Clock c{t};
    t.SetMode(Mode::SpeedInspection, c.now);
    t.Arm(c.now);
    // Far beyond the 17.5 s that gives a DNF above, so one counted stretch of this wait would
    // show.
    c.Run(30.0, false);
    EXPECT_EQ(t.Text(), "15");
    EXPECT_EQ(t.penalty(), Penalty::None);
}

TEST(SolveTimer, ClassicTimerTicksWholeSecondsAndKeepsHundredths) {
    GameSolveTimer t;
    Clock c{t};
    // No SetMode before this: a new timer is in the classic mode.
    t.Arm(c.now);  // the classic timer stays off after a scramble
    EXPECT_FALSE(t.running());
    t.OnPlayerTurn(c.now);
    EXPECT_FALSE(t.running());
    ASSERT_TRUE(t.Toggle(c.now));
    c.Run(65.5);
    EXPECT_EQ(t.Text(), "00:01:05");
    EXPECT_EQ(t.centiseconds(), 6550);
    // A tick due while a popup is open is made on the first frame after; the rest is not counted.
    c.Run(0.75, false);
    // The clock has passed the 66 s mark (65.5 + 0.75 = 66.25), but an uncounted frame makes no
    // tick.
    EXPECT_EQ(t.wholeSeconds(), 65);
    c.Run(1.0 / 60.0);
    EXPECT_EQ(t.wholeSeconds(), 66);
    // Whole seconds and hundredths are kept apart. The single counted frame adds 1/60 s to 65.50,
    // giving 6551, while the overdue tick has already moved the seconds to 66.
    EXPECT_EQ(t.centiseconds(), 6551);
    const auto r = t.Stop(c.now);
    EXPECT_EQ(r.centiseconds, 6551);
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.Text(), "00:01:06");
    // Switched off by hand, the timer times no solve.
    ASSERT_TRUE(t.Toggle(c.now));
    // Toggle returns whether the mode has a switch, not the new state, so switching off returns
    // true as well.
    ASSERT_TRUE(t.Toggle(c.now));
    EXPECT_EQ(t.Stop(c.now).centiseconds, GameSolveRecord::kUntimed);
    // The classic text wraps after a day: 25 hours read as one.
    EXPECT_EQ(GameSolveTimer::FormatClassic(86400 + 3600), "01:00:00");
}

TEST(SolveTimer, SavedStateGoesOnWhereItStopped) {
    GameSolveTimer t;
    Clock c{t};
    t.SetMode(Mode::SpeedInspection, c.now);
    t.Arm(c.now);
    c.Run(15.5);
    t.OnPlayerTurn(c.now);
    c.Run(4.25);
    const std::string saved = t.ToJson(c.now);

    GameSolveTimer back;
    // The restored timer gets an unrelated clock, so the saved state has to hold durations and not
    // clock readings.
    Clock c2{back, 5000.0};
    ASSERT_TRUE(back.FromJson(saved, c2.now));
    EXPECT_EQ(back.Text(), t.Text());
    c.Run(1.0);
    c2.Run(1.0);
    EXPECT_EQ(back.centiseconds(), t.centiseconds());
    EXPECT_EQ(back.penalty(), Penalty::PlusTwo);
    // Broken text, a wrong top-level type, a mode out of range and a negative elapsed time are all
    // refused, and the timer stays as newly made, with nothing half restored.
    for (const char* bad : {"", "{", "[]", R"({"mode":7,"phase":0,"penalty":0,"elapsed":1,"inspection":0,
        "seconds":0,"nextTick":0})",
                            R"({"mode":1,"phase":3,"penalty":0,"elapsed":-4,"inspection":0,
        "seconds":0,"nextTick":0})"}) {
        GameSolveTimer none;
        EXPECT_FALSE(none.FromJson(bad, 0)) << bad;
        EXPECT_EQ(none.phase(), Phase::Off);
        EXPECT_EQ(none.centiseconds(), 0);
    }
}

TEST(SolveRecords, DnfCountsAsTheWorstAndAssistedSolvesOnlyCount) {
    constexpr int D = GameSolveRecord::kDnf;
    struct Case {
        std::vector<int> times;
        // The best and the worst of the five are dropped and the middle three averaged. In the
        // third row 1111 and 1301 go, leaving 3733 / 3. One DNF can be dropped as the worst; a
        // second stays among the three and makes the average infinite.
        double avg5;  // NaN: none; inf: DNF
    } cases[] = {
        {{1000, 1200, 1100, 900, D}, (1000 + 1200 + 1100) / 3.0},  // the DNF is the worst, dropped
        {{1000, D, 1100, 900, D}, INFINITY},                       // two DNFs: a DNF average
        {{1234, 1200, 1111, 1301, 1299}, (1234 + 1299 + 1200) / 3.0},
        {{1000, 1000, D, 1000}, NAN},
    };
    for (const Case& k : cases) {
        GameSolveRecord r;
        for (int t : k.times) r.Add(t, 40);
        const auto avg = r.Average(5);
        // NaN equals nothing, itself included, so the rows without an average must be sorted out
        // before the comparison.
        if (std::isnan(k.avg5)) {
            EXPECT_FALSE(avg);
            continue;
        }
        ASSERT_TRUE(avg);
        EXPECT_DOUBLE_EQ(*avg, k.avg5);
    }
    EXPECT_EQ(GameSolveRecords::FormatCs(INFINITY), "DNF");
    EXPECT_EQ(GameSolveRecords::FormatCs(1033.3333), "0:10.33");

    GameSolveRecord r;
    // Add returns whether the solve set a best. A DNF sets none for moves either, so its 10 moves
    // leave bestMoves at -1.
    EXPECT_FALSE(r.Add(D, 10)) << "a DNF is no best";
    EXPECT_EQ(r.bestCs, -1);
    EXPECT_EQ(r.bestMoves, -1);
    EXPECT_TRUE(r.Add(2000, 50));
    EXPECT_FALSE(r.Add(900, 20, true)) << "an assisted solve sets no best";
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.bestCs, 2000);
    EXPECT_EQ(r.bestMoves, 50);
    // The assisted solve raises count to 3 but stays out of times, which feeds the averages.
    EXPECT_EQ(r.times, (std::vector<int>{D, 2000}));
    const auto back = GameSolveRecord::FromJson(r.ToJson());
    EXPECT_EQ(back.times, r.times);
    EXPECT_EQ(back.bestCs, 2000);
}

TEST(SolveHistory, RemovingASolveTakesItOutOfTheRecord) {
    std::vector<GameSolveEntry> list;
    GameSolveRecord r;
    const int times[] = {3000, 2500, 2000, 2800, 2600};
    for (int i = 0; i < 5; ++i) {
        GameSolveEntry e{"2026-01-05 10:0" + std::to_string(i) + ":00", times[i], 30 + i, "R U", false};
        list.push_back(e);
        r.Add(e.centiseconds, e.moves);
    }
    ASSERT_EQ(r.bestCs, 2000);
    ASSERT_TRUE(r.Average(5));
    // Copied before the erase, because a reference to list[2] would then name the solve that moved
    // into its place.
    const GameSolveEntry best = list[2];
    list.erase(list.begin() + 2);
    // WithoutSolve takes the list with the solve already removed. The best falls back to 2500, the
    // lowest time left, and four times are too few for an average of five.
    const GameSolveRecord after = GameSolveHistory::WithoutSolve(r, list, best);
    EXPECT_EQ(after.count, 4);
    EXPECT_EQ(after.bestCs, 2500);
    EXPECT_EQ(after.times, (std::vector<int>{3000, 2500, 2800, 2600}));
    EXPECT_FALSE(after.Average(5));
    const GameSolveEntry fewest = list[0];
    list.erase(list.begin());
    // The removed solve had the fewest moves, 30; those left have 31, 33 and 34.
    EXPECT_EQ(GameSolveHistory::WithoutSolve(after, list, fewest).bestMoves, 31);

    // The running averages the chart draws: none until there are enough times.
    std::vector<GameSolveEntry> five;
    for (int t : times) five.push_back({"d", t, 1, "", false});
    five.push_back({"d", 100, 1, "", true});  // assisted: not in the average
    const auto avg = GameSolveHistory::RunningAverage(five, 5);
    // One value for each solve, so the chart's points line up with the history.
    ASSERT_EQ(avg.size(), 6u);
    EXPECT_TRUE(std::isnan(avg[3]));
    EXPECT_DOUBLE_EQ(avg[4], (2500 + 2800 + 2600) / 3.0);
    // The assisted solve repeats the average before it. Had its 100 counted, the last five would
    // give (2500 + 2000 + 2600) / 3.
    EXPECT_DOUBLE_EQ(avg[5], avg[4]);
}

TEST(SolveHistory, StoredFormAndCsv) {
    const std::vector<GameSolveEntry> list = {
        {"2026-01-05 10:00:00", 1234, 41, "R U R' F2", false},
        {"2026-01-05 10:05:00", GameSolveRecord::kDnf, 60, "L, \"B\"", false},
        {"2026-01-05 10:09:00", GameSolveRecord::kUntimed, 22, "=cmd", true},
    };
    EXPECT_EQ(GameSolveHistory::FromJson(GameSolveHistory::ToJson(list)), list);
    // Bad entries are skipped one by one.
    const auto mixed = GameSolveHistory::FromJson(
        R"([{"date":"d","cs":5,"moves":1,"scramble":"R"},{"date":1},7,{"date":"d","cs":-9,"moves":1,"scramble":""}])");
    // Only the first entry is kept: the others have a number as date, are no object, or hold a
    // negative time that is no known marker.
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_EQ(mixed[0].centiseconds, 5);
    EXPECT_TRUE(GameSolveHistory::FromJson("{oops").empty());

    // A DNF leaves the centiseconds empty, an untimed solve the time as well. Commas and quotes
    // force a quoted field with its quotes doubled, and a leading equals sign gets an apostrophe
    // so that a spreadsheet takes it as text, not as a formula.
    EXPECT_EQ(GameSolveHistory::ToCsv("3", list),
              "date,size,time,centiseconds,moves,scramble,assisted\r\n"
              "2026-01-05 10:00:00,3,0:12.34,1234,41,R U R' F2,no\r\n"
              "2026-01-05 10:05:00,3,DNF,,60,\"L, \"\"B\"\"\",no\r\n"
              "2026-01-05 10:09:00,3,,,22,'=cmd,yes\r\n");
}

}  // namespace
