// Solved detection and facelets on the real cube: notation played through the turn path, states
// the turns cannot reach put on the cube through its stored form.
#include "cube/PitchYawOrbit.h"
#include "support/PlayWorld.h"

namespace {

using testsupport::CubeWorld;

class CubeSolved : public CubeWorld {
protected:
    // The index of the cubie at a place, and an edit of the cube's stored form: one cubie's entry
    // (three layer digits and an orientation letter).
    size_t CubieAt(eng::Vec3 p) const {
        for (size_t i = 0; i < gm->allCubes.size(); ++i)
            if (glm::length(gm->CubeLocalPosition(gm->allCubes[i]) - p) < 0.01f) return i;
        ADD_FAILURE() << "no cubie at " << p.x << "," << p.y << "," << p.z;
        return 0;
    }
    static std::string& Entry(std::string& text, size_t cubie, std::string& out) {
        out = text.substr(text.find(':') + 1 + 4 * cubie, 4);
        return out;
    }
    static void SetEntry(std::string& text, size_t cubie, const std::string& entry) {
        text.replace(text.find(':') + 1 + 4 * cubie, 4, entry);
    }
    static char Orientation(int axis, int quarters) {
        return static_cast<char>('a' + cubegeo::orient::Turn(axis, quarters));
    }
    void Show(const std::string& text) {
        std::string why;
        const auto s = cubegeo::CubeState::Parse(text, &why);
        ASSERT_TRUE(s.has_value()) << why;
        ASSERT_TRUE(gm->ShowState(*s));
    }
    static std::string SolvedFacelets(int n) {
        std::string s;
        for (char f : {'U', 'R', 'F', 'D', 'L', 'B'}) s += std::string(static_cast<size_t>(n * n), f);
        return s;
    }
};

TEST_F(CubeSolved, ATableOfStates) {
    struct Case {
        int n;
        bool strange;
        const char* moves;
        bool solved;
    };
    const Case cases[] = {
        {3, false, "", true},
        {3, false, "x y2 z'", true},  // the whole cube turned
        {3, false, "R", false},
        {3, false, "R U R' U'", false},
        {2, false, "x' y", true},
        {2, false, "F", false},
        {4, false, "Rw 3L'", false},
        {4, false, "Rw Lw'", true},  // all four layers of an axis: a whole-cube turn
        {10, false, "3Rw y", false},
        {10, false, "x z'", true},
        {3, true, "", true},
        {3, true, "R", true},    // the wide column turned on itself: the shape stays whole
        {3, true, "M'", true},   // so does the middle slice
        {3, true, "U", false},   // the columns no longer line up
        {3, true, "U2", false},  // thin and thick columns swapped in the top layer
        {3, true, "x2 y", true},
    };
    for (const auto& c : cases) {
        Build(c.n, c.strange);
        Play(c.moves);
        EXPECT_EQ(gm->IsSolved(), c.solved) << c.n << (c.strange ? " strange " : " ") << c.moves;
    }
}

TEST_F(CubeSolved, CentresThatLookTheSameMayBeTurnedOrSwapped) {
    // Odd: the up centre turned a quarter on its own place.
    Build(3);
    std::string text = gm->model().Serialize(), e;
    const size_t centre = CubieAt({0, 1, 0});
    SetEntry(text, centre, Entry(text, centre, e).substr(0, 3) + Orientation(1, 1));
    Show(text);
    EXPECT_TRUE(gm->IsSolved());
    EXPECT_EQ(gm->allCubes[centre]->localRotation, cubegeo::orient::Quaternion(cubegeo::orient::Turn(1, 1)));
    // A corner twisted in place (its three stickers carried round) shows other colours: not solved.
    const size_t corner = CubieAt({1, 1, -1});
    int twist = 0;
    for (int r = 1; r < 24 && !twist; ++r) {
        const auto& m = cubegeo::orient::Of(r);
        // +x to +y: the rotation's first column is +y; +y to -z: its second column is -z.
        if (m[1][0] == 1 && m[2][1] == -1) twist = r;
    }
    SetEntry(text, corner, Entry(text, corner, e).substr(0, 3) + static_cast<char>('a' + twist));
    Show(text);
    EXPECT_FALSE(gm->IsSolved());

    // Even: two centres of the up side swapped and turned.
    Build(4);
    text = gm->model().Serialize();
    const size_t a = CubieAt({-0.5f, 1.5f, -0.5f});
    const size_t b = CubieAt({0.5f, 1.5f, 0.5f});
    std::string ea, eb;
    Entry(text, a, ea);
    Entry(text, b, eb);
    SetEntry(text, a, eb.substr(0, 3) + Orientation(1, 2));
    SetEntry(text, b, ea.substr(0, 3) + Orientation(1, 3));
    Show(text);
    EXPECT_TRUE(gm->IsSolved());
    // An up centre swapped with a front centre is out of place.
    const size_t front = CubieAt({0.5f, 0.5f, -1.5f});
    std::string ef;
    Entry(text, front, ef);
    SetEntry(text, front, ea.substr(0, 3) + Orientation(0, 1));  // on b's place, its sticker up
    SetEntry(text, b, ef.substr(0, 3) + Orientation(0, 3));      // and b at the front, facing front
    Show(text);
    EXPECT_FALSE(gm->IsSolved());
}

TEST_F(CubeSolved, KnownSequencesGiveKnownFacelets) {
    Build(3);
    EXPECT_EQ(gm->FaceletText(), SolvedFacelets(3));
    // One clockwise R: the front's right column goes up, the up's right column to the back.
    Play("R");
    EXPECT_EQ(gm->FaceletText(), "UUFUUFUUFRRRRRRRRRFFDFFDFFDDDBDDBDDBLLLLLLLLLUBBUBBUBB");
    Play("R'");
    // Six times the four-move trigger is the identity.
    for (int i = 0; i < 6; ++i) Play("R U R' U'");
    EXPECT_EQ(gm->FaceletText(), SolvedFacelets(3));
    // The superflip: every edge flipped in place, corners and centres home.
    Play("U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2");
    EXPECT_EQ(gm->FaceletText(), "UBULURUFURURFRBRDRFUFLFRFDFDFDLDRDBDLULBLFLDLBUBRBLBDB");
    // 6·N² letters on a big cube, and a slice turn changes four sides.
    Build(5);
    Play("3R");
    const std::string f = gm->FaceletText();
    ASSERT_EQ(f.size(), 150u);
    EXPECT_EQ(f.substr(0, 25), "UUFUUUUFUUUUFUUUUFUUUUFUU");  // the up side's middle column shows front
}

TEST_F(CubeSolved, TheScrambleInNotationIsUndoneByItsInverse) {
    for (int n : {3, 4}) {
        Build(n);
        ASSERT_TRUE(gm->TryStartRandomCubes());
        WaitIdle();
        const auto scramble = cubegeo::ParseNotation(gm->lastScramble, n);
        ASSERT_TRUE(scramble.ok()) << gm->lastScramble << ": " << scramble.error;
        EXPECT_EQ(scramble.moves.size(), static_cast<size_t>(5 * n));
        EXPECT_FALSE(gm->IsSolved());
        Play(cubegeo::ToString(cubegeo::Inverse(scramble.moves), n));
        EXPECT_EQ(gm->FaceletText(), SolvedFacelets(n)) << gm->lastScramble;
    }
}

TEST_F(CubeSolved, NotationIsRefusedDuringAScrambleAndWithAPopup) {
    Build(3);
    std::string why;
    EXPECT_FALSE(gm->PlayNotation("R Q", &why));
    EXPECT_EQ(why, "column 3: unknown move 'Q'");
    ASSERT_TRUE(gm->TryStartRandomCubes());
    Step();
    EXPECT_FALSE(gm->PlayNotation("R", &why));
    EXPECT_EQ(why, "a scramble is running");
    WaitIdle();
    gm->hasPopup = [] { return true; };
    EXPECT_FALSE(gm->PlayNotation("R", &why));
    gm->hasPopup = nullptr;
    const int before = gm->turns().turnCount;
    Play("R U");
    EXPECT_EQ(gm->turns().turnCount, before + 2);
    EXPECT_EQ(gm->history().turns().size(), 2u);
}

}  // namespace

