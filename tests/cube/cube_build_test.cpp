// Building the cube: counts, names, lattice places, faces, skins and the strange cube.
#include <algorithm>
#include <set>
#include <tuple>

#include "cube/GameCubeHandler.h"
#include "support/PlayWorld.h"

using eng::Vec3;
using testsupport::CubeWorld;

namespace {

// One cube size and what its build must give. In all three cases cubeScale is 4 / row (4 / 3 =
// 1.3333334, 4 / 10 = 0.4), so every size spans the same four units before scaleParent shrinks it.
struct SizeCase {
    int row;
    size_t count;
    const char* first;
    const char* second;
    float cubeScale;
};

class CubeBuild : public CubeWorld, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CubeBuild, CountsNamesAndLatticePlaces) {
    const SizeCase& c = GetParam();
    Build(c.row);
    ASSERT_EQ(gm->allCubes.size(), c.count);
    ASSERT_EQ(gm->CubeHandlerList.size(), c.count);
    EXPECT_EQ(gm->allCubes[0]->name, c.first);
    EXPECT_EQ(gm->allCubes[1]->name, c.second);
    EXPECT_FLOAT_EQ(gm->cubesParent->localScale.x, c.cubeScale);
    EXPECT_FLOAT_EQ(gm->scaleParent->localScale.x, 0.75f);

    // Only the old cubies' destruction is deferred: after a frame the parent holds exactly the cube.
    int children = 0;
    // groupParent can sit among the cubies under cubesParent but is not one, so it is left out of
    // the count.
    for (auto& ch : gm->cubesParent->children())
        if (ch.get() != gm->groupParent) ++children;
    EXPECT_EQ(children, static_cast<int>(c.count));

    // The lowest lattice coordinate, which centres the cube on its parent: -0.5 for row 2, -1 for
    // row 3, -4.5 for row 10.
    const float a = -c.row * 0.5f + 0.5f;
    // Places already met. With the count and the shell check below, no repeat means that every
    // shell place is filled exactly once.
    std::set<std::tuple<int, int, int>> seen;
    for (size_t i = 0; i < c.count; ++i) {
        const GameCubeHandler* h = gm->CubeHandlerList[i];
        const eng::Node* n = gm->allCubes[i];
        // allCubes and CubeHandlerList run in parallel: entry i of both is the same cubie, which
        // the other tests rely on when they index them.
        ASSERT_EQ(h->node(), n);
        EXPECT_EQ(n->tag, "Player");
        EXPECT_EQ(n->layer, 0);
        // Crosswise mapping: x from Z, y from X, z from Y.
        EXPECT_EQ(n->localPosition, Vec3(a + h->Z, a + h->X, a + h->Y)) << n->name;
        const bool onShell = h->X == 0 || h->Y == 0 || h->Z == 0 || h->X == c.row - 1 || h->Y == c.row - 1 ||
                             h->Z == c.row - 1;
        EXPECT_TRUE(onShell) << n->name;
        EXPECT_TRUE(seen.insert({h->X, h->Y, h->Z}).second) << "twice: " << n->name;
        auto* col = n->GetComponent<eng::BoxCollider>();
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(col->size, Vec3(1.f));
        // Faces are read as children 0 to 5, so six is the minimum; further children are allowed.
        EXPECT_EQ(n->childCount() >= 6, true);
    }
    EXPECT_TRUE(gm->canRotateCubes());
    EXPECT_TRUE(gm->history().turns().empty());
    // The index reads 0 although no turn was made, so code that walks the history up to it must
    // also check the list's length.
    EXPECT_EQ(gm->userOpeIndex(), 0);
}

// Row 2 has no hidden inside, row 3 has a single hidden place (27 - 1 = 26) and row 10 hides 8 x 8
// x 8 (1000 - 512 = 488).
INSTANTIATE_TEST_SUITE_P(
    Sizes, CubeBuild,
    ::testing::Values(SizeCase{2, 8, "CubePrefab_0[-0.5_-0.5_-0.5]", "CubePrefab_1[0.5_-0.5_-0.5]", 2.f},
                      SizeCase{3, 26, "CubePrefab_0[-1_-1_-1]", "CubePrefab_1[0_-1_-1]", 1.3333334f},
                      SizeCase{10, 488, "CubePrefab_0[-4.5_-4.5_-4.5]", "CubePrefab_1[-3.5_-4.5_-4.5]",
                               0.4f}),
    [](const auto& info) { return "N" + std::to_string(info.param.row); });

