#pragma once
// What a cube of posed cubies shows: the face slot on every sticker place and the facelet text
// (6·N² letters in U R F D L B order), read from float places and rotations. The game reads its
// model (CubeState::Facelets); this reading of the scene's nodes checks that the two agree.
//
// The cube's own axes: up is +y, right is +x and front is −z (the side the camera looks at from
// straight ahead). Face child k of a cubie shows face slot k; its outward normal in the cubie's own
// axes is kSlotNormals[k].
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace cubegeo {

struct CubiePose {
    eng::Vec3 position;  // in cubie units inside the cube parent
    eng::Quat rotation;  // a whole number of quarter turns
    int column = 1;      // the cubie's home column along x (its Z index): the strange cube's widths
};

// Outward normals of face children 0..5 in the cubie's own axes (the cubie template's order).
inline const std::array<eng::Vec3, 6> kSlotNormals = {
    eng::Vec3(0, 0, -1), eng::Vec3(0, 0, 1), eng::Vec3(-1, 0, 0),
    eng::Vec3(1, 0, 0),  eng::Vec3(0, 1, 0), eng::Vec3(0, -1, 0),
};

// The six sides in facelet order U R F D L B and their outward normals in the cube's axes.
inline constexpr char kSideLetters[6] = {'U', 'R', 'F', 'D', 'L', 'B'};
inline const std::array<eng::Vec3, 6> kSideNormals = {
    eng::Vec3(0, 1, 0),  eng::Vec3(1, 0, 0),  eng::Vec3(0, 0, -1),
    eng::Vec3(0, -1, 0), eng::Vec3(-1, 0, 0), eng::Vec3(0, 0, 1),
};

// The side (index into kSideLetters) a unit lattice direction points to; -1 for anything else.
int SideOf(const eng::Vec3& normal);

// The face slot (0..5) on each sticker place, side after side in U R F D L B order, each side row by
// row as seen from outside: U with B on top, D with F on top, the four around with U on top.
// -1 where no sticker shows (a cubie missing from the list).
std::vector<int> FaceSlots(std::span<const CubiePose> cubies, int n);

// The facelet text: each place's letter is the side whose slot it shows when the cube is solved.
std::string Facelets(std::span<const CubiePose> cubies, int n);

}  // namespace cubegeo
