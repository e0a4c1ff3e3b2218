#pragma once
// The small component on every cubie: its lattice indices, the strange-cube deformation of its
// faces, and putting it back to its solved place.
#include "platform/scene/Scene.h"

class GameCubeHandler : public eng::Component {
public:
    // Lattice indices, each 0..N-1. They map crosswise: local x = a + Z, y = a + X, z = a + Y.
    int X = 0;
    int Y = 0;
    int Z = 0;

    void SetIndex(int pX, int pY, int pZ, bool pStrange);
    // Paints all six faces with the first skin's first texture, through private material copies.
    void SetSkin();
    // Back to zero rotation at the lattice place of X, Y, Z for the current cube size.
    void Reset();
    void Reset(int row);

    // The solved local position of a cubie of a cube of `row` for these indices.
    static eng::Vec3 LatticePosition(int row, int x, int y, int z);

    ENG_COMPONENT(GameCubeHandler, X, Y, Z)

private:
    void DeformStrange();
};