TEST_F(CubeWorld, ShellCountsForEverySize) {
    for (int n = 2; n <= 10; ++n) {
        // The full cube less its inner cube: for n = 4, 64 - 8 = 56.
        Build(n);
        EXPECT_EQ(gm->allCubes.size(), static_cast<size_t>(n * n * n - (n - 2) * (n - 2) * (n - 2))) << n;
    }
}

// Only outward stickers are drawn, and after any number of turns they are still the outward ones.
TEST_F(CubeWorld, OnlyOutwardStickersAreDrawnBeforeAndAfterAScramble) {
    auto stickers = [&](bool checkShell) {
        int shown = 0;
        const float half = gm->curRow * 0.5f;
        // Measuring in the parent's space takes out the view's rotation and the zoom, so distances
        // come in cubie widths.
        const eng::Mat4 toCube = gm->cubesParent->worldToLocalMatrix();
        for (eng::Node* cube : gm->allCubes)
            for (int k = 0; k < 6; ++k) {
                auto* r = cube->GetChild(k)->GetComponent<eng::MeshRenderer>();
                if (!r || !r->isActiveAndEnabled()) continue;
                ++shown;
                if (!checkShell) continue;
                // Column 3 of the matrix is its translation, here the centre of the sticker.
                const Vec3 p = Vec3(toCube * cube->GetChild(k)->worldMatrix()[3]);
                // The largest coordinate tells which plane the sticker lies on. On a 3 cube that
                // is about 1.503, while an inward face would give 0.5 or less.
                const float out = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
                EXPECT_NEAR(out, half + 0.003f, 0.01f) << cube->name << " face " << k;
            }
        return shown;
    };
    for (int n : {2, 3, 10}) {
        Build(n);
        EXPECT_EQ(stickers(true), 6 * n * n) << n;
        gm->TryStartRandomCubes();
        // Stickers can be checked only at rest, since in the middle of a turn they are off the
        // outer planes.
        WaitIdle(20000);
        EXPECT_EQ(stickers(true), 6 * n * n) << n << " scrambled";
    }
    Build(3, true);
    // Only the count is checked here: the strange cube's columns reach from -1 to 2 along x, so
    // its stickers are not all at the plain cube's distance.
    EXPECT_EQ(stickers(false), 54) << "strange cube";
}

TEST_F(CubeWorld, ResetPutsACubieBackFromAnywhere) {
    Build(4);
    GameCubeHandler* h = gm->CubeHandlerList[17];
    eng::Node* n = h->node();
    const Vec3 home = n->localPosition;
    n->localPosition = Vec3(7.f, -3.f, 0.25f);
    n->SetLocalEulerAngles(Vec3(90.f, 180.f, 33.f));
    h->Reset();
    EXPECT_EQ(n->localPosition, home);
    // Only the vector part is compared, because q and -q are the same rotation and both have it at
    // zero for no rotation.
    EXPECT_NEAR(glm::length(glm::vec4(n->localRotation.x, n->localRotation.y, n->localRotation.z, 0.f)), 0.f,
                1e-6f);
}

