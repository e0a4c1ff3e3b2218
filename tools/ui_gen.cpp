// Writes the UI sprites (UI/*.png, with .sprite.json nine-slice sidecars where they stretch) and the
// 128x128 icons (UI/icon_*.png), white on transparent so the game can tint them.
// Usage: ui_gen OUT_DIR
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/Canvas.h"

using namespace art;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kLine = 10.f;  // icon stroke width, the same for every icon
// Output folder with "/UI" already added and no trailing slash. main sets it before the first
// Save, and Save and SaveSliced build their paths from it.
std::string gDir;
// Starts true and is only ever cleared, so one failed write does not stop the remaining sprites
// but still turns the exit code into 1 at the end of main.
bool gOk = true;

void Save(const Canvas& c, const std::string& name) {
    if (!c.SavePng(gDir + "/" + name + ".png")) gOk = false;
}

// The borders come in the order left, bottom, right, top, in pixels. Mixing up bottom and top
// would matter: the buttons have a thicker bottom border and the popup a much thicker top one.
// WriteSpriteBorder gets the path of the PNG, so both calls must build the same path.
void SaveSliced(const Canvas& c, const std::string& name, int l, int b, int r, int t) {
    Save(c, name);
    if (!WriteSpriteBorder(gDir + "/" + name + ".png", l, b, r, t)) gOk = false;
}

float Deg(float d) {
    return d * kPi / 180.f;
}
// Turns p about c. As y grows downwards here, a positive angle is clockwise on screen. Shapes are
// drawn turned by turning the sample point, so the shape itself appears turned the opposite way.
vec2 Rot(vec2 p, vec2 c, float a) {
    float s = std::sin(a), co = std::cos(a);
    vec2 d = p - c;
    return c + vec2(co * d.x - s * d.y, s * d.x + co * d.y);
}
// Shapes are signed distances in pixels, negative inside. Subtracting from the result grows a
// shape, adding shrinks it, and std::min joins two. Taking half the width off a segment's distance
// gives a stroke with round ends that reach w / 2 past a and b: the menu bars run from x = 26 to
// 102 with width 12, so they cover 20 to 108.
float Line(vec2 p, vec2 a, vec2 b, float w = kLine) {
    return sdf::Segment(p, a, b) - w * 0.5f;
}
float Ring(vec2 p, vec2 c, float r, float w = kLine) {
    return sdf::Stroke(sdf::Circle(p, c, r), w);
}
// Angles are in degrees, with 0 to the right and 90 at the top of the image, as the lock's shackle
// (0 to 180) shows. This is opposite to the y-down angles that Star and the lottery wedges use. An
// end angle may pass 360, as in the reset icon.
float ArcLine(vec2 p, vec2 c, float r, float a0, float a1, float w = kLine) {
    return sdf::Arc(p, c, r, Deg(a0), Deg(a1)) - w * 0.5f;
}
// The three points must not coincide, since the corner shift normalises the vector from each
// corner to the centroid.
float Tri(vec2 p, vec2 a, vec2 b, vec2 c, float round = 2.f) {
    // Shrink towards the centre, then round by the same amount, so the outline keeps its size.
    vec2 m = (a + b + c) / 3.f;
    // Each corner moves 1.6 times the rounding towards the centroid, because a corner has to
    // retreat further than the edges do: 3.2 units at the default rounding of 2.
    auto in = [&](vec2 v) { return v + glm::normalize(m - v) * round * 1.6f; };
    return sdf::Polygon(p, {in(a), in(b), in(c)}) - round;
}
// An arrow head at `tip` pointing along `dir`.
float Head(vec2 p, vec2 tip, vec2 dir, float len = 26.f, float half = 17.f) {
    // Normalising lets callers pass a direction of any length except zero, and keeps len and half
    // in pixels.
    dir = glm::normalize(dir);
    vec2 n(-dir.y, dir.x);
    vec2 base = tip - dir * len;
    return Tri(p, tip, base + n * half, base - n * half);
}
// Returns 2n corners that alternate between radius r0 (even) and r1 (odd). The first one sits at
// -90 degrees, which is straight up with y pointing down; for n = 5 the corners are 36 degrees
// apart.
std::vector<vec2> Star(vec2 c, float r0, float r1, int n = 5) {
    std::vector<vec2> pts;
    for (int i = 0; i < 2 * n; ++i) {
        float a = -kPi / 2 + i * kPi / n;
        pts.push_back(c + ((i & 1) ? r1 : r0) * vec2(std::cos(a), std::sin(a)));
    }
    return pts;
}
// An isometric cube outline with grid lines at the given fractions along each face's two edges.
float IsoCube(vec2 p, vec2 C, vec3 L, const std::vector<float>& gridA, const std::vector<float>& gridB) {
    // C is the corner nearest the viewer, where the three visible faces meet. From it, a runs up
    // to the right, b up to the left and down straight down, with lengths L.x, L.y and L.z.
    vec2 a = vec2(0.8660254f, -0.5f) * L.x, b = vec2(-0.8660254f, -0.5f) * L.y, down(0.f, L.z);
    // The corners must follow the silhouette in order, here clockwise from the top, or the polygon
    // would cross itself.
    std::vector<vec2> hex = {C + a + b, C + a, C + a + down, C + down, C + b + down, C + b};
    float d = sdf::Stroke(sdf::Polygon(p, hex), kLine);
    d = std::min(d, Line(p, C, C + a, 8.f));
    d = std::min(d, Line(p, C, C + b, 8.f));
    d = std::min(d, Line(p, C, C + down, 8.f));
    struct Face {
        vec2 e1, e2;
        const std::vector<float>* g1;
        const std::vector<float>* g2;
    };
    // Top, left and right face. gridA always divides the a edge and gridB the b and down edges, so
    // a grid line on the top face meets its continuation on the side face at the shared edge.
    const Face faces[3] = {{a, b, &gridA, &gridB}, {b, down, &gridB, &gridB}, {a, down, &gridA, &gridB}};
    for (const Face& f : faces) {
        // A fraction t along one edge gives a line that runs the full length of the other edge, so
        // g1 belongs to e1 and g2 to e2.
        for (float t : *f.g1) d = std::min(d, Line(p, C + f.e1 * t, C + f.e1 * t + f.e2, 5.f));
        for (float t : *f.g2) d = std::min(d, Line(p, C + f.e2 * t, C + f.e2 * t + f.e1, 5.f));
    }
    return d;
}

