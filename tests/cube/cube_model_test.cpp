// The puzzle model on its own, without a world: turns against the scene's rotation maths, solved
// states (whole-cube rotations, twisted centres, the strange cube's shape), notation in and out,
// the stored form, the history and the scramble's draws.
#include <gtest/gtest.h>

#include <random>

#include "cube/CubeFacelets.h"
#include "cube/CubeGeometry.h"
#include "cube/CubeNotation.h"
#include "cube/CubeState.h"
#include "cube/TurnController.h"
#include "cube/TurnHistory.h"

namespace {

using cubegeo::CubeState;
using cubegeo::LayerTurn;

std::vector<LayerTurn> Turns(const std::string& text, int n) {
    const auto parsed = cubegeo::ParseNotation(text, n);
    EXPECT_TRUE(parsed.ok()) << text << ": " << parsed.error;
    return cubegeo::ToLayerTurns(parsed.moves, n);
}

CubeState After(const std::string& text, int n, bool strange = false) {
    CubeState s = CubeState::Solved(n, strange);
    s.Apply(Turns(text, n));
    return s;
}

LayerTurn RandomTurn(std::mt19937& rng, int n) {
    std::uniform_int_distribution<int> axis(0, 2), layer(0, n - 1), q(1, 3);
    int a = layer(rng), b = layer(rng);
    if (rng() % 3) b = a;  // mostly single layers, now and then a range
    return {axis(rng), std::min(a, b), std::max(a, b), q(rng)};
}

// The scene's way of turning a cubie: the pivot's angle-axis rotation applied to position and
// rotation in floats.
std::vector<cubegeo::CubiePose> Poses(const CubeState& s) {
    std::vector<cubegeo::CubiePose> out;
    for (size_t i = 0; i < s.cubies().size(); ++i) out.push_back({s.Position(i), s.Rotation(i), s.Column(i)});
    return out;
}

// Every side of a facelet text in one letter.
bool SidesUniform(const std::string& f, int n) {
    const size_t side = static_cast<size_t>(n * n);
    for (size_t s = 0; s < 6; ++s)
        for (size_t i = 0; i < side; ++i)
            if (f[s * side + i] != f[s * side]) return false;
    return true;
}

TEST(CubeModel, TurnsMoveCubiesAsTheScenesRotationDoes) {
    std::mt19937 rng(7);
    for (int n = 2; n <= 10; ++n) {
        CubeState s = CubeState::Solved(n);
        ASSERT_EQ(static_cast<int>(s.cubies().size()), cubegeo::ShellCount(n));
        std::vector<cubegeo::CubiePose> scene = Poses(s);
        for (int i = 0; i < 60; ++i) {
            const LayerTurn t = RandomTurn(rng, n);
            const eng::Quat r = eng::AngleAxis(90.f * static_cast<float>(t.quarters), t.AxisVector());
            for (size_t c = 0; c < scene.size(); ++c) {
                const int l = s.LayerOf(c, t.axis);
                if (l < t.first || l > t.last) continue;
                scene[c].position = r * scene[c].position;
                scene[c].rotation = cubegeo::SnapQuarterTurns(r * scene[c].rotation);
            }
            s.Apply(t);
            for (size_t c = 0; c < scene.size(); ++c) {
                ASSERT_LT(glm::length(scene[c].position - s.Position(c)), 1e-3f)
                    << "n " << n << " turn " << i;
                ASSERT_GT(std::fabs(glm::dot(scene[c].rotation, s.Rotation(c))), 0.9999f) << "n " << n;
            }
        }
        // The sticker maths agree with the scene's float reading, letter for letter.
        EXPECT_EQ(s.Facelets(), cubegeo::Facelets(Poses(s), n)) << n;
        EXPECT_EQ(s.ColoursSolved(), SidesUniform(cubegeo::Facelets(Poses(s), n), n)) << n;
    }
}

TEST(CubeModel, SolvedHoweverTheWholeCubeIsTurnedAndTheCentresTwisted) {
    struct Case {
        int n;
        const char* moves;
        bool solved;
    };
    const Case cases[] = {
        {3, "", true},
        {3, "x y2 z'", true},
        {4, "x y", true},
        {3, "R", false},
        {3, "R U R' U' R U R' U' R U R' U' R U R' U' R U R' U' R U R' U'", true},  // order six
        {5, "M E S", false},
        {2, "R L'", true},  // both layers of a 2 cube: the whole cube turned
        {10, "Rw 3Rw' 5U", false},
    };
    for (const auto& c : cases) {
        const CubeState s = After(c.moves, c.n);
        EXPECT_EQ(s.IsSolved(), c.solved) << c.n << " " << c.moves;
        EXPECT_EQ(SidesUniform(s.Facelets(), c.n), c.solved) << c.n << " " << c.moves;
    }
    // A centre turned on its own place is no fault: every side still one colour. The stored form
    // lets us write such a state (the U centre of a 3 cube turned a quarter about y).
    const CubeState solved = CubeState::Solved(3);
    std::string text = solved.Serialize();
    size_t up = 0;
    for (size_t i = 0; i < solved.cubies().size(); ++i)
        if (solved.cubies()[i].home == std::array<int8_t, 3>{0, 2, 0}) up = i;
    text[2 + 4 * up + 3] = static_cast<char>('a' + cubegeo::orient::Turn(1, 1));
    const auto twisted = CubeState::Parse(text);
    ASSERT_TRUE(twisted.has_value());
    EXPECT_NE(*twisted, solved);
    EXPECT_TRUE(twisted->IsSolved());
    EXPECT_EQ(twisted->Facelets(), solved.Facelets());
}

TEST(CubeModel, StrangeCubeIsSolvedWhenItsShapeIsWhole) {
    EXPECT_TRUE(CubeState::Solved(3, true).ShapeWhole());
    EXPECT_TRUE(After("x y z2", 3, true).IsSolved());
    // Turns about x keep every column's width: the shape stays whole, the colours do not.
    const CubeState half = After("R2 L", 3, true);
    EXPECT_TRUE(half.ShapeWhole());
    EXPECT_FALSE(half.ColoursSolved());
    EXPECT_FALSE(After("U", 3, true).ShapeWhole());
    EXPECT_FALSE(After("U", 3, false).IsSolved());
    EXPECT_TRUE(After("U", 3, false).ShapeWhole());  // a plain cube has no shape to lose
    EXPECT_TRUE(After("U U'", 3, true).ShapeWhole());
}

TEST(CubeModel, SolvedFaceletsReadEachSideInOneLetter) {
    EXPECT_EQ(CubeState::Solved(2).Facelets(), "UUUURRRRFFFFDDDDLLLLBBBB");
    // After U the front row of F shows R's colour, as the dump has always read it.
    const std::string u = After("U", 3).Facelets();
    EXPECT_EQ(u.substr(18, 3), "RRR");
    EXPECT_EQ(u.substr(0, 9), "UUUUUUUUU");
}

TEST(CubeModel, NotationRoundTripsEveryLayerTurn) {
    for (int n = 2; n <= 6; ++n) {
        for (int axis = 0; axis < 3; ++axis) {
            for (int lo = 0; lo < n; ++lo) {
                for (int hi = lo; hi < n; ++hi) {
                    for (int q : {1, 2, 3}) {
                        const LayerTurn t{axis, lo, hi, q};
                        const std::string text = cubegeo::ToNotation(std::span(&t, 1), n);
                        const auto parsed = cubegeo::ParseNotation(text, n);
                        ASSERT_TRUE(parsed.ok()) << text << ": " << parsed.error;
                        // The same cube, whichever way the text splits it.
                        CubeState a = CubeState::Solved(n), b = CubeState::Solved(n);
                        a.Apply(t);
                        b.Apply(cubegeo::ToLayerTurns(parsed.moves, n));
                        EXPECT_EQ(a, b) << n << ": " << text;
                        if (lo == hi || lo == 0 || hi == n - 1) {
                            EXPECT_EQ(parsed.moves.size(), 1u) << text;
                        }
                    }
                }
            }
        }
    }
    // A sequence and its inverse give the solved cube back.
    const auto moves = cubegeo::ParseNotation("R U2 3Fw' M x Bw2 2D", 5).moves;
    CubeState s = CubeState::Solved(5);
    s.Apply(cubegeo::ToLayerTurns(moves, 5));
    EXPECT_FALSE(s.IsSolved());
    s.Apply(cubegeo::ToLayerTurns(cubegeo::Inverse(moves), 5));
    EXPECT_EQ(s, CubeState::Solved(5));
}

TEST(CubeModel, StoredFormRoundTripsAndRefusesImpossibleCubes) {
    std::mt19937 rng(3);
    for (int n : {2, 3, 4, 7, 10}) {
        CubeState s = CubeState::Solved(n);
        for (int i = 0; i < 40; ++i) s.Apply(RandomTurn(rng, n));
        std::string why;
        const auto back = CubeState::Parse(s.Serialize(), &why);
        ASSERT_TRUE(back.has_value()) << why;
        EXPECT_EQ(*back, s);
    }
    const CubeState strange = After("R U", 3, true);
    EXPECT_EQ(CubeState::Parse(strange.Serialize()), strange);

    const std::string good = CubeState::Solved(2).Serialize();  // "2:" and 8 cubies
    std::string twice = good;
    twice.replace(6, 4, good.substr(2, 4));  // cubie 1 on cubie 0's place
    std::string inward = good;
    inward[5] = static_cast<char>('a' + cubegeo::orient::Turn(0, 2));  // a corner upside down in place
    struct Case {
        std::string text;
        const char* error;
    };
    const Case bad[] = {
        {"", "no size"},
        {"11:", "is not 2 to 10"},
        {"2s:" + good.substr(2), "only the 3x3x3"},
        {good.substr(0, good.size() - 1), "characters for 8 cubies"},
        {"2:" + std::string(32, '0'), "is no orientation"},
        {twice, "taken twice"},
        {inward, "faces into the cube"},
        {"x:" + good.substr(2), "is no cube size"},
    };
    for (const auto& c : bad) {
        std::string why;
        EXPECT_FALSE(CubeState::Parse(c.text, &why).has_value()) << c.text;
        EXPECT_NE(why.find(c.error), std::string::npos) << c.text << ": " << why;
    }
}

TEST(CubeModel, HistoryUndoesRedoesAndDropsWhatWasUndone) {
    cubegeo::TurnHistory h;
    EXPECT_FALSE(h.Undo());
    EXPECT_EQ(h.index(), -1);  // a new cube: undo leaves the index at -1
    EXPECT_FALSE(h.Redo());
    const LayerTurn a{0, 2, 2, 1}, b{1, 0, 0, 3}, c{2, 1, 1, 1}, d{0, 0, 0, 1};
    h.Push(a);
    EXPECT_EQ(h.index(), 0);
    h.Push(b);
    h.Push(c);
    EXPECT_EQ(h.Undo(), c.Inverse());
    EXPECT_EQ(h.Undo(), b.Inverse());
    EXPECT_EQ(h.index(), 0);
    EXPECT_EQ(h.Redo(), b);
    h.Push(d);  // entry 2 (c) goes
    EXPECT_EQ(h.count(), 3);
    EXPECT_EQ(h.turns().back(), d);
    EXPECT_FALSE(h.Redo());
    // Undoing everything then turning starts the list afresh.
    while (h.Undo()) {
    }
    EXPECT_EQ(h.index(), -1);
    h.Push(c);
    EXPECT_EQ(h.count(), 1);
    EXPECT_EQ(h.index(), 0);
    // Undo and redo on the model give back the states they came from.
    CubeState s = CubeState::Solved(4);
    cubegeo::TurnHistory moves;
    for (const LayerTurn& t : Turns("R U 2F' Lw", 4)) {
        moves.Push(t);
        s.Apply(t);
    }
    const CubeState end = s;
    while (auto t = moves.Undo()) s.Apply(*t);
    EXPECT_EQ(s, CubeState::Solved(4));
    while (auto t = moves.Redo()) s.Apply(*t);
    EXPECT_EQ(s, end);
}

TEST(CubeModel, ScrambleDrawsMakeSingleLayerQuarterTurnsItsNotationReplays) {
    std::mt19937 rng(11);
    for (int n : {2, 3, 10}) {
        CubeState s = CubeState::Solved(n);
        std::vector<cubegeo::NotationMove> written;
        for (int i = 0; i < 5 * n; ++i) {
            const int dir = static_cast<int>(rng() % 6);
            const size_t cubie = rng() % s.cubies().size();
            const int sense = rng() % 2 ? 1 : -1;
            const LayerTurn t = cubegeo::ScrambleTurn(s, dir, cubie, sense);
            EXPECT_EQ(t.first, t.last);
            EXPECT_NE(t.quarters, 2);
            written.push_back(cubegeo::FromLayerTurn(t, n));
            s.Apply(t);
        }
        EXPECT_EQ(After(cubegeo::ToString(written, n), n), s) << cubegeo::ToString(written, n);
    }
}

TEST(TurnController, OneGateOneStateAndAQueueThatWaitsItsTurn) {
    cubegeo::TurnController c;
    std::vector<LayerTurn> animated;
    int done = 0, sounds = 0;
    bool popup = false;
    c.animate = [&](const LayerTurn& t, float) { animated.push_back(t); };
    c.newTurn = [&] { ++sounds; };
    c.blocked = [&] { return popup; };
    c.playerTurnDone = [&] { ++done; };
    c.NewCube(CubeState::Solved(3));
    const LayerTurn r{0, 2, 2, 1}, u{1, 2, 2, 1};

    ASSERT_TRUE(c.MayTurn());
    ASSERT_TRUE(c.Turn(r));
    EXPECT_EQ(c.playState(), cubegeo::PlayState::Turning);
    EXPECT_FALSE(c.MayTurn());
    EXPECT_FALSE(c.Turn(u)) << "a second turn over a running one";
    EXPECT_FALSE(c.Undo());
    EXPECT_EQ(c.state(), CubeState::Solved(3)) << "the state takes a turn when its animation ends";
    c.Complete();
    EXPECT_EQ(c.playState(), cubegeo::PlayState::Idle);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(sounds, 1);

    // A popup blocks new turns; a queued sequence waits it out and then plays turn by turn.
    popup = true;
    EXPECT_FALSE(c.MayTurn());
    c.Queue(Turns("U R'", 3));
    EXPECT_EQ(c.queued(), 2u);
    EXPECT_EQ(animated.size(), 1u);
    popup = false;
    c.PlayQueued();
    EXPECT_EQ(animated.back(), u);
    EXPECT_FALSE(c.MayTurn()) << "no new turn of the player while a sequence plays";
    c.Complete();
    c.PlayQueued();
    c.Complete();
    EXPECT_EQ(c.queued(), 0u);
    EXPECT_EQ(c.history().count(), 3);
    EXPECT_EQ(c.state(), After("R U R'", 3));
    EXPECT_EQ(sounds, 3);

    // Undo is silent; the scramble records nothing and starts the history afresh.
    ASSERT_TRUE(c.Undo());
    c.Complete();
    EXPECT_EQ(sounds, 3);
    EXPECT_EQ(c.state(), After("R U", 3));
    c.BeginScramble();
    EXPECT_FALSE(c.idle());
    c.ScrambleTurn(r);
    c.ScrambleTurn(u);  // the first ends on its angle before the second starts
    c.Complete();
    c.EndScramble();
    EXPECT_TRUE(c.idle());
    EXPECT_EQ(c.history().count(), 0);
    EXPECT_EQ(done, 4) << "scramble turns are no turns of the player";
    EXPECT_EQ(c.state(), After("R U R U", 3));

    // A celebration refuses turns until it ends; a new cube puts everything back.
    c.BeginCelebration();
    EXPECT_FALSE(c.Turn(r));
    c.EndCelebration();
    EXPECT_TRUE(c.Turn(r));
    c.NewCube(CubeState::Solved(4));
    EXPECT_TRUE(c.idle());
    EXPECT_FALSE(c.running().has_value());
    EXPECT_EQ(c.state().size(), 4);
}

}  // namespace
