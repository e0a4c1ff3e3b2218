#pragma once
// Cube notation, free of any scene: parsing a sequence such as "R U R' U'", "Rw2 3U' M" or "x y2",
// turning each move into layer turns of the lattice, writing turns back as notation, and inverting.
//
// Faces U D L R F B turn clockwise as seen from outside that face; ' turns counter-clockwise and 2
// half-way. On bigger cubes a number in front picks a single layer counted from that face ("3R"),
// w makes the turn wide ("Rw" two layers, "3Rw" three), and a lower-case face is the two-layer wide
// turn ("r" = "Rw"). M, E and S are the middle slice (odd sizes only), turning like L, D and F;
// x, y and z turn the whole cube like R, U and F.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cube/CubeState.h"
#include "platform/core/Math.h"

namespace cubegeo {

struct NotationMove {
    char face = 'R';  // U D L R F B, M E S, or x y z
    int first = 1;    // layers first..last counted from the face (1 = the face's own layer)
    int last = 1;
    int quarters = 1;  // 1 clockwise, 2 half, 3 counter-clockwise
};

// The directions of the three faces a sequence is read against (the cube's own axes by default, or
// the view's for keyboard play). Right must be front × up in this engine's left-handed frame.
struct NotationFrame {
    eng::Vec3 up{0, 1, 0};
    eng::Vec3 right{1, 0, 0};
    eng::Vec3 front{0, 0, -1};
};

struct NotationResult {
    std::vector<NotationMove> moves;
    std::string error;  // empty when the whole text was read
    bool ok() const { return error.empty(); }
};

// Reads a whole sequence for an n cube. Moves may be separated by spaces or written together;
// the error names the move and its column (1-based).
NotationResult ParseNotation(std::string_view text, int n);

// The quarter turns of a move on an n cube: one for a quarter, two for a half turn.
std::vector<LayerTurn> ToLayerTurns(const NotationMove& m, int n, const NotationFrame& frame = {});
// The quarter turns of a whole sequence, in order.
std::vector<LayerTurn> ToLayerTurns(const std::vector<NotationMove>& moves, int n,
                                    const NotationFrame& frame = {});

// A layer turn of the cube's own axes written as a move: a single layer as its face with a layer
// number ("R", "2F'", "U2"), the middle layer of an odd cube as its slice ("M'"), the layers from a
// face as a wide turn ("3Rw"), all layers as a rotation ("x"). A range that reaches neither side
// names its first layer only: ToMoves splits such a turn.
NotationMove FromLayerTurn(const LayerTurn& t, int n);
// The moves of a turn: one, or one per layer for a range that notation cannot name at once.
std::vector<NotationMove> ToMoves(const LayerTurn& t, int n);
// Turns written as a sequence ("R U R' U'").
std::string ToNotation(std::span<const LayerTurn> turns, int n);

// The text of a move and of a sequence (moves joined by spaces).
std::string ToString(const NotationMove& m, int n);
std::string ToString(const std::vector<NotationMove>& moves, int n);

// The sequence that undoes `moves`: reversed, each turned the other way.
std::vector<NotationMove> Inverse(const std::vector<NotationMove>& moves);

}  // namespace cubegeo
