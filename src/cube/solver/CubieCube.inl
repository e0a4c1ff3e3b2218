// Template part of CubieCube.h.
namespace solver {

template <class At>
std::optional<CubieCube> CubieFromStickers(At at, bool edges) {
    CubieCube c;
    unsigned seen = 0;
    for (int i = 0; i < 8; ++i) {
        int ori = 0;
        while (ori < 3 && at(kCornerFacelet[i][ori]) != 0 && at(kCornerFacelet[i][ori]) != 3) ++ori;
        if (ori == 3) return std::nullopt;
        const int c1 = at(kCornerFacelet[i][(ori + 1) % 3]);
        const int c2 = at(kCornerFacelet[i][(ori + 2) % 3]);
        const int c0 = at(kCornerFacelet[i][ori]);
        int found = -1;
        for (int j = 0; j < 8; ++j) {
            if (c0 == kCornerFacelet[j][0] / 9 && c1 == kCornerFacelet[j][1] / 9 && c2 == kCornerFacelet[j][2] / 9)
                found = j;
        }
        if (found < 0 || (seen & (1u << found))) return std::nullopt;
        seen |= 1u << found;
        c.cp[static_cast<size_t>(i)] = static_cast<uint8_t>(found);
        c.co[static_cast<size_t>(i)] = static_cast<uint8_t>(ori);
    }
    if (!edges) return c;
    seen = 0;
    for (int i = 0; i < 12; ++i) {
        const int a = at(kEdgeFacelet[i][0]);
        const int b = at(kEdgeFacelet[i][1]);
        int found = -1, flip = 0;
        for (int j = 0; j < 12; ++j) {
            const int s0 = kEdgeFacelet[j][0] / 9, s1 = kEdgeFacelet[j][1] / 9;
            if (a == s0 && b == s1) found = j, flip = 0;
            if (a == s1 && b == s0) found = j, flip = 1;
        }
        if (found < 0 || (seen & (1u << found))) return std::nullopt;
        seen |= 1u << found;
        c.ep[static_cast<size_t>(i)] = static_cast<uint8_t>(found);
        c.eo[static_cast<size_t>(i)] = static_cast<uint8_t>(flip);
    }
    return c;
}

}  // namespace solver