float Speaker(vec2 p) {
    // The outline is grown by 3 after this, which rounds its corners, so the drawn body reaches 3
    // units beyond these points.
    std::vector<vec2> body = {{22, 50}, {42, 50}, {66, 28}, {66, 100}, {42, 78}, {22, 78}};
    return sdf::Polygon(p, body) - 3.f;
}

float MusicNote(vec2 p) {
    auto head = [&](vec2 c) {
        // Turning the sample point clockwise by 25 degrees tilts the note head the other way, with
        // its right end raised.
        vec2 q = Rot(p, c, Deg(25.f)) - c;
        // Dividing by the axis factors turns an ellipse with half-axes 16.25 and 12.35 into a
        // circle of radius 13. The squeeze makes the distance grow up to 1 / 0.95 times too fast,
        // and the final 0.95 takes that back so the edge stays smooth.
        return (glm::length(q / vec2(1.25f, 0.95f)) - 13.f) * 0.95f;
    };
    float d = std::min(head(vec2(36, 94)), head(vec2(88, 84)));
    d = std::min(d, Line(p, vec2(50, 92), vec2(50, 32), 8.f));
    d = std::min(d, Line(p, vec2(102, 82), vec2(102, 22), 8.f));
    d = std::min(d, sdf::Polygon(p, {{46, 26}, {106, 14}, {106, 34}, {46, 46}}) - 1.f);
    return d;
}

// A name and a distance function over a 128x128 grid with y pointing down. The shape is a plain
// function pointer, so the lambdas in the table cannot capture anything.
struct Icon {
    const char* name;
    float (*shape)(vec2);
};

