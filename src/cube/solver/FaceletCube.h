#pragma once
// The cube as its stickers, for the solvers: 6·N² letters in U R F D L B order, each side read row
// by row from outside (U with B on top, D with F on top, the four around with U on top), each letter
// the side that colour belongs to on the solved cube. Turns are single layers of the cube's own axes
// (up +y, right +x, front −z), written back in the game's notation.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

// One layer turned about a principal axis: `layer` counts 0..N−1 from the negative side (L, D, F
// for x, y, z), `quarters` are quarter turns of +90° about the positive axis (clockwise seen from
// R, U and B): 1, 2 or 3.
struct Turn {
    int axis = 0;
    int layer = 0;
    int quarters = 1;
    bool operator==(const Turn&) const = default;
};

inline constexpr char kSides[7] = "URFDLB";
// A face's turn: U R F D L B (0..5) clockwise `quarters` times, on an N cube.
Turn FaceTurn(int face, int quarters, int n);
// The side index (0..5) of a letter, -1 for any other character.
int SideIndex(char c);

// Where every sticker of an N cube sits and where each layer turn carries it.
class FaceletGeometry {
public:
    explicit FaceletGeometry(int n);
    int size() const { return n_; }
    int count() const { return 6 * n_ * n_; }

    // A sticker's cubie position (twice the cubie coordinate: odd or even integers from −(N−1) to
    // N−1) and its side.
    const std::array<int, 3>& position(int f) const { return pos_[f]; }
    int side(int f) const { return f / (n_ * n_); }
    int row(int f) const { return (f % (n_ * n_)) / n_; }
    int col(int f) const { return f % n_; }
    // The sticker on `side` of the cubie at `pos`; -1 when there is none.
    int indexOf(const std::array<int, 3>& pos, int side) const;

    // A quarter turn (+90° about the positive axis) of one layer as (from, to) sticker pairs.
    const std::vector<std::pair<int, int>>& quarterTurn(int axis, int layer) const {
        return moves_[static_cast<size_t>(axis * n_ + layer)];
    }
    void apply(std::string& cube, const Turn& t) const;
    void apply(std::string& cube, const std::vector<Turn>& turns) const;
    // The same for sticker index arrays (where each place's sticker came from).
    void apply(std::vector<int>& cube, const Turn& t) const;

    // The solved cube.
    std::string solved() const;

    // The shared geometry of an N cube (built at first use; not thread safe).
    static const FaceletGeometry& Of(int n);

private:
    int n_;
    std::vector<std::array<int, 3>> pos_;
    std::vector<std::vector<std::pair<int, int>>> moves_;
};

// The inverse of a sequence and the sequence with neighbouring turns of one layer merged
// (R R becomes R2, R R' goes away); turns of parallel layers in between are looked through.
std::vector<Turn> Inverse(const std::vector<Turn>& turns);
std::vector<Turn> Simplify(const std::vector<Turn>& turns);

// A face turn count: a turn of an outer layer, or any single layer, counts one.
std::string ToNotation(const Turn& t, int n);
std::string ToNotation(const std::vector<Turn>& turns, int n);

}  // namespace solver