// Face children 0, 1 and 4, 5 are the y/z pairs; 2 and 3 the -x and +x faces; each at 0.5 out.
TEST_F(CubeWorld, FaceOrderOfTheTemplate) {
    eng::Node* cube = gm->allCubes[0];
    auto outward = [&](int k) {
        eng::Node* f = cube->GetChild(k);
        // The quad's outward normal is its local -z.
        return glm::normalize(glm::mat3_cast(f->localRotation) * Vec3(0, 0, -1));
    };
    auto near = [](Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(outward(2), Vec3(-1, 0, 0)));
    EXPECT_TRUE(near(outward(3), Vec3(1, 0, 0)));
    // Rounded to whole numbers so that float error cannot make one direction count twice. Four
    // different entries, all perpendicular to x, are exactly +y, -y, +z and -z.
    std::set<std::tuple<int, int, int>> normals;
    for (int k : {0, 1, 4, 5}) {
        const Vec3 o = outward(k);
        EXPECT_NEAR(std::fabs(o.x), 0.f, 1e-4f) << k;
        normals.insert({(int)std::round(o.x), (int)std::round(o.y), (int)std::round(o.z)});
        const Vec3 p = cube->GetChild(k)->localPosition;
        EXPECT_NEAR(glm::dot(p, o), 0.5f, 0.01f) << k;
    }
    EXPECT_EQ(normals.size(), 4u);
    // Faces 0 and 1 run their own y along the cubie's x; faces 4 and 5 their own x.
    for (int k : {0, 1}) {
        // This decides which axis of a quad must be scaled to widen it along x: y for faces 0 and
        // 1, x for 4 and 5.
        const Vec3 y = glm::mat3_cast(cube->GetChild(k)->localRotation) * Vec3(0, 1, 0);
        EXPECT_NEAR(std::fabs(y.x), 1.f, 1e-4f) << k;
    }
    for (int k : {4, 5}) {
        const Vec3 x = glm::mat3_cast(cube->GetChild(k)->localRotation) * Vec3(1, 0, 0);
        EXPECT_NEAR(std::fabs(x.x), 1.f, 1e-4f) << k;
    }
}

// Each link is checked first, so a face without a renderer, material or texture fails the caller's
// comparison instead of crashing.
std::string TextureOf(eng::Node* cube, int face) {
    auto* r = cube->GetChild(face)->GetComponent<eng::MeshRenderer>();
    if (!r || !r->sharedMaterial() || !r->sharedMaterial()->mainTexture) return "";
    return r->sharedMaterial()->mainTexture->name;
}

// With stored false the key stays absent and value is not used.
struct SkinCase {
    bool stored;
    int value;
    int expected;
};

class CubeSkins : public CubeWorld, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(CubeSkins, StoredIndexIsClampedNotRewritten) {
    const SkinCase& c = GetParam();
    if (c.stored) prefs().SetInt("curSkinSaveKey", c.value);
    EXPECT_EQ(gm->curSkinIndex(), c.expected);
    gm->ChangeSkins();
    for (int k = 0; k < 6; ++k) {
        ASSERT_TRUE(gm->matGroup[k]);
        // The width of three is a minimum: index 7 gives skin_007_001 for the first face, while
        // 9999999 is written in full.
        EXPECT_EQ(gm->matGroup[k]->name, fmt::format("skin_{:03}_{:03}", c.expected, k + 1));
        for (eng::Node* cube : {gm->allCubes.front(), gm->allCubes.back()}) {
            auto* r = cube->GetChild(k)->GetComponent<eng::MeshRenderer>();
            EXPECT_EQ(r->sharedMaterial(), gm->matGroup[k]);  // shared by every cubie
        }
    }
    if (c.stored) {
        // The store itself reads the key within its range (stored values are never trusted raw).
        EXPECT_EQ(prefs().GetInt("curSkinSaveKey", 1), c.expected);
    }
}

// A missing key, 0 and -4 all read as 1, 7 is kept, and 10000000 comes down to the upper limit
// 9999999.
INSTANTIATE_TEST_SUITE_P(Index, CubeSkins,
                         ::testing::Values(SkinCase{false, 0, 1}, SkinCase{true, 0, 1}, SkinCase{true, -4, 1},
                                           SkinCase{true, 7, 7}, SkinCase{true, 10000000, 9999999}));

TEST_F(CubeWorld, SkinTexturesAreLoaded) {
    gm->SetCurSkinIndex(2);
    gm->ChangeSkins();
    for (int k = 0; k < 6; ++k) {
        ASSERT_TRUE(gm->matGroup[k]->mainTexture) << "missing Skins/skin_002_00" << k + 1;
        EXPECT_GT(gm->matGroup[k]->mainTexture->width, 0);
    }
}