// main writes one white icon_<name>.png per entry, so a new entry needs no other change to be
// saved. Badges also looks up some shapes by name, and renaming one of those ends the program in
// IconShape.
const Icon kIcons[] = {
    {"menu",
     [](vec2 p) {
         float d = 1e9f;
         for (float y : {36.f, 64.f, 92.f}) d = std::min(d, Line(p, vec2(26, y), vec2(102, y), 12.f));
         return d;
     }},
    {"cube_size",
     [](vec2 p) {
         // Cuts at one and two thirds on the three edges give the usual 3x3 faces.
         return IsoCube(p, vec2(64, 66), vec3(46.f), {1 / 3.f, 2 / 3.f}, {1 / 3.f, 2 / 3.f});
     }},
    {"strange_cube",
     [](vec2 p) {
         // The strange cube's columns are 0.5, 1 and 1.5 wide.
         return IsoCube(p, vec2(55, 65), vec3(58.f, 36.f, 44.f), {0.5f / 3.f, 1.5f / 3.f},
                        {1 / 3.f, 2 / 3.f});
     }},
    {"scramble",
     [](vec2 p) {
         float d = 1e9f;
         auto curve = [&](float y0, float y1) {
             // The curve is drawn as 24 short strokes, each starting where the last one ended;
             // their round ends hide the joints.
             vec2 prev(18, y0);
             for (int i = 1; i <= 24; ++i) {
                 float t = i / 24.f;
                 float x = 18 + t * 70;
                 // The height stays level until t = 0.2 and again after 0.85, so the curve leaves
                 // and arrives horizontally and lines up with its arrow head.
                 float s = Smooth(0.2f, 0.85f, t);
                 vec2 cur(x, y0 + (y1 - y0) * s);
                 d = std::min(d, Line(p, prev, cur));
                 prev = cur;
             }
         };
         curve(38, 90);
         curve(90, 38);
         // The head is 26 long, so its base lies at x = 86, just before the curves end at 88, and
         // no gap shows between them.
         d = std::min(d, Head(p, vec2(112, 38), vec2(1, 0)));
         d = std::min(d, Head(p, vec2(112, 90), vec2(1, 0)));
         return d;
     }},
    {"reset",
     [](vec2 p) {
         vec2 c(64, 66);
         float r = 38;
         // 440 is 80 degrees plus a full turn, so the arc covers 315 degrees and leaves a gap
         // between 80 and 125 at the top.
         float d = ArcLine(p, c, r, 125.f, 440.f);
         float th = Deg(80.f);
         // The sine is negated because arc angles rise towards the top of the image while y grows
         // downwards. dir below is the derivative of this point by the angle, so it points the way
         // the arc runs.
         vec2 at = c + r * vec2(std::cos(th), -std::sin(th));
         vec2 dir(-std::sin(th), -std::cos(th));
         // The tip goes 14 past the end of the arc. With a head 26 long, its base falls 12 before
         // that end and covers the stroke's round cap.
         return std::min(d, Head(p, at + glm::normalize(dir) * 14.f, dir));
     }},
    {"undo",
     [](vec2 p) {
         float d = Line(p, vec2(40, 46), vec2(76, 46));
         // The half circle spans y = 73 - 27 = 46 to 73 + 27 = 100, exactly the heights of the two
         // straight lines it joins. Moving one line means changing the centre or radius too.
         d = std::min(d, ArcLine(p, vec2(76, 73), 27.f, -90.f, 90.f));
         d = std::min(d, Line(p, vec2(76, 100), vec2(44, 100)));
         return std::min(d, Head(p, vec2(16, 46), vec2(-1, 0)));
     }},
    {"redo",
     [](vec2 p) {
         // Mirroring the sample point lets the undo drawing below appear flipped, so its arrow
         // points right. The coordinates repeat those of undo and have to change together with
         // them.
         p.x = 128.f - p.x;
         float d = Line(p, vec2(40, 46), vec2(76, 46));
         d = std::min(d, ArcLine(p, vec2(76, 73), 27.f, -90.f, 90.f));
         d = std::min(d, Line(p, vec2(76, 100), vec2(44, 100)));
         return std::min(d, Head(p, vec2(16, 46), vec2(-1, 0)));
     }},
    {"view_reset",
     [](vec2 p) {
         // The overlap of two circles 72 apart forms the eye: it spans y = 40 to 88 and comes to
         // points at x = 16 and 112.
         float lens = sdf::Intersect(sdf::Circle(p, vec2(64, 100), 60.f), sdf::Circle(p, vec2(64, 28), 60.f));
         float d = sdf::Stroke(lens, kLine);
         float pupil = sdf::Subtract(sdf::Circle(p, vec2(64, 64), 17.f), sdf::Circle(p, vec2(57, 57), 6.f));
         return std::min(d, pupil);
     }},
    {"timer",
     [](vec2 p) {
         vec2 c(64, 72);
         float d = Ring(p, c, 40.f);
         d = std::min(d, sdf::Box(p, vec2(64, 18), vec2(13, 6), 3.f));
         d = std::min(d, Line(p, vec2(64, 22), vec2(64, 32), 8.f));
         d = std::min(d, Line(p, vec2(98, 34), vec2(106, 26), 9.f));
         d = std::min(d, Line(p, c, c + vec2(0, -24), 8.f));
         return std::min(d, Line(p, c, c + vec2(17, 0), 8.f));
     }},
    {"skin",
     [](vec2 p) {
         // An ellipse with half-axes 50 and 43, made by stretching y. The factor 0.9 keeps the
         // slope of the distance close to one, so its edge is about as sharp as that of the true
         // circles cut out of it.
         float d = (glm::length((p - vec2(62, 64)) / vec2(1.f, 0.86f)) - 50.f) * 0.9f;
         d = sdf::Subtract(d, sdf::Circle(p, vec2(86, 86), 11.f));
         d = sdf::Subtract(d, sdf::Circle(p, vec2(108, 92), 18.f));
         for (vec2 c : {vec2(38, 58), vec2(54, 36), vec2(80, 38), vec2(48, 86)})
             d = sdf::Subtract(d, sdf::Circle(p, c, 9.f));
         return d;
     }},
    {"settings",
     [](vec2 p) {
         vec2 c(64, 64);
         float d = sdf::Circle(p, c, 36.f);
         for (int i = 0; i < 8; ++i) {
             // The sample point turns back by i * 45 degrees, so the single tooth tested at the
             // top appears at eight places around the hub. It spans y = 10 to 34 and so overlaps
             // the disc, whose top is at 28.
             vec2 q = Rot(p, c, -i * kPi / 4.f);
             d = std::min(d, sdf::Box(q, vec2(64, 64 - 42), vec2(10, 12), 3.f));
         }
         return sdf::Subtract(d, sdf::Circle(p, c, 15.f));
     }},
    {"daily_gift",
     [](vec2 p) {
         float body = sdf::Box(p, vec2(64, 86), vec2(36, 26), 5.f);
         float lid = sdf::Box(p, vec2(64, 52), vec2(44, 10), 5.f);
         float d = std::min(body, lid);
         // This slot at y = 63 to 69 separates lid from body, and the next one cuts the vertical
         // ribbon through both.
         d = sdf::Subtract(d, sdf::Box(p, vec2(64, 66), vec2(50, 3), 0.f));
         d = sdf::Subtract(d, sdf::Box(p, vec2(64, 78), vec2(3.5f, 40), 0.f));
         float bow = std::min(Ring(p, vec2(50, 30), 11.f, 8.f), Ring(p, vec2(78, 30), 11.f, 8.f));
         // Trims the bow at y = 42, the top of the lid, before it is joined on. Otherwise the
         // rings, which reach down to 45, would run into the ribbon slot.
         bow = sdf::Subtract(bow, sdf::Box(p, vec2(64, 48), vec2(40, 6), 0.f));
         return std::min(d, bow);
     }},
    {"online_reward",
     [](vec2 p) {
         vec2 c(56, 58);
         float clock = std::min(Ring(p, c, 38.f), Line(p, c, c + vec2(0, -22), 8.f));
         clock = std::min(clock, Line(p, c, c + vec2(16, 0), 8.f));
         float star = sdf::Polygon(p, Star(vec2(96, 94), 30.f, 13.f)) - 2.f;
         // The same star grown by 8 more than the visible one. Cutting it from the clock first
         // leaves a clear margin of 8 around the star, which is needed because both are the same
         // white.
         float gap = sdf::Polygon(p, Star(vec2(96, 94), 30.f, 13.f)) - 10.f;
         return std::min(sdf::Subtract(clock, gap), star);
     }},
    {"lottery",
     [](vec2 p) {
         vec2 c(64, 70);
         float d = Ring(p, c, 42.f, 9.f);
         float r = glm::length(p - c);
         float a = std::atan2(p.y - c.y, p.x - c.x) + kPi;
         int sector = static_cast<int>(a / (kPi / 4.f)) % 8;
         // Alternate wedges, their edges straight lines through the centre.
         float wedge = 1e9f;
         // Stepping by two draws four of the eight 45-degree wedges.
         for (int i = 0; i < 8; i += 2) {
             float a0 = i * kPi / 4.f - kPi, a1 = a0 + kPi / 4.f;
             // The outer corners lie at 34 / cos(22.5 degrees), about 36.8, so the straight edge
             // between them just touches the circle of radius 34. The triangle therefore covers
             // its whole sector, and the intersection after the loop trims it to a round rim.
             vec2 e0 = c + 34.f * vec2(std::cos(a0), std::sin(a0)) / std::cos(kPi / 8.f);
             vec2 e1 = c + 34.f * vec2(std::cos(a1), std::sin(a1)) / std::cos(kPi / 8.f);
             wedge = std::min(wedge, sdf::Polygon(p, {c, e0, e1}));
         }
         (void)sector;
         wedge = sdf::Intersect(wedge, r - 34.f);
         d = std::min(d, wedge);
         // Cutting radius 13 and then adding a disc of 7 leaves a clear ring 6 wide around the
         // hub, so the order matters.
         d = sdf::Subtract(d, sdf::Circle(p, c, 13.f));
         d = std::min(d, sdf::Circle(p, c, 7.f));
         float pointer = Tri(p, vec2(64, 40), vec2(50, 10), vec2(78, 10), 3.f);
         // A larger triangle is cut away before the pointer is joined, which keeps a gap between
         // the pointer and the wheel.
         d = sdf::Subtract(d, Tri(p, vec2(64, 46), vec2(44, 4), vec2(84, 4), 3.f));
         return std::min(d, pointer);
     }},
    {"sound_on",
     [](vec2 p) {
         float d = Speaker(p);
         d = std::min(d, ArcLine(p, vec2(66, 64), 18.f, -50.f, 50.f, 9.f));
         return std::min(d, ArcLine(p, vec2(66, 64), 36.f, -50.f, 50.f, 9.f));
     }},
    {"sound_off",
     [](vec2 p) {
         float d = Speaker(p);
         d = std::min(d, Line(p, vec2(82, 50), vec2(108, 78), 9.f));
         return std::min(d, Line(p, vec2(82, 78), vec2(108, 50), 9.f));
     }},
    {"music_on", [](vec2 p) { return MusicNote(p); }},
    {"music_off",
     [](vec2 p) {
         // The cut is 22 wide and the slash drawn over it 9, which leaves 6.5 clear on either side
         // so the slash stays readable against the note.
         float d = sdf::Subtract(MusicNote(p), Line(p, vec2(16, 16), vec2(112, 112), 22.f));
         return std::min(d, Line(p, vec2(18, 18), vec2(110, 110), 9.f));
     }},
    {"video",
     [](vec2 p) {
         float d = sdf::Stroke(sdf::Box(p, vec2(64, 64), vec2(46, 36), 16.f), kLine);
         return std::min(d, Tri(p, vec2(84, 64), vec2(54, 46), vec2(54, 82), 3.f));
     }},
    {"star", [](vec2 p) { return sdf::Polygon(p, Star(vec2(64, 68), 56.f, 23.f)) - 4.f; }},
    {"coin",
     [](vec2 p) {
         vec2 c(64, 64);
         float d = sdf::Circle(p, c, 50.f);
         d = sdf::Subtract(d, Ring(p, c, 39.f, 5.f));
         // The star's centre is 3 below the coin's because a five-pointed star reaches less far
         // down than up: 25 above its centre but only about 20 below.
         return sdf::Subtract(d, sdf::Polygon(p, Star(vec2(64, 67), 25.f, 11.f)) - 1.f);
     }},
    {"close",
     [](vec2 p) {
         return std::min(Line(p, vec2(34, 34), vec2(94, 94), 14.f),
                         Line(p, vec2(94, 34), vec2(34, 94), 14.f));
     }},
    {"check",
     [](vec2 p) {
         return std::min(Line(p, vec2(28, 66), vec2(52, 90), 14.f),
                         Line(p, vec2(52, 90), vec2(102, 38), 14.f));
     }},
    {"lock",
     [](vec2 p) {
         // The half circle ends at x = 64 - 24 = 40 and 64 + 24 = 88, where the two legs start.
         // They run to y = 62, inside the body that begins at 54.
         float shackle =
             std::min(ArcLine(p, vec2(64, 48), 24.f, 0.f, 180.f),
                      std::min(Line(p, vec2(40, 48), vec2(40, 62)), Line(p, vec2(88, 48), vec2(88, 62))));
         float body = sdf::Box(p, vec2(64, 84), vec2(38, 30), 8.f);
         float hole =
             std::min(sdf::Circle(p, vec2(64, 78), 8.f), sdf::Box(p, vec2(64, 92), vec2(3.5f, 10), 2.f));
         return std::min(shackle, sdf::Subtract(body, hole));
     }},
    {"plus",
     [](vec2 p) {
         return std::min(Line(p, vec2(64, 28), vec2(64, 100), 14.f),
                         Line(p, vec2(28, 64), vec2(100, 64), 14.f));
     }},
    {"hint",
     [](vec2 p) {
         // A light bulb: the glass, its neck and two rings of the base.
         float d = Ring(p, vec2(64, 50), 30.f);
         d = std::min(d, Line(p, vec2(52, 78), vec2(54, 88)));
         d = std::min(d, Line(p, vec2(76, 78), vec2(74, 88)));
         d = std::min(d, Line(p, vec2(50, 96), vec2(78, 96)));
         d = std::min(d, Line(p, vec2(56, 110), vec2(72, 110)));
         // A short arc inside the upper left of the glass, drawn as a glint.
         return std::min(d, ArcLine(p, vec2(64, 50), 16.f, 100.f, 170.f, 6.f));
     }},
    {"solve",
     [](vec2 p) {
         // Play: the solution runs on the cube.
         return std::min(Tri(p, vec2(46, 26), vec2(106, 64), vec2(46, 102), 6.f),
                         Line(p, vec2(22, 30), vec2(22, 98), 12.f));
     }},
    {"arrow",
     [](vec2 p) {
         // The hint's arrow over the cube, pointing right; stretched to its rect.
         return std::min(sdf::Box(p, vec2(44, 64), vec2(40, 15), 6.f),
                         Head(p, vec2(124, 64), vec2(1, 0), 48.f, 44.f));
     }},
};

