// Checks the generated art and sound in a resources folder: every file the game loads is there, has
// the right size and format, skins keep their six faces apart, icons are white for tinting, nine-slice
// borders fit, and sounds have the right length, are audible, do not clip and (music) loop cleanly.
// Usage: asset_check RESOURCES_DIR      (exit code 1 when a check fails)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "art/Canvas.h"
#include "audio/Wav.h"

using namespace art;

namespace {

// Totals shared by all the checks; main prints them and derives the exit code from gFailed.
int gPassed = 0, gFailed = 0;

// Records a failure without stopping, so one run reports as many problems as it can reach. Passes
// are only counted.
void Check(bool ok, const std::string& what) {
    if (ok) {
        ++gPassed;
    } else {
        ++gFailed;
        std::printf("FAILED: %s\n", what.c_str());
    }
}

// The format may use at most two int conversions; an unused b is ignored. Text beyond 127
// characters is cut off.
std::string Fmt(const char* f, int a, int b = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

// Straight colour of a pixel.
vec4 Px(const Canvas& c, int x, int y) {
    // Undoes the canvas's premultiplication, so colour tests do not depend on alpha. A fully
    // transparent pixel has no colour to recover and comes back as zeros.
    vec4 p = c.At(x, y);
    return p.a > 0 ? vec4(vec3(p) / p.a, p.a) : vec4(0.f);
}

// The weights add up to 1, so white gives 1 and the thresholds below read as fractions of white.
float Luma(vec3 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// An 8x8 grid of mean colours over the sticker: what the eye compares between faces.
std::vector<vec3> Signature(const Canvas& c) {
    std::vector<vec3> sig(64, vec3(0.f));
    // The 24 px margin leaves out the border. On a 256 px face, 208 px remain, which makes eight
    // cells of 26 px with nothing left over.
    const int lo = 24, hi = c.w() - 24, cell = (hi - lo) / 8;
    for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx) {
            vec3 acc(0.f);
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) acc += vec3(Px(c, lo + gx * cell + x, lo + gy * cell + y));
            sig[gy * 8 + gx] = acc / float(cell * cell);
        }
    return sig;
}

// Mean RGB distance per grid cell, from 0 for equal signatures to about 1.73 for black against
// white. Both must have the same length.
float SignatureDistance(const std::vector<vec3>& a, const std::vector<vec3>& b) {
    float d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += glm::length(a[i] - b[i]);
    return d / a.size();
}

vec3 MeanSticker(const Canvas& c) {
    vec3 acc(0.f);
    // The cells are equal in size, so the mean of their means is the mean of the whole area.
    for (const vec3& v : Signature(c)) acc += v;
    return acc / 64.f;
}

// Hue in turns of a colour, or -1 for a grey.
float Hue(vec3 c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    // Such a small spread counts as grey, which also keeps the divisions below away from zero.
    if (mx - mn < 0.15f) return -1.f;
    float h;
    if (mx == c.r)
        h = (c.g - c.b) / (mx - mn);
    else if (mx == c.g)
        h = 2 + (c.b - c.r) / (mx - mn);
    else
        h = 4 + (c.r - c.g) / (mx - mn);
    // Turns sixths of the circle into turns. Reds with more blue than green come out negative and
    // wrap: (1, 0, 0.5) gives -0.083, then 0.917.
    h /= 6.f;
    return h < 0 ? h + 1 : h;
}

void CheckSkins(const std::string& res) {
    for (int s = 1; s <= 24; ++s) {
        std::vector<std::vector<vec3>> sigs;
        std::vector<vec3> means;
        for (int f = 1; f <= 6; ++f) {
            Canvas c(1, 1);
            std::string name = Fmt("Skins/skin_%03d_%03d.png", s, f);
            bool loaded = Canvas::LoadPng(res + "/" + name, c);
            Check(loaded && c.w() == 256 && c.h() == 256, name + " is a 256x256 PNG");
            // A skipped face leaves sigs short, which makes the comparison of faces below skip
            // this skin.
            if (!loaded || c.w() != 256) continue;
            bool opaque = true;
            // Every fifth pixel each way is enough for a flat property: 2704 reads instead of
            // 65536.
            for (int y = 0; y < 256; y += 5)
                for (int x = 0; x < 256; x += 5) opaque = opaque && c.At(x, y).a > 0.99f;
            Check(opaque, name + " is opaque");
            // The dark cubie border around the sticker.
            float border = Luma(vec3(Px(c, 3, 128))) + Luma(vec3(Px(c, 128, 252))) + Luma(vec3(Px(c, 2, 2)));
            // Averages three spots, at the left edge, the bottom edge and the top left corner, so
            // one slightly lighter spot does not fail the face.
            Check(border / 3 < 0.2f, name + " has a dark border");
            sigs.push_back(Signature(c));
            means.push_back(MeanSticker(c));
        }
        // The code below indexes sigs and means by face number, which holds only when all six were
        // added in order.
        if (sigs.size() != 6) continue;
        // Above the largest possible distance, so the first pair always replaces it.
        float closest = 9;
        int fa = 0, fb = 0;
        for (int a = 0; a < 6; ++a)
            for (int b = a + 1; b < 6; ++b) {
                float d = SignatureDistance(sigs[a], sigs[b]);
                // Keeps the closest pair with faces counted from 1, so the message names the files
                // to look at.
                if (d < closest) closest = d, fa = a + 1, fb = b + 1;
            }
        if (getenv("ASSET_CHECK_VERBOSE")) std::printf("skin %d closest %.3f (%d,%d)\n", s, closest, fa, fb);
        // The least similar-looking result does not matter; if the closest of the 15 pairs differs
        // enough, all do.
        Check(closest > 0.12f, Fmt("skin %d: faces %d", s, fa) + Fmt(" and %d are told apart", fb) +
                                   " (distance " + std::to_string(closest) + ")");
        if (s == 1) {
            // Classic order: white/yellow, red/orange, blue/green on opposite faces.
            Check(Hue(means[0]) < 0 && Luma(means[0]) > 0.8f, "skin 1 face 1 is white");
            struct Want {
                int face;
                float lo, hi;
                const char* name;
            };
            // The ranges are hues in turns and leave gaps between neighbours, so a shade between
            // yellow and orange, say 0.115, fits neither.
            for (const Want& w : {Want{2, 0.12f, 0.19f, "yellow"}, Want{3, -0.03f, 0.03f, "red"},
                                  Want{4, 0.04f, 0.11f, "orange"}, Want{5, 0.58f, 0.7f, "blue"},
                                  Want{6, 0.3f, 0.45f, "green"}}) {
                float h = Hue(means[w.face - 1]);
                // Red lies on both sides of 0, so 0.98 becomes -0.02 and fits the range -0.03 to
                // 0.03. The -1 for grey passes through and fails every range.
                if (h > 0.9f) h -= 1.f;
                Check(h >= w.lo && h <= w.hi, Fmt("skin 1 face %d is ", w.face) + w.name);
            }
        }
        Canvas icon(1, 1);
        std::string name = Fmt("Skins/skin_icon_%03d.png", s);
        bool loaded = Canvas::LoadPng(res + "/" + name, icon);
        Check(loaded && icon.w() == 256 && icon.h() == 256, name + " is a 256x256 PNG");
        // The two upper corners must be exactly transparent, while the centre must be solid.
        if (loaded && icon.w() == 256)
            Check(icon.At(2, 2).a == 0 && icon.At(253, 2).a == 0 && icon.At(128, 128).a > 0.99f,
                  name + " is a cube on a transparent ground");
    }
}

const char* kIcons[] = {"menu",      "cube_size",  "strange_cube",  "scramble", "reset",
                        "undo",      "redo",       "view_reset",    "timer",    "skin",
                        "settings",  "daily_gift", "online_reward", "lottery",  "sound_on",
                        "sound_off", "music_on",   "music_off",     "video",    "star",
                        "coin",      "close",      "check",         "lock",     "plus"};

// Expected size in pixels; sliced marks the sprites that must also have a border file beside them.
struct Sprite {
    const char* name;
    int w, h;
    bool sliced;
};
const Sprite kSprites[] = {
    {"button_small", 64, 64, true},   {"button", 128, 128, true},
    {"button_large", 192, 192, true}, {"pill", 128, 64, true},
    {"circle", 128, 128, false},      {"panel", 192, 192, true},
    {"popup_frame", 320, 384, true},  {"close", 96, 96, false},
    {"red_dot", 48, 48, false},       {"lock", 128, 128, false},
    {"video_badge", 128, 96, false},  {"check", 96, 96, false},
    {"tile_frame", 192, 192, true},   {"tile_frame_selected", 192, 192, true},
    {"progress_back", 128, 40, true}, {"progress_fill", 128, 40, true},
    {"bg_play", 384, 768, false},     {"toggle_on", 128, 72, false},
    {"toggle_off", 128, 72, false},   {"coin", 128, 128, false},
    {"star", 128, 128, false},        {"gift", 128, 128, false},
    {"app_icon", 512, 512, false},
};

// Fills v as left, bottom, right, top, the order WriteSpriteBorder writes. It looks for the key
// and the bracket only, not for valid JSON as a whole; v is complete only when this returns true.
bool ReadBorder(const std::string& path, int v[4]) {
    std::ifstream f(path);
    if (!f) return false;
    std::stringstream ss;
    ss << f.rdbuf();
    std::string s = ss.str();
    size_t open = s.find('['), key = s.find("\"border\"");
    if (open == std::string::npos || key == std::string::npos || key > open) return false;
    // A space in the format matches any amount of white space, even none, so compact and spaced
    // lists both read.
    return std::sscanf(s.c_str() + open, "[%d , %d , %d , %d ]", &v[0], &v[1], &v[2], &v[3]) == 4;
}

void CheckUi(const std::string& res) {
    for (const char* n : kIcons) {
        std::string name = std::string("UI/icon_") + n + ".png";
        Canvas c(1, 1);
        bool loaded = Canvas::LoadPng(res + "/" + name, c);
        Check(loaded && c.w() == 128 && c.h() == 128, name + " is a 128x128 PNG");
        if (!loaded || c.w() != 128) continue;
        bool white = true;
        // Sums alpha, so a half-transparent edge pixel counts as half a pixel of ink.
        float cover = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                vec4 p = Px(c, x, y);
                cover += p.a;
                // Almost invisible pixels are left out, since their colour hardly shows. The
                // darkest channel decides, so any tint fails as well as grey.
                if (p.a > 0.02f) white = white && std::min({p.r, p.g, p.b}) > 0.97f;
            }
        cover /= 128.f * 128.f;
        Check(white, name + " is white, to tint");
        // On 128x128 pixels this allows about 983 to 9830 pixels of ink, which rules out both
        // nearly empty and nearly solid icons.
        Check(cover > 0.06f && cover < 0.6f, name + " has a readable amount of ink");
        Check(c.At(0, 0).a == 0 && c.At(127, 127).a == 0, name + " has a transparent ground");
    }
    for (const Sprite& s : kSprites) {
        std::string name = std::string("UI/") + s.name + ".png";
        Canvas c(1, 1);
        bool loaded = Canvas::LoadPng(res + "/" + name, c);
        Check(loaded && c.w() == s.w && c.h() == s.h, name + Fmt(" is a %dx%d PNG", s.w, s.h));
        // The other sprites are drawn whole and need no border file.
        if (!s.sliced) continue;
        int b[4];
        std::string side = res + "/UI/" + s.name + ".sprite.json";
        bool read = ReadBorder(side, b);
        Check(read, name + " has a nine-slice border");
        // Opposite borders may meet but not overlap: a 64 px wide sprite accepts 32 + 32, leaving
        // no middle, but not 33 + 32.
        if (read)
            Check(b[0] > 0 && b[1] > 0 && b[2] > 0 && b[3] > 0 && b[0] + b[2] <= s.w && b[1] + b[3] <= s.h,
                  name + " border fits the sprite");
    }
}