namespace {

// Keyboard notation reads the faces off the view: the face nearest the viewer is F, the one above U.
class CubeKeys : public CubeSolved {
protected:
    void Look(float yaw, float pitch) {
        gm->PitchYaw->targetYaw = yaw;
        gm->PitchYaw->targetPitch = pitch;
        gm->PitchYaw->SnapToTarget();
    }
    void Press(const std::vector<eng::Key>& keys) {
        auto& in = world().input();
        for (eng::Key k : keys) in.PushKey(k, true);
        Step();
        for (eng::Key k : keys) in.PushKey(k, false);
        Step();
        int n = 0;
        while ((gm->hasQueuedMoves() || gm->isTurning()) && n++ < 200) Step();
    }
    // The facelets after a sequence in the cube's own axes, from solved.
    std::string After(int n, const std::string& moves) {
        Build(n);
        Play(moves);
        const std::string f = gm->FaceletText();
        Build(n);
        return f;
    }
};

TEST_F(CubeKeys, LettersTurnTheFacesOfTheView) {
    using K = eng::Key;
    struct Case {
        int n;
        float yaw, pitch;
        std::vector<std::vector<K>> presses;  // owned: a list of initializer lists would dangle
        const char* same;                     // the same turns in the cube's own axes
    };
    const Case cases[] = {
        {3, 0, 0, {{K::R}}, "R"},
        {3, 0, 0, {{K::Shift, K::U}}, "U'"},
        {3, 90, 0, {{K::F}}, "L"},  // looking at the left side: it is the front now
        {3, 90, 0, {{K::R}}, "F"},
        {3, 0, 80, {{K::F}}, "U"},  // from above: the top is the front, the back is up
        {3, 0, 80, {{K::U}}, "B"},
        {3, 0, 0, {{K::M}, {K::X}}, "M x"},
        {3, 45, 30, {{K::F}}, "L"},  // the start view, corner-on: the left face is the front
        {3, 45, 30, {{K::R}}, "F"},
        {4, 0, 0, {{K::Num2}, {K::R}}, "2R"},
        {4, 0, 0, {{K::Alt, K::L}}, "Lw"},
        {4, 0, 0, {{K::Num3}, {K::Alt, K::Shift, K::D}}, "3Dw'"},
    };
    for (const auto& c : cases) {
        const std::string want = After(c.n, c.same);
        Look(c.yaw, c.pitch);
        for (const auto& p : c.presses) Press(p);
        EXPECT_EQ(gm->FaceletText(), want) << c.same << " at yaw " << c.yaw << " pitch " << c.pitch;
    }
    // The old shortcuts hold Ctrl: Ctrl+Z undoes the last turn, Ctrl+4 builds a 4x4x4.
    Build(3);
    Look(0, 0);
    Press({K::R});
    Press({K::Ctrl, K::Z});
    EXPECT_TRUE(gm->IsSolved());
    EXPECT_EQ(gm->userOpeIndex(), -1);
    Press({K::Ctrl, K::Num4});
    EXPECT_EQ(gm->curRow, 4);
    // With a popup open the letters do nothing.
    gm->hasPopup = [] { return true; };
    Press({K::R});
    gm->hasPopup = nullptr;
    EXPECT_TRUE(gm->IsSolved());
}

}  // namespace