// Returns a pointer to the shape function of the named icon. An unknown name ends the whole
// program with code 1, so sprites that come later are not written.
float (*IconShape(const std::string& name))(vec2) {
    for (const Icon& i : kIcons)
        if (name == i.name) return i.shape;
    std::fprintf(stderr, "ui_gen: no icon %s\n", name.c_str());
    std::exit(1);
}

// Shapes are defined on a 128 grid, so the pixel position is scaled up by s and the distance
// scaled back down to output pixels. With size = 64, s is 2: pixel (10, 10) samples (20, 20), and
// a distance of 6 becomes 3.
Canvas WhiteIcon(float (*shape)(vec2), int size = 128) {
    Canvas c(size, size);
    float s = 128.f / size;
    c.Fill([&](vec2 p) { return shape(p * s) / s; }, vec4(1.f));
    return c;
}

// A coloured version of an icon shape: gradient fill, darker rim, soft highlight and a drop shadow.
Canvas ColourIcon(float (*shape)(vec2), vec3 top, vec3 bottom, vec3 rim) {
    Canvas c(128, 128);
    // The layers go from back to front: shadow, rim, then face. Each one paints over the last, so
    // this order has to stay.
    c.Shadow(shape, vec4(0.f, 0.f, 0.f, 0.3f), 6.f, vec2(0.f, 4.f));
    // The rim grows the shape by 2 and the face below shrinks it by 3, so a rim 5 pixels wide
    // remains visible.
    auto outer = [&](vec2 p) { return shape(p) - 2.f; };
    c.Fill(outer, vec4(rim, 1.f));
    c.Fill([&](vec2 p) { return shape(p) + 3.f; },
           [&](vec2 p) {
               vec3 g = Mix(top, bottom, Smooth(20.f, 110.f, p.y));
               // Brightens the part above y = 30 by 0.18 and fades out by 62. The sum can pass 1,
               // hence the clamp on the next line.
               g += vec3(0.18f) * (1.f - Smooth(30.f, 62.f, p.y));
               return vec4(glm::min(g, vec3(1.f)), 1.f);
           });
    return c;
}