// Extent along x, in cubesParent units, of a cubie's face quad k.
std::pair<float, float> FaceExtentX(eng::Node* cube, int k) {
    // The limits start inverted so that the first vertex sets both.
    float lo = 1e9f, hi = -1e9f;
    eng::Node* f = cube->GetChild(k);
    auto* r = f->GetComponent<eng::MeshRenderer>();
    if (!r || !r->mesh) return {0.f, 0.f};
    // Two local matrices lead from the quad through the cubie to cubesParent, so the rig's
    // rotation and scale play no part.
    const eng::Mat4 m = cube->localMatrix() * f->localMatrix();
    for (const auto& v : r->mesh->vertices) {
        const float x = (m * eng::Vec4(v.position, 1.f)).x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    return {lo, hi};
}

TEST_F(CubeWorld, StrangeCubeColumns) {
    Build(3);
    // The quads are a little smaller than the cubie (a rim of the body shows): measure that first.
    const auto unit = FaceExtentX(gm->allCubes[0], 0);
    const float quad = unit.second - unit.first;
    ASSERT_GT(quad, 0.5f);
    // Six entries per cubie in allCubes order, read back below as i * 6 + k; this needs both
    // builds to list the cubies in the same order.
    std::vector<Vec3> normalFaces;
    for (eng::Node* n : gm->allCubes)
        for (int k = 0; k < 6; ++k) normalFaces.push_back(n->GetChild(k)->localPosition);

    Build(3, true);
    ASSERT_EQ(gm->allCubes.size(), 26u);
    EXPECT_TRUE(gm->isStrangeCube());
    const float centre[3] = {-0.75f, 0.f, 1.25f};  // columns -1..-0.5, -0.5..0.5, 0.5..2
    const float width[3] = {0.5f, 1.f, 1.5f};
    for (size_t i = 0; i < gm->allCubes.size(); ++i) {
        eng::Node* n = gm->allCubes[i];
        // Z picks the column because the lattice takes x from Z.
        const int z = gm->CubeHandlerList[i]->Z;
        for (int k : {0, 1, 4, 5}) {
            auto [l, h] = FaceExtentX(n, k);
            EXPECT_NEAR((l + h) * 0.5f, centre[z], 1e-4f) << n->name << " face " << k;
            // Dividing by the plain quad's width cancels the rim, leaving the column's own width:
            // 0.5, 1 or 1.5.
            EXPECT_NEAR((h - l) / quad, width[z], 1e-4f) << n->name << " face " << k;
        }
        // Faces 2 and 3 close the cubie along x, so they must move out with the stretched column:
        // the ends lie at -1 and 2 instead of -1.5 and 1.5.
        const float minusX = n->localPosition.x + n->GetChild(2)->localPosition.x;
        const float plusX = n->localPosition.x + n->GetChild(3)->localPosition.x;
        if (z == 0) {
            EXPECT_NEAR(minusX, -1.f, 0.01f) << n->name;
        }
        if (z == 2) {
            EXPECT_NEAR(plusX, 2.f, 0.01f) << n->name;
        }
        if (z == 1) {  // the middle column is a normal cubie
            for (int k = 0; k < 6; ++k) EXPECT_EQ(n->GetChild(k)->localPosition, normalFaces[i * 6 + k]);
        }
        // Colliders stay unit boxes at the lattice centres.
        EXPECT_EQ(n->GetComponent<eng::BoxCollider>()->size, Vec3(1.f));
        EXPECT_EQ(n->localPosition.x, -1.f + static_cast<float>(z));
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(TextureOf(n, k), "Skins/skin_001_001") << n->name << " face " << k;
    }

    // A new skin goes onto the deformed faces; a reset keeps the deformation.
    gm->SetCurSkinIndex(3);
    gm->ChangeSkins();
    // The reset comes after the skin change, so the checks below show that it keeps both the new
    // textures and the shape.
    gm->ResetCubes();
    eng::Node* left = gm->allCubes[0];
    for (int k = 0; k < 6; ++k) EXPECT_EQ(TextureOf(left, k), fmt::format("Skins/skin_003_{:03}", k + 1));
    // Cubie 0 is in the narrow column and face 4 runs along x, so its width must still be half of
    // a plain quad.
    auto [l, h] = FaceExtentX(left, 4);
    EXPECT_NEAR((h - l) / quad, 0.5f, 1e-4f);
}

}  // namespace
