// A long session: many random quarter turns through the real turn code must keep every cubie exactly
// on the lattice, every layer collectable, and (with the model check on, as in every test) the scene
// showing the model after every turn.
#include "support/PlayWorld.h"

using eng::Node;
using testsupport::CubeWorld;

namespace {

TEST_F(CubeWorld, HundredThousandTurnsOnTheLargestCubeStayOnTheLattice) {
    Build(10);
    auto& sys = world().system();
    sys.Seed(77);
    constexpr int kTurns = 100000;
    for (int i = 0; i < kTurns; ++i) {
        const int direction = sys.RandomRange(0, 6);
        const auto ref = static_cast<size_t>(sys.RandomRange(0, static_cast<int>(gm->allCubes.size())));
        gm->turns().ScrambleTurn(
            cubegeo::ScrambleTurn(gm->model(), direction, ref, sys.RandomValue() > 0.5f ? 1 : -1));
        ASSERT_TRUE(gm->isTurning());
        gm->FinishRunningTurn();     // the tween's own completion, without 12 frames per turn
        if (i % 20000 == 0) Step();  // and now and then through real frames
    }
    Step();
    std::printf("after %d turns: position error %g, rotation error %g\n", kTurns, LatticeError(),
                RotationError());
    EXPECT_LT(LatticeError(), 0.01f);
    EXPECT_LT(RotationError(), 0.01f);
    // Every layer of every axis: 100 cubies outside, 36 inside.
    for (auto [axis, component] : {std::pair{0, 1}, std::pair{2, 0}, std::pair{4, 2}}) {
        for (int k = 0; k < 10; ++k) {
            Node* ref = nullptr;
            for (Node* n : gm->allCubes)
                if (std::fabs(gm->CubeLocalPosition(n)[component] - (-4.5f + k)) < 0.01f) ref = n;
            ASSERT_NE(ref, nullptr);
            const size_t want = (k == 0 || k == 9) ? 100 : 36;
            EXPECT_EQ(gm->CollectLayer(GameManager::wordAxis[axis], ref).size(), want)
                << "axis " << axis << " layer " << k;
        }
    }
}

}  // namespace