// The length limits are in seconds and inclusive; loop selects the seam and movement tests instead
// of the quiet-ends test.
struct Sound {
    const char* name;
    double minSec, maxSec;
    bool loop;
};
const Sound kSounds[] = {
    {"_Sounds/click_001", 0.02, 0.15, false},  {"_Sounds/money", 0.3, 2.0, false},
    {"Sounds/rotate_audio", 0.1, 0.2, false},  {"Sounds/solved", 1.0, 2.5, false},
    {"Sounds/BgMusic_001", 30.0, 120.0, true},
};

void CheckSounds(const std::string& res) {
    for (const Sound& s : kSounds) {
        std::string name = std::string(s.name) + ".wav";
        audio::Wav w;
        bool loaded = audio::ReadWav(res + "/" + name, w);
        Check(loaded && w.channels == 1 && w.bits == 16, name + " is 16-bit mono PCM");
        // The tests below divide by the sample count and read the first and last sample, so they
        // need at least one.
        if (!loaded || w.samples.empty()) continue;
        Check(w.seconds() >= s.minSec && w.seconds() <= s.maxSec,
              name + " lasts " + std::to_string(w.seconds()) + " s");
        double sum = 0, peak = 0;
        // Summed in double, because a long track adds up millions of small squares and a float
        // would lose them.
        for (float v : w.samples) sum += double(v) * v, peak = std::max(peak, double(std::abs(v)));
        double rms = std::sqrt(sum / w.samples.size());
        Check(rms > 0.02, name + " is audible (rms " + std::to_string(rms) + ")");
        Check(peak < 0.99, name + " does not clip (peak " + std::to_string(peak) + ")");
        // A sound played once must begin and end near zero to avoid a click. A loop may start at
        // any level, as long as its end meets its start.
        if (!s.loop) {
            Check(std::abs(w.samples.front()) < 0.02f && std::abs(w.samples.back()) < 0.02f,
                  name + " starts and ends quietly");
            continue;
        }
        // Seamless loop: the step from the last sample to the first is no bigger than steps inside.
        std::vector<float> steps;
        for (size_t i = 1; i < w.samples.size(); ++i)
            steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
        // Puts just the 99.9th percentile in place, without a full sort. With 1,000,000 steps that
        // is index 999,000; a percentile rather than the maximum keeps a few sharp attacks from
        // excusing a loud seam.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        float p999 = steps[steps.size() * 999 / 1000];
        float seam = std::abs(w.samples.front() - w.samples.back());
        Check(seam <= p999, name + " loops without a click (seam " + std::to_string(seam) + ")");
        // Musical rather than a drone: loudness moves from beat to beat.
        size_t win = size_t(w.rate * 0.1);
        std::vector<double> env;
        // Takes whole windows of a tenth of a second and drops the remainder, so a short tail does
        // not distort the spread.
        for (size_t i = 0; i + win <= w.samples.size(); i += win) {
            double e = 0;
            for (size_t j = 0; j < win; ++j) e += std::abs(w.samples[i + j]);
            env.push_back(e / win);
        }
        double mean = 0, var = 0;
        for (double e : env) mean += e;
        mean /= env.size();
        for (double e : env) var += (e - mean) * (e - mean);
        // Compares the standard deviation with 5% of the mean, so the result does not depend on
        // how loud the track is.
        Check(std::sqrt(var / env.size()) > mean * 0.05, name + " has movement, not a steady tone");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: asset_check RESOURCES_DIR\n");
        return 2;
    }
    const std::string res = argv[1];
    CheckSkins(res);
    CheckUi(res);
    CheckSounds(res);
    std::printf("%d passed, %d failed\n", gPassed, gFailed);
    // A failed check gives 1, while wrong usage gave 2 above, so a calling script can tell them
    // apart.
    return gFailed ? 1 : 0;
}