// --- sprites ---

void Buttons() {
    struct Size {
        const char* name;
        int w, h, radius, rim;
    };
    for (const Size& s : {Size{"button_small", 64, 64, 16, 5}, Size{"button", 128, 128, 32, 8},
                          Size{"button_large", 192, 192, 48, 12}}) {
        Canvas c(s.w, s.h);
        // The half size is one pixel short on each side, which leaves room for a soft edge inside
        // the canvas.
        vec2 half(s.w * 0.5f - 1.f, s.h * 0.5f - 1.f), mid(s.w * 0.5f, s.h * 0.5f);
        float r = float(s.radius);
        // The lower rim shows under the face: a pressable look that survives tinting.
        c.Fill([&](vec2 p) { return sdf::Box(p, mid, half, r); }, vec4(vec3(0.74f), 1.f));
        c.Fill(
            [&](vec2 p) {
                // Moving the centre up by half the rim and cutting the half height by as much
                // keeps the top edge in place and raises the bottom by the full rim. For "button"
                // the base spans y = 1 to 127 and the face 1 to 119.
                return sdf::Box(p, mid - vec2(0.f, s.rim * 0.5f), half - vec2(0.f, s.rim * 0.5f), r);
            },
            [&](vec2 p) {
                float t = p.y / s.h;
                float v = 1.f - 0.07f * Smooth(0.3f, 1.f, t);
                return vec4(vec3(v), 1.f);
            });
        // The border must contain the whole rounded corner, so it is the radius plus the 1-pixel
        // margin and one spare. The bottom adds the rim: "button" gets 34, and 42 at the bottom.
        int bx = s.radius + 2;
        SaveSliced(c, s.name, bx, bx + s.rim, bx, bx);
    }
}

