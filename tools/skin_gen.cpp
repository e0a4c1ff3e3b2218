// Writes the cube skins: for skin s = 1..24, six face textures Skins/skin_SSS_FFF.png (a sticker on a
// dark cubie) and an icon Skins/skin_icon_SSS.png (a small isometric cube in the skin); also the app
// icon UI/app_icon.png, the classic cube.
// Face f = 1..6 is shown by face child f-1 of a cubie; opposite faces are (1,2), (3,4), (5,6).
// Usage: skin_gen OUT_DIR
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "art/Canvas.h"

using namespace art;

namespace {

// The face textures and the skin icons are both this many pixels square. The app icon has its own
// size of 512.
constexpr int kSize = 256;
constexpr float kInset = 10.f;                  // dark cubie border around the sticker
constexpr float kSticker = kSize - 2 * kInset;  // sticker side in pixels
constexpr float kRadius = 30.f;                 // sticker corner radius
constexpr float kPi = 3.14159265f;

// Coverage of a shape given in sticker units (0..1) with a one-pixel ramp.
float Cov(float dUv) {
    // dUv is a signed distance, negative inside the shape. On the outline the result is 0.5, and
    // it reaches 1 or 0 half a pixel (about 0.002 units) to either side. A distance scaled by some
    // other factor must be brought back to sticker units first, or the edge turns blurred or
    // jagged.
    return Clamp01(0.5f - dUv * kSticker);
}

// The clamp lets callers pass a sum of several coverages as the amount. Two overlapping layers of
// 0.75 and 0.3 give plain top colour, not a value beyond it.
vec3 Lay(vec3 base, vec3 top, float amount) {
    return Mix(base, top, Clamp01(amount));
}

// The skins fill this by position, as {gloss, grain}, so swapping the two fields would silently
// change every skin. RenderFace applies both on top of the painted colour.
struct Style {
    float gloss = 0.16f;   // strength of the top highlight
    float grain = 0.012f;  // fine noise so flat colours do not look flat-shaded
};

using FacePaint = std::function<vec3(int face, vec2 uv)>;

// The face passed to paint is 0..5, one less than the number in the file name, and it indexes
// six-entry colour tables without a check. The name is used when a failure is reported.
struct Skin {
    const char* name;
    FacePaint paint;
    Style style;
};

// --- pattern helpers, all in sticker units (u right, v down) ---

vec3 RadialSoft(vec3 c, vec2 uv, float amount) {
    // The light spot sits a little up and left of the centre. With amount 0.06 the colour is
    // multiplied by 1.06 there, capped at white, and falls to 0.97 of itself from a distance of
    // 0.8, which is reached near the lower right corner.
    float d = glm::length(uv - vec2(0.42f, 0.38f));
    return Mix(c * (1.f - amount * 0.5f), glm::min(c * (1.f + amount), vec3(1.f)),
               1.f - Smooth(0.f, 0.8f, d));
}

float Stripes(vec2 uv, float freq, float angle, float duty) {
    // The angle is the direction in which the stripes follow one another, not the one they run
    // along. Angle 0 varies with u and so gives upright stripes.
    float t = (uv.x * std::cos(angle) + uv.y * std::sin(angle)) * freq;
    float f = t - std::floor(t);
    // A stripe fills the middle part of each period, with duty as its share of the width. Dividing
    // by freq turns the distance from periods back to sticker units, which Cov needs: freq 5 and
    // duty 0.45 give stripes 0.09 wide.
    return Cov((std::abs(f - 0.5f) - 0.5f * duty) / freq);
}

// Finds the distance to the nearest dot centre by testing the nearest dot in the pixel's own row
// and in the rows above and below. Dots stay separate as long as the radius is well under half the
// spacing.
float Dots(vec2 uv, float spacing, float radius) {
    // Hexagonal grid of dots.
    float row = std::floor(uv.y / spacing + 0.5f);
    // Odd rows are shifted by half a spacing. Testing the low bit also works for negative rows,
    // which occur because callers may shift uv below 0: -1 & 1 is 1.
    float offset = (static_cast<int>(row) & 1) ? spacing * 0.5f : 0.f;
    float col = std::floor((uv.x - offset) / spacing + 0.5f);
    vec2 c(col * spacing + offset, row * spacing);
    float best = glm::length(uv - c);
    // Neighbour rows can be nearer near the cell edges.
    for (int dr = -1; dr <= 1; dr += 2) {
        // The neighbour row has the opposite parity, so its shift and its nearest column have to
        // be worked out anew. Reusing col would measure to a place where no dot is drawn.
        float r2 = row + dr;
        float o2 = (static_cast<int>(r2) & 1) ? spacing * 0.5f : 0.f;
        float c2 = std::floor((uv.x - o2) / spacing + 0.5f);
        best = std::min(best, glm::length(uv - vec2(c2 * spacing + o2, r2 * spacing)));
    }
    return Cov(best - radius);
}

vec3 Grad(vec3 a, vec3 b, vec2 uv, float angle) {
    // t is 0.5 at the sticker's centre whatever the angle. Angle pi/2 goes from a at the top to b
    // at the bottom. At pi/4 the top left corner gives about -0.21, so the clamp leaves small
    // areas of plain a and b in two corners.
    float t = 0.5f + ((uv.x - 0.5f) * std::cos(angle) + (uv.y - 0.5f) * std::sin(angle));
    return Mix(a, b, Clamp01(t));
}

// Star with n points as a polygon in sticker units.
std::vector<vec2> StarPts(vec2 c, float r0, float r1, int n, float rot = -kPi / 2) {
    std::vector<vec2> pts;
    // Even points lie at radius r0 and odd ones at r1, half a step apart in angle, so n points
    // need 2 * n vertices. With v pointing down, the default rot of -pi/2 puts the first r0 point
    // straight up.
    for (int i = 0; i < 2 * n; ++i) {
        float a = rot + i * kPi / n;
        float r = (i & 1) ? r1 : r0;
        pts.push_back(c + r * vec2(std::cos(a), std::sin(a)));
    }
    return pts;
}

// Pixel-art glyphs (12x12), '#' filled.
const char* kPixelArt[6][12] = {
    {"............", "..##....##..", ".####..####.", "############", "############", "############",
     ".##########.", "..########..", "...######...", "....####....", ".....##.....", "............"},
    {".....##.....", ".....##.....", "....####....", "....####....", "############", ".##########.",
     "..########..", "...######...", "..########..", "..###..###..", ".###....###.", ".##......##."},
    {"......####..", ".....####...", "....####....", "...####.....", "..#########.", ".#########..",
     ".....####...", "....####....", "...####.....", "..###.......", ".##.........", "#..........."},
    {"............", ".....##.....", "....####....", "...######...", "..########..", ".##########.",
     ".##########.", "..########..", "...######...", "....####....", ".....##.....", "............"},
    {"...######...", "..########..", ".##########.", "###..##..###", "###..##..###", "############",
     "############", "##.######.##", "###.####.###", ".###....###.", "..########..", "...######..."},
    {"......######", "......######", "......##..##", "......##..##", "......##..##", "......##..##",
     "......##..##", "..####..####", ".#######.###", ".######..##.", "..####......", "............"},
};

bool PixelAt(int glyph, int x, int y) {
    // The retro skin asks for cells outside the glyph, both in its frame and when it looks one
    // cell up and left for the shadow. Those count as empty. The glyph index itself is not checked
    // and must be 0..5.
    if (x < 0 || y < 0 || x >= 12 || y >= 12) return false;
    return kPixelArt[glyph][y][x] == '#';
}

// --- the skins ---

std::vector<Skin> MakeSkins() {
    // The position in this list decides the file number: entry 0 becomes skin 001. Inserting or
    // moving an entry renumbers the ones after it, and entry 0 is also the one main uses for the
    // app icon.
    std::vector<Skin> s;

    // 1 classic: white/yellow, red/orange, blue/green.
    s.push_back({"classic",
                 [](int f, vec2 uv) {
                     // Colour tables are in face order, so entries 0 and 1, 2 and 3, and 4 and 5
                     // end up on opposite sides of the cube.
                     static const uint32_t c[6] = {0xF7F7F2, 0xFFD500, 0xD0142C,
                                                   0xFF6A13, 0x0A50C8, 0x00A35A};
                     return RadialSoft(Hex3(c[f]), uv, 0.06f);
                 },
                 {0.18f, 0.01f}});

    // 2 pastel
    s.push_back({"pastel",
                 [](int f, vec2 uv) {
                     static const uint32_t c[6] = {0xFFF3A0, 0xC9B3F0, 0xFFA8B8,
                                                   0xA6EDB0, 0x8EC5FF, 0xFFBE7D};
                     vec3 base = RadialSoft(Hex3(c[f]), uv, 0.08f);
                     // A soft inner ring, like a pressed candy.
                     float ring = Cov(std::abs(glm::length(uv - vec2(0.5f)) - 0.33f) - 0.012f);
                     return Lay(base, vec3(1.f), ring * 0.35f);
                 },
                 {0.2f, 0.008f}});

    // 3 neon: a glowing tube around the edge and in the middle on a dark sticker.
    s.push_back({"neon",
                 [](int f, vec2 uv) {
                     static const uint32_t c[6] = {0xFF2E97, 0x00F0FF, 0x39FF14,
                                                   0xFFF01F, 0xFF6B00, 0xB026FF};
                     vec3 col = Hex3(c[f]);
                     float dEdge = sdf::Box(uv, vec2(0.5f), vec2(0.36f), 0.1f);
                     float dMid = 0.f;
                     // The three middle shapes come round twice, so faces 0 and 3, 1 and 4, and 2
                     // and 5 share a shape and differ by colour alone.
                     switch (f % 3) {
                         case 0:
                             dMid = std::abs(sdf::Circle(uv, vec2(0.5f), 0.13f));
                             break;
                         case 1:
                             dMid = std::abs(sdf::Polygon(uv, {{0.5f, 0.36f}, {0.63f, 0.6f}, {0.37f, 0.6f}}));
                             break;
                         default:
                             dMid = std::abs(sdf::Box(uv, vec2(0.5f), vec2(0.11f), 0.02f));
                             break;
                     }
                     // Taking the nearer of the two outlines gives one distance for both tubes, so
                     // one core and one glow serve them together and the glow does not add up
                     // between them.
                     float d = std::min(std::abs(dEdge), dMid);
                     float core = Cov(d - 0.012f);
                     // The glow fades with distance and has no hard end: 0.1 away from the tube it
                     // is still about 0.2.
                     float glow = std::exp(-d * 16.f);
                     vec3 base = Mix(Hex3(0x0C0A18), col * 0.35f, 0.35f);
                     vec3 outc = base + col * glow * 0.85f;
                     // Base plus glow can exceed 1 close to the tube, so it is capped before the
                     // core is mixed over it.
                     return Lay(glm::min(outc, vec3(1.f)), Mix(col, vec3(1.f), 0.6f), core);
                 },
                 {0.08f, 0.01f}});

    // 4 ocean: water bands and foam lines.
    s.push_back({"ocean",
                 [](int f, vec2 uv) {
                     static const uint32_t c[6] = {0x0B3D91, 0x17C3B2, 0xEAD7A4,
                                                   0xFF6F59, 0x4C9A2A, 0xF3F0FF};
                     vec3 col = Hex3(c[f]);
                     // One and a half waves fit across the sticker. The face number shifts the
                     // phase, so the wave lines differ from face to face.
                     float w = uv.y + 0.035f * std::sin(uv.x * 2 * kPi * 1.5f + f);
                     float band = w * 5.f - std::floor(w * 5.f);
                     float shade = 0.9f + 0.2f * (1.f - uv.y);
                     vec3 base = col * shade;
                     float foam = Cov((0.44f - std::abs(band - 0.5f)) * 0.2f);
                     return Lay(base, Mix(col, vec3(1.f), 0.65f), foam * 0.8f);
                 },
                 {0.2f, 0.012f}});

    // 5 sunset: warm gradients with a striped low sun.
    s.push_back(
        {"sunset",
         [](int f, vec2 uv) {
             static const uint32_t a[6] = {0xFFE259, 0x34467F, 0xFF758C, 0xFF8C42, 0x8E54E9, 0x43C6AC};
             static const uint32_t b[6] = {0xFF8A2B, 0x0B1026, 0xC2185B, 0xD7263D, 0x3F5EFB, 0x191654};
             vec3 g = Grad(Hex3(a[f]), Hex3(b[f]), uv, kPi / 2);
             // The disc reaches from v = 0.48 past the sticker's bottom edge, so it looks half
             // set.
             float sun = Cov(sdf::Circle(uv, vec2(0.5f, 0.78f), 0.3f));
             float yy = (uv.y - 0.55f) * 14.f;
             // Gaps lie where yy is near a whole number. At v = 0.621 yy is about 1, its fraction
             // is 0.5 away from the middle, and the cut is full. Between 0.32 and 0.42 away the
             // cut ramps up, which softens the edges. Above v = 0.6 the sun stays whole.
             float cut = uv.y > 0.6f ? Clamp01((std::abs(yy - std::floor(yy) - 0.5f) - 0.32f) * 10.f) : 0.f;
             return Lay(g, Mix(Hex3(a[f]), vec3(1.f, 0.95f, 0.7f), 0.5f), sun * (1.f - cut) * 0.75f);
         },
         {0.14f, 0.01f}});

    // 6 forest: a leaf with its midrib on a leafy ground.
    s.push_back(
        {"forest",
         [](int f, vec2 uv) {
             static const uint32_t c[6] = {0x9BC53D, 0x1F5E3B, 0x7B4B2A, 0xD4A017, 0x4F8FBF, 0xB83B2E};
             vec3 col = Hex3(c[f]);
             // The face number goes into the noise seed, here and in other skins, so the faces
             // differ in pattern as well as in colour.
             vec3 base = col * (0.85f + 0.25f * Fbm(uv * 6.f, 11 + f));
             // Leaf: the intersection of two circles, tilted.
             vec2 p = uv - vec2(0.5f);
             // Turning the pixel's position instead of the shape keeps the leaf, rib and veins
             // below simple, as they can be written along the horizontal axis. On the sticker the
             // leaf rises to the right.
             float ca = std::cos(0.7f), sa = std::sin(0.7f);
             p = vec2(ca * p.x - sa * p.y, sa * p.x + ca * p.y);
             // The circles overlap in a lens 0.24 thick whose tips are at about x = -0.26 and
             // 0.26, since the square root of 0.34² - 0.22² is 0.259.
             float leaf = sdf::Intersect(sdf::Circle(p, vec2(0.f, 0.22f), 0.34f),
                                         sdf::Circle(p, vec2(0.f, -0.22f), 0.34f));
             float rib = sdf::Segment(p, vec2(-0.3f, 0.f), vec2(0.26f, 0.f)) - 0.008f;
             // Starts farther away than the sticker needs, so the first vein replaces it. The loop
             // adds five pairs of veins that leave the midrib at x = -0.16 to 0.16.
             float veins = 1.f;
             for (int i = -2; i <= 2; ++i) {
                 float x0 = i * 0.08f;
                 veins = std::min(veins, sdf::Segment(p, vec2(x0, 0.f), vec2(x0 + 0.08f, 0.13f)) - 0.005f);
                 veins = std::min(veins, sdf::Segment(p, vec2(x0, 0.f), vec2(x0 + 0.08f, -0.13f)) - 0.005f);
             }
             vec3 leafCol = Mix(col, vec3(1.f, 1.f, 0.85f), 0.35f);
             vec3 out = Lay(base, leafCol, Cov(leaf) * 0.85f);
             // The larger of two distances is an intersection, so rib and veins are cut off at the
             // leaf's outline. Without it the rib's end at -0.3 and the vein ends at 0.13 would
             // stick out onto the ground.
             out = Lay(out, col * 0.7f, Cov(std::max(std::min(rib, veins), leaf)) * 0.8f);
             return out;
         },
         {0.12f, 0.012f}});

    // 7 candy: glossy swirl stripes.
    s.push_back({"candy",
                 [](int f, vec2 uv) {
                     static const uint32_t c[6] = {0xFF5FA8, 0x33D6A0, 0xFFE04D,
                                                   0x3D8FE0, 0xA66CFF, 0xFF8F2E};
                     vec3 col = Hex3(c[f]);
                     // Odd and even faces lean opposite ways, so two faces on opposite sides of
                     // the cube differ in direction too.
                     float st = Stripes(uv, 5.f, kPi / 4 * ((f & 1) ? 1.f : 3.f), 0.45f);
                     vec3 base = Lay(col, Mix(col, vec3(1.f), 0.75f), st);
                     // The soft light goes on after the stripes so that it runs evenly over both
                     // colours.
                     return RadialSoft(base, uv, 0.1f);
                 },
                 {0.3f, 0.006f}});

    // 8 metallic: brushed metals with a sheen band.
    s.push_back(
        {"metallic",
         [](int f, vec2 uv) {
             static const uint32_t c[6] = {0xE0B43A, 0xC8CCD2, 0xA0522D, 0xE07A92, 0x2E9E6A, 0x3A6FD8};
             vec3 col = Hex3(c[f]);
             // Stretching the noise makes the brush marks: with 3 cells across and 160 down, each
             // mark is long, level and about 1.5 pixels high. The second, coarser layer breaks up
             // the regularity.
             float brush = Noise(vec2(uv.x * 3.f, uv.y * 160.f), 31 + f) * 0.5f +
                           Noise(vec2(uv.x * 9.f, uv.y * 60.f), 57 + f) * 0.5f;
             // The sheen peaks along the diagonal u + v = 0.75. The base of pow is negative on one
             // side of it, which works because the exponent is a whole number. A fractional
             // exponent would give NaN there.
             float sheen = std::exp(-std::pow((uv.x + uv.y - 0.75f) * 3.2f, 2.f));
             float sheen2 = std::exp(-std::pow((uv.x + uv.y - 1.45f) * 6.f, 2.f));
             // Light falls from about 0.92 at the top to 0.62 at the bottom, and the brush marks
             // move it by a few hundredths at most.
             float light = 0.62f + 0.3f * (1.f - uv.y) + 0.12f * (brush - 0.5f);
             vec3 out = col * light;
             out = Mix(out, glm::min(col * 1.6f + 0.25f, vec3(1.f)), Clamp01(sheen * 0.7f + sheen2 * 0.4f));
             return out;
         },
         {0.1f, 0.004f}});

    // 9 carbon fibre: a twill weave under a coloured clear coat.
    s.push_back({"carbon",
                 [](int f, vec2 uv) {
                     static const uint32_t c[6] = {0xE8E8E8, 0xFFC400, 0xE02020,
                                                   0xFF7A00, 0x2B6BFF, 0x22C05A};
                     vec3 col = Hex3(c[f]);
                     vec2 g = uv * 14.f;
                     int cx = static_cast<int>(std::floor(g.x)), cy = static_cast<int>(std::floor(g.y));
                     vec2 fr = g - glm::floor(g);
                     // The shift comes before the mask: cell sums 0 and 1 are horizontal threads,
                     // 2 and 3 vertical, 4 and 5 horizontal again. Going down a row adds one to
                     // the sum, and this makes the diagonal steps of the twill.
                     bool horiz = ((cx + cy) >> 1 & 1) == 0;  // twill: pairs shift by one each row
                     float across = horiz ? fr.y : fr.x;
                     float along = horiz ? fr.x : fr.y;
                     // The sine is 0 at a thread's sides and 1 in its middle, so the thread looks
                     // round. Along its length the next line dims the ends by no more than 15
                     // percent, so neighbouring threads still read as separate.
                     float fibre = 0.55f + 0.45f * std::sin(across * kPi);
                     fibre *= 0.85f + 0.15f * std::sin(along * kPi);
                     vec3 weave = vec3(0.16f) + vec3(0.22f) * fibre;
                     // The weave is at most 0.38 bright, so the tint is raised 2.3 times to remain
                     // visible after the multiplication. The result is capped on return.
                     vec3 out = weave * Mix(vec3(1.f), col * 2.3f, 0.75f);
                     float sheen = std::exp(-std::pow((uv.x - uv.y) * 2.5f, 2.f));
                     return glm::min(out + col * 0.08f + vec3(0.12f) * sheen, vec3(1.f));
                 },
                 {0.22f, 0.0f}});

    // 10 marble: veined stone.
    s.push_back(
        {"marble",
         [](int f, vec2 uv) {
             static const uint32_t base[6] = {0xF2F0EB, 0x1E1E24, 0x0F7A52, 0xEBB7C0, 0x24479A, 0xD9BF92};
             static const uint32_t vein[6] = {0x8F8F99, 0xE8D7A0, 0xB8F0D2, 0x9C4F5E, 0xE3C15A, 0x7A5530};
             // t grows along a diagonal, and the noise bends its level lines. Without the noise
             // term the veins would be straight parallel stripes.
             float t = (uv.x * 0.8f + uv.y) * 4.f + Fbm(uv * 3.f, 70 + f, 6) * 7.f;
             // A vein runs where t is an even number, as the sine is 0 there. The power keeps it
             // thin: a tenth of a unit away from the middle only about 0.18 is left. The finer
             // veins use 24 for a still sharper line.
             float v = std::pow(1.f - std::abs(std::sin(t * kPi * 0.5f)), 10.f);
             float fine = std::pow(
                 1.f - std::abs(std::sin((Fbm(uv * 5.f, 90 + f, 5) * 9.f + uv.y * 2.f) * kPi)), 24.f);
             vec3 b = Hex3(base[f]) * (0.92f + 0.12f * Fbm(uv * 8.f, 120 + f));
             vec3 out = Lay(b, Hex3(vein[f]), v * 0.9f);
             return Lay(out, Hex3(vein[f]), fine * 0.45f);
         },
         {0.22f, 0.0f}});

    // 11 wood grain: stained boards.
    s.push_back(
        {"wood",
         [](int f, vec2 uv) {
             static const uint32_t light[6] = {0xD9A566, 0x7A4E2C, 0xB5473A, 0xEEE2CF, 0x4F7FB8, 0x6E9E56};
             static const uint32_t dark[6] = {0x9A6532, 0x3E2514, 0x6E1F17, 0xC2AD8C, 0x2A4A78, 0x3C6130};
             // The rings are centred below the sticker, at v = 1.6, and squeezing v by 0.18
             // stretches them into long arches. Each face moves the centre 0.2 further left, so it
             // shows another part of the trunk.
             vec2 p = vec2(uv.x - 0.5f + 0.2f * f, (uv.y - 1.6f) * 0.18f);
             float r = glm::length(p) * 26.f + Fbm(uv * vec2(2.f, 9.f), 140 + f) * 3.5f;
             float ring = r - std::floor(r);
             // Many cells across and few down give fine upright fibres that follow the boards.
             float grain = Noise(vec2(uv.x * 90.f, uv.y * 4.f), 160 + f);
             // t is 0 at both ends of a ring and 1 from 0.35 to 0.6. It has to be equal at the
             // ends, or a hard line would show where the fraction jumps from 1 back to 0.
             float t = Smooth(0.f, 0.35f, ring) * (1.f - Smooth(0.6f, 1.f, ring));
             vec3 out = Mix(Hex3(dark[f]), Hex3(light[f]), 0.25f + 0.65f * t);
             return out * (0.92f + 0.14f * grain);
         },
         {0.14f, 0.0f}});

    // 12 galaxy: a nebula and stars on deep space.
    s.push_back({"galaxy",
                 [](int f, vec2 uv) {
                     static const uint32_t c[6] = {0x9B3DFF, 0x2F80ED, 0xFF3CAC,
                                                   0x00C9A7, 0xFF8A00, 0x7CFF4F};
                     vec3 col = Hex3(c[f]);
                     float n = Fbm(uv * 3.2f + vec2(f * 3.7f), 200 + f, 6);
                     float n2 = Fbm(uv * 6.f + vec2(1.3f), 260 + f, 4);
                     vec3 space = Hex3(0x0A0820);
                     // Noise below 0.35 leaves empty space, and the nebula is at full strength
                     // from about 0.8.
                     float neb = Clamp01((n - 0.35f) * 2.2f);
                     vec3 out = Mix(space, col, neb * 0.95f);
                     // Multiplying by neb keeps the bright wisps inside the nebula. Otherwise they
                     // would also appear on empty space.
                     out = Mix(out, Mix(col, vec3(1.f), 0.6f), Clamp01((n2 - 0.6f) * 3.f) * neb);
                     // Stars: one candidate per small cell.
                     vec2 g = uv * 22.f;
                     int gx = static_cast<int>(std::floor(g.x)), gy = static_cast<int>(std::floor(g.y));
                     float h = Hash(gx, gy, 300 + f);
                     // The same hash decides whether a cell has a star and how big it is: 0.72
                     // gives a radius of 0.004, about one pixel, and values near 1 give 0.01.
                     if (h > 0.72f) {
                         vec2 sp(gx + Hash(gx, gy, 301), gy + Hash(gx, gy, 302));
                         // g and sp are in cells, and dividing by 22 returns the distance to
                         // sticker units for Cov and for the halo.
                         float d = glm::length(g - sp) / 22.f;
                         float size = 0.004f + 0.006f * (h - 0.72f) / 0.28f;
                         // The disc and its halo add up to more than 1 in the star's middle, and
                         // Lay clamps that.
                         out = Lay(out, vec3(1.f), Cov(d - size) + std::exp(-d * 160.f) * 0.5f);
                     }
                     return out;
                 },
                 {0.16f, 0.0f}});

    // 13 glass: bright translucent gradients with a reflection.
    s.push_back(
        {"glass",
         [](int f, vec2 uv) {
             static const uint32_t a[6] = {0xFF6B8B, 0x62E0FF, 0xB6FF6B, 0xFFD36B, 0xC79BFF, 0xF2F7FF};
             static const uint32_t b[6] = {0xC2103A, 0x1F5FD6, 0x22A33A, 0xE0801A, 0x6A2BC2, 0x9AB0C8};
             vec3 g = Grad(Hex3(a[f]), Hex3(b[f]), uv, kPi / 4);
             float inner = sdf::Box(uv, vec2(0.5f), vec2(0.38f), 0.12f);
             g = Lay(g, Mix(Hex3(a[f]), vec3(1.f), 0.4f), Cov(std::abs(inner) - 0.006f) * 0.6f);
             // Both reflections are slanted strips along lines of equal u + 0.6 v. The factor 1 -
             // v fades them out towards the bottom.
             float band = Cov(std::abs(uv.x + uv.y * 0.6f - 0.55f) - 0.06f) * (1.f - uv.y);
             float band2 = Cov(std::abs(uv.x + uv.y * 0.6f - 0.78f) - 0.02f) * (1.f - uv.y);
             return Lay(g, vec3(1.f), band * 0.35f + band2 * 0.3f);
         },
         {0.32f, 0.0f}});

    // 14 checker
    s.push_back({"checker",
                 [](int f, vec2 uv) {
                     static const uint32_t c[6] = {0xF5F1E6, 0x2D2D3A, 0xE63946,
                                                   0xF4A261, 0x2A9D8F, 0x457BDD};
                     vec3 col = Hex3(c[f]);
                     // A position of exactly 1 would give cell 4. This does no harm, because only
                     // the parity of the sum is used and nothing is indexed.
                     int cx = static_cast<int>(uv.x * 4.f), cy = static_cast<int>(uv.y * 4.f);
                     bool odd = ((cx + cy) & 1) != 0;
                     // Face 1 is already very dark, so darkening it would hardly show: a channel
                     // of 45 would become 35. It is lightened to about 85 instead.
                     vec3 alt = f == 1 ? col * 1.9f : col * 0.78f;
                     return odd ? alt : col;
                 },
                 {0.16f, 0.01f}});

    // 15 dots
    s.push_back({"dots",
                 [](int f, vec2 uv) {
                     static const uint32_t c[6] = {0xFF595E, 0xFFCA3A, 0x8AC926,
                                                   0x1982C4, 0x6A4C93, 0xFF924C};
                     vec3 col = Hex3(c[f]);
                     // The shift by half a spacing puts the first dots at 0.1, clear of the
                     // sticker's edge. The radius grows from 0.055 on face 0 to 0.085 on face 5,
                     // below the 0.1 at which dots in a row would touch.
                     float d = Dots(uv - vec2(0.1f), 0.2f, 0.055f + 0.006f * f);
                     return Lay(RadialSoft(col, uv, 0.06f), vec3(1.f, 0.98f, 0.94f), d);
                 },
                 {0.18f, 0.006f}});

    // 16 stripes
    s.push_back({"stripes",
                 [](int f, vec2 uv) {
                     static const uint32_t c[6] = {0xF15BB5, 0xFEE440, 0x00BBF9,
                                                   0x00D4A4, 0x9B5DE5, 0xFF7B3A};
                     vec3 col = Hex3(c[f]);
                     // Faces 0 and 1 get upright stripes, 2 and 3 level ones, 4 and 5 diagonal
                     // ones. Opposite faces share a direction and rely on colour.
                     float angle = (f < 2) ? 0.f : (f < 4 ? kPi / 2 : kPi / 4);
                     float st = Stripes(uv, 4.f, angle, 0.38f);
                     return Lay(col, Mix(col, vec3(0.1f), 0.35f), st);
                 },
                 {0.16f, 0.008f}});

    // 17 emoji faces
    s.push_back(
        {"emoji",
         [](int f, vec2 uv) {
             static const uint32_t c[6] = {0xFFD93B, 0x7B5CD6, 0xFF6B6B, 0x4CC9F0, 0x6BD68A, 0xFF9F1C};
             vec3 col = RadialSoft(Hex3(c[f]), uv, 0.1f);
             vec3 ink = Hex3(0x3A2418);
             vec2 le(0.34f, 0.4f), re(0.66f, 0.4f);
             // 9 means that there is nothing to draw: no pixel is that far away, so Cov gives 0.
             // Features are then joined by taking the smallest distance, and faces that set no
             // cheeks get none.
             float d = 9.f;
             float cheeks = 9.f;
             switch (f) {
                 case 0:  // smile
                     d = std::min(sdf::Circle(uv, le, 0.06f), sdf::Circle(uv, re, 0.06f));
                     // An arc is a bare curve, and subtracting 0.028 makes it a stroke 0.056 wide.
                     d = std::min(d, sdf::Arc(uv, vec2(0.5f, 0.5f), 0.22f, -2.6f, -0.54f) - 0.028f);
                     cheeks = std::min(sdf::Circle(uv, vec2(0.22f, 0.6f), 0.06f),
                                       sdf::Circle(uv, vec2(0.78f, 0.6f), 0.06f));
                     break;
                 case 1:  // surprised
                     d = std::min(sdf::Circle(uv, le, 0.065f), sdf::Circle(uv, re, 0.065f));
                     d = std::min(d, std::abs(sdf::Circle(uv, vec2(0.5f, 0.7f), 0.09f)) - 0.03f);
                     d = std::min(d, sdf::Arc(uv, le, 0.13f, 0.9f, 2.2f) - 0.018f);
                     d = std::min(d, sdf::Arc(uv, re, 0.13f, 0.94f, 2.24f) - 0.018f);
                     break;
                 case 2:  // love: heart eyes and a smile
                     for (vec2 e : {le, re}) {
                         float h = std::min(sdf::Circle(uv, e + vec2(-0.035f, -0.02f), 0.045f),
                                            sdf::Circle(uv, e + vec2(0.035f, -0.02f), 0.045f));
                         // The two circles form the top of the heart, and the triangle closes it
                         // down to its tip.
                         h = std::min(h, sdf::Polygon(uv, {e + vec2(-0.078f, 0.f), e + vec2(0.078f, 0.f),
                                                           e + vec2(0.f, 0.085f)}));
                         d = std::min(d, h);
                     }
                     d = std::min(d, sdf::Arc(uv, vec2(0.5f, 0.52f), 0.2f, -2.5f, -0.64f) - 0.028f);
                     break;
                 case 3:  // cool: sunglasses
                     d = std::min(sdf::Box(uv, vec2(0.33f, 0.42f), vec2(0.13f, 0.08f), 0.05f),
                                  sdf::Box(uv, vec2(0.67f, 0.42f), vec2(0.13f, 0.08f), 0.05f));
                     d = std::min(d, sdf::Box(uv, vec2(0.5f, 0.38f), vec2(0.3f, 0.018f), 0.01f));
                     d = std::min(d, sdf::Arc(uv, vec2(0.58f, 0.52f), 0.17f, -1.9f, -0.7f) - 0.026f);
                     break;
                 case 4:  // wink with tongue
                     d = sdf::Circle(uv, le, 0.06f);
                     d = std::min(d, sdf::Arc(uv, re + vec2(0.f, 0.04f), 0.07f, 0.4f, 2.74f) - 0.024f);
                     d = std::min(d, sdf::Box(uv, vec2(0.5f, 0.68f), vec2(0.2f, 0.028f), 0.028f));
                     break;
                 default:  // grin with teeth
                     d = std::min(sdf::Circle(uv, le, 0.06f), sdf::Circle(uv, re, 0.06f));
                     // 0.56 - v is negative below that height, so the intersection keeps the lower
                     // part of the circle: a mouth with a flat top from v = 0.56 to 0.75.
                     d = std::min(d, sdf::Intersect(sdf::Circle(uv, vec2(0.5f, 0.5f), 0.25f), 0.56f - uv.y));
                     break;
             }
             vec3 out = Lay(col, Hex3(0xFF7A8A), Cov(cheeks) * 0.6f);
             // The ink goes over the cheeks. Lens shine, tongue and teeth follow because they lie
             // on top of ink and would be covered if drawn earlier.
             out = Lay(out, ink, Cov(d));
             if (f == 3) {  // lens shine
                 float shine = std::min(sdf::Segment(uv, vec2(0.26f, 0.45f), vec2(0.32f, 0.39f)),
                                        sdf::Segment(uv, vec2(0.6f, 0.45f), vec2(0.66f, 0.39f))) -
                               0.012f;
                 out = Lay(out, vec3(0.85f, 0.95f, 1.f), Cov(shine) * 0.8f);
             }
             if (f == 4) {  // tongue
                 // The tongue is cut off above v = 0.7. The mouth bar ends at 0.708, so the two
                 // overlap slightly and no gap shows between them.
                 float t = sdf::Intersect(sdf::Box(uv, vec2(0.56f, 0.76f), vec2(0.07f, 0.09f), 0.07f),
                                          -(uv.y - 0.7f));
                 out = Lay(out, Hex3(0xFF5C7A), Cov(t));
             }
             if (f == 5) {  // teeth line
                 // The smaller circle and the limits 0.585 and 0.65 keep the teeth inside the
                 // mouth, leaving a dark rim around them and a dark area below.
                 float t = sdf::Intersect(sdf::Circle(uv, vec2(0.5f, 0.5f), 0.215f), 0.585f - uv.y);
                 t = sdf::Intersect(t, uv.y - 0.65f);
                 out = Lay(out, vec3(1.f), Cov(t));
             }
             return out;
         },
         {0.2f, 0.006f}});

    // 18 gems: a cut stone with facets.
    s.push_back({"gems",
                 [](int f, vec2 uv) {
                     static const uint32_t c[6] = {0xE0115F, 0x0F52BA, 0x1FBF6A,
                                                   0xFFB52E, 0x9966CC, 0xCDEFFF};
                     vec3 col = Hex3(c[f]);
                     vec3 bg = col * 0.42f + Hex3(0x101018) * 0.3f;
                     bg *= 0.85f + 0.3f * Fbm(uv * 5.f, 400 + f, 3);
                     vec2 p = uv - vec2(0.5f);
                     const int n = 8;
                     float ang = std::atan2(p.y, p.x) + kPi / n;
                     float r = glm::length(p);
                     // The sector runs from 0 to 8, not 7, because the added pi/8 pushes the
                     // largest angles past a full turn. Sectors 0 and 8 are the two halves of the
                     // facet facing left, and they match since the cosine in lightDir repeats
                     // after eight.
                     float sector = std::floor((ang + kPi) / (2 * kPi / n));
                     // Octagon radius along this direction.
                     float local = ang + kPi - (sector + 0.5f) * 2 * kPi / n;
                     // local is the angle from the middle of the sector, between -pi/8 and pi/8.
                     // Dividing by its cosine gives a straight side: the radius is about 0.37 in
                     // the middle and 0.4 at the corners. The table is the same shape at 0.22.
                     float oct = 0.4f * std::cos(kPi / n) / std::cos(local);
                     float table = 0.22f * std::cos(kPi / n) / std::cos(local);
                     float inGem = Cov((r - oct) / 1.f);
                     float zone = r < table ? 0.f : 1.f;
                     float half = local > 0 ? 1.f : 0.f;
                     float lightDir = std::cos(sector * 2 * kPi / n + 2.4f);
                     // The flat table has one brightness. The facets around it vary with their
                     // direction, and each is split along its middle into a lighter and a darker
                     // half.
                     float facet = zone == 0.f ? 1.05f : 0.7f + 0.28f * lightDir + (half ? 0.08f : -0.06f);
                     vec3 gem = glm::min(col * facet + vec3(0.1f) * (facet - 0.7f), vec3(1.f));
                     // Facet edges.
                     float edgeR = std::abs(r - table) * kSticker;
                     // Angle times radius is the distance in pixels to the facet's middle line,
                     // where the two halves meet. Both edge distances are in pixels so that the
                     // lines keep one width at any radius, fading out 1.2 pixels away.
                     float edgeA = std::abs(local) * r * kSticker;
                     float edgeLine = Clamp01(1.2f - std::min(edgeR, edgeA));
                     gem = Mix(gem, glm::min(col * 1.4f + 0.3f, vec3(1.f)), edgeLine * 0.55f);
                     vec3 out = Mix(bg, gem, inGem);
                     // A sparkle.
                     float sp = sdf::Polygon(uv, StarPts(vec2(0.36f, 0.33f), 0.07f, 0.015f, 4));
                     return Lay(out, vec3(1.f), Cov(sp) * 0.9f);
                 },
                 {0.12f, 0.0f}});

    // 19 camouflage: four-tone blobs.
    s.push_back({"camo",
                 [](int f, vec2 uv) {
                     static const uint32_t pal[6][4] = {
                         {0xF2F4F7, 0xC9D1DA, 0x98A3B0, 0x5F6B78}, {0x2C2A22, 0x4B5320, 0x6B7B2B, 0x8B7D3A},
                         {0x8B1E1E, 0xC0392B, 0xE57373, 0x4A0E0E}, {0xC2A66B, 0xA67C4B, 0xE0CDA0, 0x7A5A36},
                         {0x1C2A48, 0x3A5A8C, 0x6C9BD2, 0x0F1A2E}, {0x6A1B9A, 0xAB47BC, 0xF48FB1, 0x3C0D5A}};
                     float n1 = Fbm(uv * 3.5f, 500 + f, 4), n2 = Fbm(uv * 4.2f + vec2(7.f), 520 + f, 4),
                           n3 = Fbm(uv * 5.f + vec2(3.f), 540 + f, 4);
                     vec3 out = Hex3(pal[f][0]);
                     // The noise value is not a distance, so Cov does not apply. The factor is 236
                     // * 0.02 = 4.72, which spreads a blob's edge over about 0.21 of noise. A
                     // value 0.1 above the threshold covers about 47 percent.
                     auto blob = [&](float n, float th) { return Clamp01((n - th) * kSticker * 0.02f); };
                     out = Lay(out, Hex3(pal[f][1]), blob(n1, 0.5f));
                     // Later tones cover earlier ones, so changing the order changes the pattern.
                     // Their thresholds rise from 0.5 to 0.6, which keeps the upper layers from
                     // hiding the lower ones.
                     out = Lay(out, Hex3(pal[f][2]), blob(n2, 0.56f));
                     out = Lay(out, Hex3(pal[f][3]), blob(n3, 0.6f));
                     return out;
                 },
                 {0.1f, 0.01f}});

    // 20 ice: frosted cracks.
    s.push_back(
        {"ice",
         [](int f, vec2 uv) {
             static const uint32_t c[6] = {0x6FB8F0, 0xF4FAFF, 0x8FE8C0, 0xFFA8C8, 0xCBB8FF, 0x3FC4C4};
             vec3 col = Hex3(c[f]);
             vec2 cells = Cells(uv * 4.f + vec2(0.3f * f), 600 + f);
             // The difference is treated as the distance from a crack: full white at 0 and nothing
             // from 1/14, about 0.07. The second set uses smaller cells and a steeper slope for
             // finer cracks, and is laid on more weakly.
             float crack = Clamp01(1.f - (cells.y - cells.x) * 14.f);
             vec2 cells2 = Cells(uv * 9.f, 650 + f);
             float crack2 = Clamp01(1.f - (cells2.y - cells2.x) * 20.f);
             float frost = Fbm(uv * 10.f, 700 + f, 4);
             vec3 deep = col * 0.72f;
             // The face is palest at the top and turns to the deeper colour lower down, with the
             // frost noise making the transition uneven.
             vec3 out =
                 Mix(deep, Mix(col, vec3(1.f), 0.25f), Clamp01(1.f - uv.y * 0.6f + 0.3f * (frost - 0.5f)));
             out = Lay(out, vec3(1.f), crack * 0.75f + crack2 * 0.3f);
             return out;
         },
         {0.26f, 0.01f}});

    // 21 lava: glowing cracks in dark rock.
    s.push_back(
        {"lava",
         [](int f, vec2 uv) {
             static const uint32_t c[6] = {0xFF7A00, 0xFFE14D, 0xFF2A1A, 0xC44DFF, 0x3AB0FF, 0x6CFF3A};
             vec3 col = Hex3(c[f]);
             // Moving the position by noise before the cell lookup bends the cracks, which would
             // otherwise be straight.
             vec2 q = uv * 3.4f + vec2(Fbm(uv * 4.f, 800 + f) * 0.8f);
             vec2 cells = Cells(q, 820 + f);
             float edge = cells.y - cells.x;
             float glow = std::exp(-edge * 9.f);
             // The core ends at a difference of 1/22, about 0.045, while the glow at 0.1 is still
             // about 0.4. This gives a thin bright crack in a wide halo.
             float core = Clamp01(1.f - edge * 22.f);
             vec3 rock = Mix(Hex3(0x1E1512), col * 0.25f, 0.35f) * (0.7f + 0.6f * Fbm(uv * 9.f, 840 + f, 4));
             vec3 out = rock + col * glow * 0.9f;
             out = Lay(glm::min(out, vec3(1.f)), Mix(col, vec3(1.f, 1.f, 0.85f), 0.5f), core);
             return out;
         },
         {0.08f, 0.0f}});

    // 22 retro 8-bit: pixel glyphs on a dithered ground.
    s.push_back(
        {"retro",
         [](int f, vec2 uv) {
             static const uint32_t bg[6] = {0xE43B44, 0xFEAE34, 0x3E8948, 0x0099DB, 0xB55088, 0x5A6988};
             static const uint32_t fg[6] = {0xFFFFFF, 0xFFF6D0, 0xFEE761, 0xFFFFFF, 0xFFE2F2, 0xFEE761};
             vec3 col = Hex3(bg[f]);
             // The sticker is 16 cells wide: a dithered outer ring, a plain darker ring inside it,
             // and 12 cells left for the glyph, which starts at cell 2. A position of exactly 1
             // gives cell 16 and counts as part of the outer ring.
             int px = static_cast<int>(uv.x * 16.f), py = static_cast<int>(uv.y * 16.f);
             vec3 out = ((px + py) & 1) && (px < 1 || py < 1 || px > 14 || py > 14) ? col * 0.72f : col;
             if (px == 1 || py == 1 || px == 14 || py == 14) out = col * 0.86f;
             int gx = px - 2, gy = py - 2;
             bool on = PixelAt(f, gx, gy);
             // The shadow is the glyph moved one cell right and down. It is drawn after the frame
             // because a glyph reaching column 11 throws its shadow onto cell 14, and glyph cells
             // themselves are left out.
             bool shadow = !on && PixelAt(f, gx - 1, gy - 1);
             if (shadow) out = col * 0.55f;
             if (on) out = Hex3(fg[f]);
             return out;
         },
         {0.1f, 0.0f}});

    // 23 monochrome: greys told apart by their symbols.
    s.push_back({"mono",
                 [](int f, vec2 uv) {
                     static const float shade[6] = {0.95f, 0.1f, 0.72f, 0.3f, 0.55f, 0.45f};
                     // Each ink contrasts with its face's grey. The closest greys, 0.55 and 0.45,
                     // take opposite inks, 0.98 and 0.08, so they are not confused.
                     static const float ink[6] = {0.15f, 0.92f, 0.2f, 0.9f, 0.98f, 0.08f};
                     float d = 9.f;
                     switch (f) {
                         case 0:
                             d = sdf::Circle(uv, vec2(0.5f), 0.2f);
                             break;
                         case 1:
                             d = std::abs(sdf::Circle(uv, vec2(0.5f), 0.2f)) - 0.05f;
                             break;
                         case 2:
                             d = sdf::Box(uv, vec2(0.5f), vec2(0.19f), 0.03f);
                             break;
                         case 3:
                             d = std::min(sdf::Segment(uv, vec2(0.32f), vec2(0.68f)),
                                          sdf::Segment(uv, vec2(0.32f, 0.68f), vec2(0.68f, 0.32f))) -
                                 0.05f;
                             break;
                         case 4:
                             d = sdf::Polygon(uv, {{0.5f, 0.27f}, {0.74f, 0.68f}, {0.26f, 0.68f}});
                             break;
                         default:
                             for (int i = 0; i < 3; ++i)
                                 d = std::min(d, sdf::Box(uv, vec2(0.5f, 0.34f + 0.16f * i),
                                                          vec2(0.22f, 0.04f), 0.02f));
                             break;
                     }
                     vec3 base(shade[f] + 0.04f * (0.5f - uv.y));
                     return Lay(base, vec3(ink[f]), Cov(d));
                 },
                 {0.16f, 0.01f}});

    // 24 rainbow: each face a band of the spectrum with a holographic shimmer.
    s.push_back({"rainbow",
                 [](int f, vec2 uv) {
                     // Hues are a sixth of the circle apart. The gradient adds up to 0.08 and the
                     // shimmer 0.03 either way, so neighbouring bands overlap a little at their
                     // ends, and face 0 asks for hues down to about -0.11.
                     float centre = f / 6.f;
                     float t = (uv.x * 0.6f + uv.y * 0.4f) - 0.5f;
                     float shimmer = 0.03f * std::sin((uv.x - uv.y) * 18.f);
                     vec3 out = HsvToRgb(centre + t * 0.16f + shimmer, 0.78f, 1.f);
                     float sheen = std::exp(-std::pow((uv.x - uv.y * 0.5f - 0.2f) * 4.f, 2.f));
                     return Mix(out, vec3(1.f), sheen * 0.35f);
                 },
                 {0.22f, 0.0f}});

    return s;
}

// The cubie: dark plastic with a faint bevel, then the sticker with its own bevel and gloss.
// The cubie without its sticker is the same for every face: made once.
const Canvas& CubieBase() {
    // The worker threads can arrive here at the same time. A local static is initialised once,
    // with later callers waiting until it is ready, and it is const afterwards, so sharing it
    // needs no lock.
    static const Canvas base = [] {
        Canvas c(kSize, kSize);
        const vec2 centre(kSize * 0.5f);
        c.Shade([&](vec2 p) {
            float edge = sdf::Box(p, centre, vec2(kSize * 0.5f), 14.f);
            // edge is negative inside the cubie, so the rim lightens the last 8 pixels before the
            // border and leaves the middle unchanged.
            float rim = Smooth(-8.f, 0.f, edge);
            vec3 plastic = Hex3(0x17181D) + vec3(0.05f) * (1.f - p.y / kSize) + vec3(0.04f) * rim;
            return vec4(plastic, 1.f);
        });
        // The sticker's edge sits a little above the plastic: a dark line just around it.
        c.Shadow([&](vec2 p) { return sdf::Box(p, centre, vec2(kSticker * 0.5f), kRadius); },
                 vec4(0.f, 0.f, 0.f, 0.6f), 4.f, vec2(0.f, 1.5f));
        return c;
    }();
    return base;
}

Canvas RenderFace(const Skin& skin, int face) {
    // A copy is taken because the sticker is drawn onto it. The shared base has to stay clean for
    // the other faces.
    Canvas c = CubieBase();
    const vec2 centre(kSize * 0.5f);
    // Used twice: as the mask of the fill and, inside it, as the depth below the sticker's edge
    // that shapes the bevel.
    auto sticker = [&](vec2 p) { return sdf::Box(p, centre, vec2(kSticker * 0.5f), kRadius); };
    // The grain differs between the faces of a skin but comes out the same on every run, so the
    // textures can be reproduced.
    uint32_t seed = 1000u + face * 17u;
    c.Fill(sticker, [&](vec2 p) {
        // Pixel 10 becomes 0 and pixel 246 becomes 1, the range in which the skins' patterns are
        // written.
        vec2 uv = (p - vec2(kInset)) / kSticker;
        vec3 col = skin.paint(face, uv);
        float d = sticker(p);
        // Bevel: lighter at the top edge, darker at the bottom edge.
        float bevel = Smooth(-9.f, 0.f, d);
        // The bevel covers the outer 9 pixels. On the top edge it adds about 0.09, on the bottom
        // edge it takes away about 0.1, and halfway down the two nearly cancel, so the sides show
        // no jump.
        col += vec3(0.16f) * bevel * Clamp01(0.55f - uv.y) - vec3(0.18f) * bevel * Clamp01(uv.y - 0.45f);
        // Gloss: a soft highlight over the top part, curved.
        float curve = uv.y + 0.12f * std::pow(uv.x - 0.5f, 2.f) * 4.f;
        col += vec3(skin.style.gloss) * (1.f - Smooth(0.05f, 0.5f, curve)) * (1.f - bevel * 0.5f);
        col += vec3(skin.style.grain) * (Hash(int(p.x), int(p.y), seed) - 0.5f) * 2.f;
        // Bevel, gloss and grain are plain additions that can leave 0..1, so the clamp comes last.
        return vec4(glm::clamp(col, 0.f, 1.f), 1.f);
    });
    return c;
}

// An isometric 3x3x3 cube dressed in faces 1 (top), 3 (left) and 5 (right), with its shadow.
// C is the corner nearest the viewer, L the edge length in pixels.
void DrawIsoCube(Canvas& c, const std::vector<Canvas>& faces, vec2 C, float L) {
    // y points down, so a goes up to the right and b up to the left, 30 degrees from level. Both
    // have length L, as 0.866² + 0.5² = 1. From C these and down are the three edges that meet at
    // the near corner.
    const vec2 a = vec2(0.8660254f, -0.5f) * L, b = vec2(-0.8660254f, -0.5f) * L, down(0.f, L);
    const vec2 ground = C + down + vec2(0.f, L * 0.1f);
    // Dividing y by 0.28 flattens the circle to an ellipse 1.5 L wide on the ground. It is drawn
    // first so that the cube covers it.
    c.Shadow([&](vec2 p) { return (glm::length((p - ground) / vec2(1.f, 0.28f)) - L * 0.75f) * 0.5f; },
             vec4(0.f, 0.f, 0.f, 0.35f), L * 0.1f, vec2(0.f));
    struct Side {
        vec2 e1, e2;
        int tex;
        float light;
    };
    // tex is the 0-based face index, so faces needs at least five entries. The falling light
    // values tell the three sides apart even when their colours are alike.
    const Side sides[3] = {{a, b, 0, 1.06f}, {b, down, 2, 0.84f}, {a, down, 4, 0.68f}};
    for (const Side& s : sides) {
        // The inverse turns an offset from C into fractions along the two edges: C + e1 becomes
        // (1, 0), and the middle of the side becomes (0.5, 0.5).
        glm::mat2 inv = glm::inverse(glm::mat2(s.e1, s.e2));
        std::vector<vec2> quad = {C, C + s.e1, C + s.e1 + s.e2, C + s.e2};
        const Canvas& tex = faces[s.tex];
        for (int y = 0; y < c.h(); ++y)
            for (int x = 0; x < c.w(); ++x) {
                vec2 p(x + 0.5f, y + 0.5f);
                // p is in pixels here, so the half-pixel ramp needs no scaling. The quad's corners
                // are listed in order around the side, as a polygon requires.
                float cov = Clamp01(0.5f - sdf::Polygon(p, quad));
                if (cov <= 0) continue;
                // Pixels on the side's border can lie slightly outside it. Without the clamp a
                // fraction of 1 would give 3, whose cell position wraps to 0, and the opposite
                // edge of a texture would show there. The factor 3 repeats the face for three
                // cubies.
                vec2 st = glm::clamp(inv * (p - C), 0.f, 0.99999f) * 3.f;
                vec2 cell = st - glm::floor(st);
                vec4 t = tex.Sample(cell * float(tex.w()));
                // Colours are held multiplied by their alpha, so none may exceed it. The top's
                // light of 1.06 could cause that, hence the minimum. Coverage then scales colour
                // and alpha together.
                t = vec4(glm::min(vec3(t) * s.light, vec3(t.a)), t.a) * cov;
                vec4& d = c.At(x, y);
                // Puts the new colour over what is there, leaving the old one the share 1 - alpha.
                // This is what blends the side's soft edges with the shadow or tile behind.
                d = t + d * (1 - t.a);
            }
    }
}

Canvas RenderIcon(const std::vector<Canvas>& faces) {
    Canvas c(kSize, kSize);
    // The cube spans y from 134 - 94 = 40 to 134 + 94 = 228 and about 81 pixels to each side of
    // the middle, so it fits in 256 pixels.
    DrawIsoCube(c, faces, vec2(128.f, 134.f), 94.f);
    return c;
}

// The app icon: the classic cube on a rounded, glowing tile.
Canvas RenderAppIcon(const std::vector<Canvas>& classic) {
    const int S = 512;
    Canvas c(S, S);
    auto tile = [](vec2 p) { return sdf::Box(p, vec2(256.f), vec2(248.f), 112.f); };
    c.Fill(tile, [](vec2 p) {
        vec3 g = Mix(Hex3(0x8A7BFF), Hex3(0x3B8CF0), Smooth(0.f, 512.f, p.y * 0.8f + p.x * 0.2f));
        float glow = std::exp(-std::pow(glm::length(p - vec2(256.f, 230.f)) / 220.f, 2.f));
        return vec4(glm::min(g + vec3(0.22f) * glow, vec3(1.f)), 1.f);
    });
    // The cube has to come after the tile and before the gloss. It begins at y = 262 - 168 = 94,
    // so the gloss, which reaches down to 210, also lies over its top.
    DrawIsoCube(c, classic, vec2(256.f, 262.f), 168.f);
    // A soft gloss over the upper half of the tile.
    c.Fill([&](vec2 p) { return sdf::Intersect(tile(p), p.y - 210.f); },
           [](vec2 p) { return vec4(1.f, 1.f, 1.f, 0.1f * (1.f - Smooth(0.f, 210.f, p.y))); });
    return c;
}

// Renders and saves one skin. A failed save does not stop the rest, and the result is true only if
// every file was saved. An empty appIcon means that this skin makes no app icon.
bool WriteSkin(const std::string& dir, int number, const Skin& skin, const std::string& appIcon) {
    char name[64];
    std::vector<Canvas> faces;
    bool ok = true;
    for (int f = 0; f < 6; ++f) {
        // The six canvases are kept after saving because the icons are drawn from them.
        faces.push_back(RenderFace(skin, f));
        std::snprintf(name, sizeof name, "/skin_%03d_%03d.png", number, f + 1);
        // The save stands before && ok so that it still runs after an earlier failure. The other
        // way round, the first failure would skip the later files.
        ok = faces.back().SavePng(dir + name) && ok;
    }
    // The name buffer is reused, so this must follow the loop and stay ahead of the last save,
    // which reads it.
    std::snprintf(name, sizeof name, "/skin_icon_%03d.png", number);
    if (!appIcon.empty()) ok = RenderAppIcon(faces).SavePng(appIcon) && ok;
    return RenderIcon(faces).SavePng(dir + name) && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skin_gen OUT_DIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/Skins";
    const std::string appIcon = std::string(argv[1]) + "/UI/app_icon.png";
    // Both directories are made before the threads start, as WriteSkin only writes files into
    // them.
    if (!MakeDirs(dir) || !MakeDirs(std::string(argv[1]) + "/UI")) {
        std::fprintf(stderr, "skin_gen: cannot create %s\n", dir.c_str());
        return 1;
    }
    const std::vector<Skin> skins = MakeSkins();
    // hardware_concurrency may return 0 when the number is unknown, and the outer max then still
    // gives one thread.
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    // int rather than bool is needed: vector<bool> packs several flags into one word, and threads
    // writing neighbouring flags would race. With int each skin has its own memory location.
    std::vector<int> failed(skins.size(), 0);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            // Each thread takes every threads-th skin, so with 8 threads thread 0 gets 0, 8 and
            // 16. No skin is done twice and no lock is needed. t is captured by value because the
            // loop goes on changing it.
            for (size_t i = t; i < skins.size(); i += threads)
                failed[i] = !WriteSkin(dir, int(i) + 1, skins[i], i == 0 ? appIcon : "");
        });
    // The threads use local variables by reference and write to failed, so they must all finish
    // before it is read or main returns.
    for (auto& th : pool) th.join();
    for (size_t i = 0; i < skins.size(); ++i)
        if (failed[i]) {
            // Reports the first failed skin in list order, whichever thread finished first. Files
            // already written stay in place.
            std::fprintf(stderr, "skin_gen: skin %zu (%s) failed\n", i + 1, skins[i].name);
            return 1;
        }
    return 0;
}
