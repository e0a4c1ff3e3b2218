#pragma once
// Whole-cube orientations as colour maps, for solving a cube relative to where it stands.
#include <array>
#include <string>
#include <vector>

namespace solver {

// map[colour] = the side that colour belongs on: one of the 24 turns of the whole cube.
using ColourMap = std::array<int, 6>;
const std::vector<ColourMap>& Orientations();
bool IsOrientation(const ColourMap& m);
// Every letter replaced by the side its colour belongs on.
void Relabel(std::string& facelets, const ColourMap& m);
// The place of a 3x3x3 sticker (0..53) on an N cube (corners, middle edges and the middle centres).
int PlaceOnN(int place3, int n);

}  // namespace solver