void Pill() {
    Canvas c(128, 64);
    c.Fill([](vec2 p) { return sdf::Box(p, vec2(64, 32), vec2(63, 31), 31.f); },
           [](vec2 p) { return vec4(vec3(1.f - 0.06f * Smooth(20.f, 64.f, p.y)), 1.f); });
    // Left and right hold the margin of 1 plus the radius of 31, so the round ends keep their
    // shape. Top and bottom take 31 each, leaving two rows in the middle to stretch.
    SaveSliced(c, "pill", 32, 31, 32, 31);

    Canvas circle(128, 128);
    circle.Fill([](vec2 p) { return sdf::Circle(p, vec2(64), 63.f); }, vec4(1.f));
    Save(circle, "circle");
}

void Panel() {
    // m is the empty margin that the shadow spreads into, and r the corner radius. The border of m
    // + r + 4 = 60 covers both and leaves 72 pixels to stretch.
    const int S = 192, m = 24, r = 32;
    Canvas c(S, S);
    auto body = [&](vec2 p) { return sdf::Box(p, vec2(S * 0.5f), vec2(S * 0.5f - m), float(r)); };
    c.Shadow(body, vec4(0.12f, 0.1f, 0.25f, 0.35f), 16.f, vec2(0.f, 6.f));
    c.Fill(body, vec4(1.f));
    SaveSliced(c, "panel", m + r + 4, m + r + 4, m + r + 4, m + r + 4);
}

void PopupFrame() {
    const int W = 320, H = 384, m = 24, r = 40, band = 92;
    Canvas c(W, H);
    auto body = [&](vec2 p) {
        return sdf::Box(p, vec2(W * 0.5f, H * 0.5f), vec2(W * 0.5f - m, H * 0.5f - m), float(r));
    };
    c.Shadow(body, vec4(0.1f, 0.08f, 0.25f, 0.45f), 18.f, vec2(0.f, 8.f));
    c.Fill(body, [&](vec2 p) {
        // Measured from the top of the body, not of the canvas, so the coloured band covers the
        // first 92 pixels inside the margin.
        float y = p.y - m;
        if (y < band) {
            // Deep enough that the white title reads at 4.5:1 or more from top to bottom.
            vec3 g = Mix(Hex3(0x5B4BD8), Hex3(0x3F45C0), y / band);
            g += vec3(0.06f) * (1.f - Smooth(0.f, band * 0.5f, y));
            return vec4(g, 1.f);
        }
        // A thin shade under the band, then the white body fading to a faint lavender.
        float shade = 1.f - 0.1f * (1.f - Smooth(0.f, 8.f, y - band));
        vec3 col = Mix(vec3(1.f), Hex3(0xF1F0FA), Smooth(band, H - 2.f * m, y)) * shade;
        return vec4(col, 1.f);
    });
    // The top border is 24 + 92 + 12 = 128. The extra 12 takes in the 8-pixel shade under the
    // band, so neither the title band nor its shade is stretched when the popup grows taller.
    SaveSliced(c, "popup_frame", m + r + 4, m + r + 4, m + r + 4, m + band + 12);
}

void Badges() {
    // Close: red disc, white ring and cross.
    {
        Canvas c(96, 96);
        // The disc sits 2 above the middle of the canvas to leave room for the shadow, which is
        // shifted down by 3.
        vec2 m(48, 46);
        c.Shadow([&](vec2 p) { return sdf::Circle(p, m, 40.f); }, vec4(0.f, 0.f, 0.f, 0.35f), 6.f,
                 vec2(0.f, 3.f));
        // White radius 41 under a coloured 35 leaves a ring 6 wide.
        c.Fill([&](vec2 p) { return sdf::Circle(p, m, 41.f); }, vec4(1.f));
        c.Fill(
            [&](vec2 p) { return sdf::Circle(p, m, 35.f); },
            [&](vec2 p) { return vec4(Mix(Hex3(0xFF7A7A), Hex3(0xE0303A), Smooth(12.f, 84.f, p.y)), 1.f); });
        c.Fill(
            [&](vec2 p) {
                return std::min(Line(p, m + vec2(-14), m + vec2(14), 9.f),
                                Line(p, m + vec2(14, -14), m + vec2(-14, 14), 9.f));
            },
            vec4(1.f));
        // These coloured sprites have plain names, while main prefixes the white ones with
        // "icon_", so close.png and icon_close.png can exist side by side.
        Save(c, "close");
    }
    // Notification mark.
    {
        Canvas c(48, 48);
        c.Fill([](vec2 p) { return sdf::Circle(p, vec2(24), 22.f); }, vec4(1.f));
        c.Fill([](vec2 p) { return sdf::Circle(p, vec2(24), 17.f); },
               [](vec2 p) {
                   vec3 g = Mix(Hex3(0xFF6B6B), Hex3(0xE8202C), Smooth(8.f, 42.f, p.y));
                   // A small highlight up and to the left of the centre, gone 6 pixels from (19,
                   // 17).
                   g += vec3(0.2f) * (1.f - Smooth(0.f, 6.f, glm::length(p - vec2(19, 17))));
                   return vec4(glm::min(g, vec3(1.f)), 1.f);
               });
        Save(c, "red_dot");
    }
    // Check: green disc with a white tick.
    {
        Canvas c(96, 96);
        vec2 m(48, 46);
        c.Shadow([&](vec2 p) { return sdf::Circle(p, m, 40.f); }, vec4(0.f, 0.f, 0.f, 0.3f), 6.f,
                 vec2(0.f, 3.f));
        c.Fill([&](vec2 p) { return sdf::Circle(p, m, 41.f); }, vec4(1.f));
        c.Fill(
            [&](vec2 p) { return sdf::Circle(p, m, 35.f); },
            [&](vec2 p) { return vec4(Mix(Hex3(0x5EE38B), Hex3(0x1FAE55), Smooth(12.f, 84.f, p.y)), 1.f); });
        c.Fill(
            [&](vec2 p) {
                return std::min(Line(p, m + vec2(-17, 1), m + vec2(-5, 13), 10.f),
                                Line(p, m + vec2(-5, 13), m + vec2(18, -12), 10.f));
            },
            vec4(1.f));
        Save(c, "check");
    }
    // Lock: a gold padlock.
    {
        Canvas c = ColourIcon(IconShape("lock"), Hex3(0xFFD75E), Hex3(0xF0A020), Hex3(0x9A5B10));
        Save(c, "lock");
    }
    // Play-video badge: a green rounded badge with a play triangle.
    {
        Canvas c(128, 96);
        auto body = [](vec2 p) { return sdf::Box(p, vec2(64, 46), vec2(56, 38), 20.f); };
        c.Shadow(body, vec4(0.f, 0.f, 0.f, 0.3f), 6.f, vec2(0.f, 3.f));
        c.Fill([&](vec2 p) { return body(p) - 3.f; }, vec4(1.f));
        c.Fill(body, [](vec2 p) {
            vec3 g = Mix(Hex3(0xFFB547), Hex3(0xFF6A2B), Smooth(10.f, 86.f, p.y));
            g += vec3(0.14f) * (1.f - Smooth(8.f, 40.f, p.y));
            return vec4(glm::min(g, vec3(1.f)), 1.f);
        });
        // The triangle reaches further right than left of x = 64, so that its visual weight looks
        // centred.
        c.Fill([](vec2 p) { return Tri(p, vec2(86, 46), vec2(50, 24), vec2(50, 68), 4.f); }, vec4(1.f));
        Save(c, "video_badge");
    }
    // Coloured coin and star for rewards and fly icons.
    Save(ColourIcon(IconShape("coin"), Hex3(0xFFE070), Hex3(0xF5A623), Hex3(0xB86E00)), "coin");
    Save(ColourIcon(IconShape("star"), Hex3(0xFFE45C), Hex3(0xFFB020), Hex3(0xC77800)), "star");
    Save(ColourIcon(IconShape("daily_gift"), Hex3(0xFF7AA8), Hex3(0xE83E6C), Hex3(0x9C1E44)), "gift");
}

void Tiles() {
    const int S = 192, m = 12, r = 28;
    // Both frames use this one card and the same borders of 12 + 28 + 4 = 44, so the plain and the
    // selected frame line up when one replaces the other.
    auto card = [&](vec2 p) { return sdf::Box(p, vec2(S * 0.5f), vec2(S * 0.5f - m), float(r)); };
    {
        Canvas c(S, S);
        c.Shadow(card, vec4(0.1f, 0.1f, 0.3f, 0.25f), 8.f, vec2(0.f, 3.f));
        c.Fill(card, Hex(0xDCE0EA));
        c.Fill([&](vec2 p) { return card(p) + 3.f; },
               [](vec2 p) { return vec4(Mix(vec3(1.f), Hex3(0xF3F4F9), Smooth(0.f, 192.f, p.y)), 1.f); });
        SaveSliced(c, "tile_frame", m + r + 4, m + r + 4, m + r + 4, m + r + 4);
    }
    {
        Canvas c(S, S);
        // With no offset the shadow spreads evenly and becomes a golden glow around the tile.
        c.Shadow(card, vec4(1.f, 0.75f, 0.1f, 0.8f), 10.f, vec2(0.f));
        c.Fill(
            [&](vec2 p) { return card(p) - 1.f; },
            [](vec2 p) { return vec4(Mix(Hex3(0xFFD84A), Hex3(0xFF9F1A), Smooth(0.f, 192.f, p.y)), 1.f); });
        // The gold below was grown by 1 and this face is shrunk by 7, which leaves a gold frame 8
        // wide.
        c.Fill(
            [&](vec2 p) { return card(p) + 7.f; },
            [](vec2 p) { return vec4(Mix(Hex3(0xFFFDF2), Hex3(0xFFF3D6), Smooth(0.f, 192.f, p.y)), 1.f); });
        SaveSliced(c, "tile_frame_selected", m + r + 4, m + r + 4, m + r + 4, m + r + 4);
    }
}

void Progress() {
    // Shared by the back and the fill, so the two line up when laid over each other at the same
    // size.
    auto pill = [](vec2 p) { return sdf::Box(p, vec2(64, 20), vec2(63, 19), 19.f); };
    {
        Canvas c(128, 40);
        c.Fill(pill, vec4(0.08f, 0.07f, 0.2f, 0.35f));
        // Inner shadow along the top edge.
        c.Fill([&](vec2 p) { return sdf::Subtract(pill(p), sdf::Box(p, vec2(64, 23), vec2(63, 19), 19.f)); },
               vec4(0.f, 0.f, 0.f, 0.25f));
        SaveSliced(c, "progress_back", 20, 19, 20, 19);
    }
    {
        Canvas c(128, 40);
        // Shrinking by 3 keeps an edge of the back visible around the fill.
        c.Fill([&](vec2 p) { return pill(p) + 3.f; },
               [](vec2 p) {
                   vec3 g = Mix(Hex3(0xFFE36B), Hex3(0xFF9A1F), Smooth(4.f, 36.f, p.y));
                   return vec4(g, 1.f);
               });
        c.Fill([](vec2 p) { return sdf::Box(p, vec2(64, 12), vec2(52, 4), 4.f); },
               vec4(1.f, 1.f, 1.f, 0.45f));
        // The same borders as the back: margin 1 plus radius 19 at the sides, and two rows left to
        // stretch in height.
        SaveSliced(c, "progress_fill", 20, 19, 20, 19);
    }
}

void Toggles() {
    for (bool on : {true, false}) {
        Canvas c(128, 72);
        auto track = [](vec2 p) { return sdf::Box(p, vec2(64, 36), vec2(58, 30), 30.f); };
        // 36 and 92 are the centres of the track's round ends, so the knob of radius 25 keeps an
        // even gap of 5 inside the end radius of 30.
        vec2 knob = on ? vec2(92, 36) : vec2(36, 36);
        c.Fill(track, [on](vec2 p) {
            vec3 g = on ? Mix(Hex3(0x6BE58C), Hex3(0x2EBE5A), Smooth(6.f, 66.f, p.y))
                        : Mix(Hex3(0xD5D9E2), Hex3(0xB6BCC9), Smooth(6.f, 66.f, p.y));
            return vec4(g, 1.f);
        });
        c.Shadow([&](vec2 p) { return sdf::Circle(p, knob, 24.f); }, vec4(0.f, 0.f, 0.f, 0.3f), 5.f,
                 vec2(0.f, 2.f));
        c.Fill([&](vec2 p) { return sdf::Circle(p, knob, 25.f); },
               [](vec2 p) { return vec4(vec3(1.f - 0.08f * Smooth(20.f, 60.f, p.y)), 1.f); });
        Save(c, on ? "toggle_on" : "toggle_off");
    }
}

void Background() {
    const int W = 384, H = 768;
    Canvas c(W, H);
    c.Shade([&](vec2 p) {
        float t = p.y / H;
        vec3 top = Hex3(0xDDE8FF), mid = Hex3(0xEFE8FF), bottom = Hex3(0xFFE6EF);
        // Two linear blends that meet at the middle colour when t = 0.5, so there is no visible
        // step.
        vec3 g = t < 0.5f ? Mix(top, mid, t * 2.f) : Mix(mid, bottom, (t - 0.5f) * 2.f);
        // A faint glow behind the cube's place.
        float glow = std::exp(
            -std::pow(glm::length((p - vec2(W * 0.5f, H * 0.45f)) / vec2(W * 0.6f, H * 0.32f)), 2.f));
        return vec4(glm::min(g + vec3(0.06f) * glow, vec3(1.f)), 1.f);
    });
    // Soft round shapes drifting in the background.
    Rng rng(7);
    // The fixed seed gives the same circles on each run. They share one random stream, so an extra
    // draw inside the loop would change the ones that follow.
    for (int i = 0; i < 9; ++i) {
        vec2 ctr(rng.Uniform(0.f, float(W)), rng.Uniform(0.f, float(H)));
        float r = rng.Uniform(30.f, 90.f);
        float a = rng.Uniform(0.05f, 0.12f);
        // Each circle gets its own canvas so that the blur softens only that circle and leaves the
        // gradient and the earlier ones untouched.
        Canvas blob(W, H);
        blob.Fill([&](vec2 p) { return sdf::Circle(p, ctr, r); }, vec4(1.f, 1.f, 1.f, a));
        blob.Blur(10.f);
        c.Over(blob);
    }
    Save(c, "bg_play");
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage, 1 a folder or file that could not be written, and 0 that the
    // whole set was saved.
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_gen OUT_DIR\n");
        return 2;
    }
    gDir = std::string(argv[1]) + "/UI";
    // The folder must exist before the first Save, so a failure here stops the run at once instead
    // of failing for each sprite.
    if (!MakeDirs(gDir)) {
        std::fprintf(stderr, "ui_gen: cannot create %s\n", gDir.c_str());
        return 1;
    }
    for (const Icon& icon : kIcons) Save(WhiteIcon(icon.shape), std::string("icon_") + icon.name);
    Buttons();
    Pill();
    Panel();
    PopupFrame();
    Badges();
    Tiles();
    Progress();
    Toggles();
    Background();
    if (!gOk) std::fprintf(stderr, "ui_gen: some files could not be written\n");
    return gOk ? 0 : 1;
}
