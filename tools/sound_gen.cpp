// Synthesises the game's sounds as 16-bit mono WAV files:
//   _Sounds/click_001  a short soft UI click
//   _Sounds/money      a bright two-note coin jingle with sparkles
//   Sounds/rotate_audio  the plastic clack of a layer turn (~0.15 s)
//   Sounds/solved        a rising major arpeggio with a shimmer, for a solved cube (~1.6 s)
//   Sounds/BgMusic_001   a calm 32 s loop (90 bpm, 12 bars) that wraps seamlessly
// Everything is computed from fixed seeds, so the files are the same on every build.
// Usage: sound_gen OUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "art/Canvas.h"
#include "audio/Wav.h"

namespace {

constexpr double kTau = 6.283185307179586;

double MidiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// RBJ biquad, used as band-pass, low-pass or high-pass.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    enum Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, double rate, double hz, double q) {
        double w = kTau * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
        double a0 = 1 + alpha;
        switch (kind) {
            case LowPass:
                b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
                break;
            case HighPass:
                b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
                break;
            case BandPass:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        a1 = -2 * c;
        a2 = 1 - alpha;
        b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
    }
    double operator()(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

float Noise(art::Rng& rng) {
    return rng.Uniform(-1.f, 1.f);
}

void Normalize(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : s) v *= peak / m;
}

// Short fades at both ends so one-shot sounds never start or stop with a click.
void FadeEnds(std::vector<float>& s, int rate, double in, double out) {
    size_t nIn = size_t(in * rate), nOut = size_t(out * rate);
    for (size_t i = 0; i < nIn && i < s.size(); ++i) s[i] *= float(i) / nIn;
    for (size_t i = 0; i < nOut && i < s.size(); ++i) s[s.size() - 1 - i] *= float(i) / nOut;
}

// --- one-shots (44.1 kHz) ---

constexpr int kFx = 44100;

std::vector<float> Click() {
    const int n = int(0.05 * kFx);
    std::vector<float> s(n);
    art::Rng rng(11);
    Biquad bp(Biquad::BandPass, kFx, 2600, 1.2);
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kFx;
        double f = 1250 - 250 * t / 0.05;  // a slight drop makes it soft rather than beepy
        double body = std::sin(kTau * f * t) * std::exp(-t / 0.009);
        double tick = std::sin(kTau * 3100 * t) * std::exp(-t / 0.0025) * 0.35;
        double air = bp(Noise(rng)) * std::exp(-t / 0.003) * 0.9;
        s[i] = float(body * 0.6 + tick + air);
    }
    FadeEnds(s, kFx, 0.0008, 0.01);
    Normalize(s, 0.55f);
    return s;
}

// A bell-like note: inharmonic partials with their own decays.
void Bell(std::vector<float>& s, int rate, double start, double hz, double amp, double decay) {
    static const double ratio[] = {1.0, 2.0, 3.0, 4.17, 5.43};
    static const double level[] = {1.0, 0.45, 0.22, 0.14, 0.06};
    size_t i0 = size_t(start * rate);
    size_t len = size_t(decay * 6 * rate);
    for (size_t i = 0; i < len && i0 + i < s.size(); ++i) {
        double t = double(i) / rate;
        double attack = std::min(1.0, t / 0.002);
        double v = 0;
        for (int k = 0; k < 5; ++k)
            v += level[k] * std::sin(kTau * hz * ratio[k] * t) * std::exp(-t * (1 + k * 0.8) / decay);
        s[i0 + i] += float(amp * attack * v);
    }
}

// Quick high notes one after another, each a little late by chance and softer than the last.
template <size_t N>
void Sparkles(std::vector<float>& s, const int (&notes)[N], double start, double step, float jitter,
              double level, double fade, double decay, int seed) {
    art::Rng rng(seed);
    for (size_t k = 0; k < N; ++k) {
        double t = start + k * step + rng.Uniform(0.f, jitter);
        Bell(s, kFx, t, MidiHz(notes[k]), level * std::exp(-double(k) * fade), decay);
    }
}

std::vector<float> Money() {
    std::vector<float> s(size_t(1.1 * kFx), 0.f);
    Bell(s, kFx, 0.0, MidiHz(83), 0.6, 0.12);  // B5
    Bell(s, kFx, 0.09, MidiHz(88), 0.8, 0.3);  // E6
    // Sparkles from a pentatonic set, fading out.
    static const int sparkle[] = {95, 100, 97, 102, 99, 104, 100, 107};
    Sparkles(s, sparkle, 0.17, 0.045, 0.01f, 0.22, 0.22, 0.05, 23);
    FadeEnds(s, kFx, 0.0005, 0.2);
    Normalize(s, 0.8f);
    return s;
}

std::vector<float> Solved() {
    std::vector<float> s(size_t(1.7 * kFx), 0.f);
    // C major up to the octave, then the chord rings together.
    static const int notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) Bell(s, kFx, k * 0.11, MidiHz(notes[k]), 0.55 + 0.1 * k, 0.35);
    for (int k = 0; k < 3; ++k) Bell(s, kFx, 0.5, MidiHz(notes[k + 1]), 0.4, 0.8);
    static const int shimmer[] = {96, 100, 103, 108, 103, 100};
    Sparkles(s, shimmer, 0.55, 0.07, 0.02f, 0.18, 0.25, 0.08, 41);
    FadeEnds(s, kFx, 0.0005, 0.3);
    Normalize(s, 0.8f);
    return s;
}

std::vector<float> Rotate() {
    const int n = int(0.15 * kFx);
    std::vector<float> s(n, 0.f);
    art::Rng rng(31);
    // The slide: a soft band of friction noise while the layer moves.
    Biquad slide(Biquad::BandPass, kFx, 1700, 0.9);
    // The clack: plastic resonances struck when the layer lands.
    Biquad r1(Biquad::BandPass, kFx, 950, 9), r2(Biquad::BandPass, kFx, 2350, 12),
        r3(Biquad::BandPass, kFx, 4200, 14);
    const double hit = 0.045;
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kFx;
        double env = std::sin(std::min(1.0, t / 0.05) * 3.14159265) * (t < 0.05 ? 1 : 0);
        double v = slide(Noise(rng)) * env * 0.35;
        double th = t - hit;
        double strike = th >= 0 && th < 0.0015 ? Noise(rng) * (1 - th / 0.0015) : 0.0;
        v += r1(strike) * 5.0 + r2(strike) * 4.0 + r3(strike) * 2.5;
        if (th >= 0) v += std::sin(kTau * 170 * th) * std::exp(-th / 0.018) * 0.5;
        s[i] = float(v);
    }
    FadeEnds(s, kFx, 0.001, 0.03);
    Normalize(s, 0.75f);
    return s;
}

// --- the music loop (22.05 kHz) ---

constexpr int kRate = 22050;
constexpr double kBpm = 90.0;
constexpr double kBeat = 60.0 / kBpm;
constexpr int kBars = 12;
constexpr double kLoop = kBars * 4 * kBeat;  // 32 s

struct Chord {
    double beat, len;
    int bass;
    std::vector<int> tones;
};

// IV V iii vi twice, then ii iii IV V to lead back to the top.
std::vector<Chord> Chords() {
    const std::vector<int> F = {57, 60, 64, 69}, G6 = {59, 62, 64, 67}, Em = {55, 59, 62, 67},
                           Am = {55, 60, 64, 69}, Dm = {53, 57, 60, 65}, Gs = {55, 60, 62, 67},
                           G = {55, 59, 62, 67};
    std::vector<Chord> c;
    double b = 0;
    for (int pass = 0; pass < 2; ++pass) {
        c.push_back({b, 4, 41, F}), b += 4;
        c.push_back({b, 4, 43, G6}), b += 4;
        c.push_back({b, 4, 40, Em}), b += 4;
        c.push_back({b, 4, 45, Am}), b += 4;
    }
    c.push_back({b, 4, 38, Dm}), b += 4;
    c.push_back({b, 4, 40, Em}), b += 4;
    c.push_back({b, 4, 41, F}), b += 4;
    c.push_back({b, 2, 43, Gs}), b += 2;
    c.push_back({b, 2, 43, G}), b += 2;
    return c;
}

struct Note {
    double beat, len;
    int midi;
};

std::vector<Note> Melody() {
    return {
        // bars 1-4: the theme
        {0, 1.5, 76},
        {1.5, 0.5, 72},
        {2, 1, 69},
        {3, 1, 72},
        {4, 1.5, 74},
        {5.5, 0.5, 71},
        {6, 2, 67},
        {8, 1, 71},
        {9, 1, 74},
        {10, 1.5, 76},
        {11.5, 0.5, 74},
        {12, 2.5, 72},
        {15, 1, 69},
        // bars 5-8: the answer, a little higher
        {16, 1, 76},
        {17, 1, 79},
        {18, 1, 76},
        {19, 1, 72},
        {20, 1.5, 74},
        {21.5, 0.5, 76},
        {22, 1, 74},
        {23, 1, 71},
        {24, 1, 67},
        {25, 1, 71},
        {26, 1, 74},
        {27, 1, 79},
        {28, 3, 76},
        // bars 9-12: the rise that leads home
        {32, 1, 69},
        {33, 1, 72},
        {34, 1, 74},
        {35, 1, 77},
        {36, 1.5, 76},
        {37.5, 0.5, 74},
        {38, 1, 71},
        {39, 1, 67},
        {40, 1, 69},
        {41, 1, 72},
        {42, 1, 76},
        {43, 1, 81},
        {44, 2, 79},
        {46, 1, 74},
        {47, 1, 71},
    };
}

// Adds a voice into the loop buffer, wrapping past the end so tails continue at the start.
struct Loop {
    std::vector<double> buf = std::vector<double>(size_t(kLoop * kRate), 0.0);
    void Add(double startSec, size_t i, double v) {
        size_t n = buf.size();
        buf[(size_t(startSec * kRate) + i) % n] += v;
    }
};

// Soft electric-piano tone: a two-operator FM pair whose brightness fades with the note.
void EPiano(Loop& L, double start, double hz, double amp) {
    const double len = 2.2;
    for (size_t i = 0; i < size_t(len * kRate); ++i) {
        double t = double(i) / kRate;
        double index = 1.3 * std::exp(-t / 0.35) + 0.15;
        double mod = std::sin(kTau * hz * t);
        double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.55) * std::min(1.0, (len - t) / 0.2);
        L.Add(start, i, amp * env * std::sin(kTau * hz * t + index * mod));
    }
}

// Warm pad: detuned soft partials with a slow swell.
void Pad(Loop& L, double start, double dur, double hz, double amp) {
    const double attack = 0.6, release = 0.9;
    for (size_t i = 0; i < size_t((dur + release) * kRate); ++i) {
        double t = double(i) / kRate;
        double env = std::min(1.0, t / attack);
        if (t > dur) env *= std::max(0.0, 1.0 - (t - dur) / release);
        double v = 0;
        for (double det : {-0.004, 0.004}) {
            double f = hz * (1 + det);
            v += std::sin(kTau * f * t) + 0.25 * std::sin(kTau * 2 * f * t) +
                 0.08 * std::sin(kTau * 3 * f * t);
        }
        L.Add(start, i, amp * env * v * 0.5);
    }
}

void Bass(Loop& L, double start, double dur, double hz, double amp) {
    for (size_t i = 0; i < size_t((dur + 0.08) * kRate); ++i) {
        double t = double(i) / kRate;
        double env = std::min(1.0, t / 0.012) * std::exp(-t / 1.4) *
                     std::min(1.0, std::max(0.0, (dur + 0.08 - t) / 0.08));
        double v = std::sin(kTau * hz * t) + 0.3 * std::sin(kTau * 2 * hz * t) * std::exp(-t / 0.3);
        L.Add(start, i, amp * env * v);
    }
}

// Breathy flute-like lead with a delayed vibrato.
void Lead(Loop& L, double start, double dur, double hz, double amp, art::Rng& rng) {
    const double release = 0.18;
    Biquad breath(Biquad::BandPass, kRate, hz * 2, 2.0);
    double phase = 0;
    for (size_t i = 0; i < size_t((dur + release) * kRate); ++i) {
        double t = double(i) / kRate;
        double env = std::min(1.0, t / 0.05);
        if (t > dur) env *= std::max(0.0, 1.0 - (t - dur) / release);
        double vib = 1 + 0.0035 * std::sin(kTau * 5.2 * t) * std::min(1.0, std::max(0.0, (t - 0.25) / 0.3));
        phase += kTau * hz * vib / kRate;
        double v = std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
        v += breath(Noise(rng)) * 0.35;
        L.Add(start, i, amp * env * v);
    }
}

void Shaker(Loop& L, double start, double amp, art::Rng& rng) {
    Biquad hp(Biquad::HighPass, kRate, 6000, 0.7);
    for (size_t i = 0; i < size_t(0.06 * kRate); ++i) {
        double t = double(i) / kRate;
        double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.018);
        L.Add(start, i, amp * env * hp(Noise(rng)));
    }
}

// A small room: parallel damped combs into two all-passes, run over the loop twice so the tail of
// the end flows into the start.
std::vector<double> Reverb(const std::vector<double>& dry) {
    struct Comb {
        std::vector<double> d;
        size_t p = 0;
        double fb, damp, lp = 0;
        double operator()(double x) {
            double y = d[p];
            lp = y * (1 - damp) + lp * damp;
            d[p] = x + lp * fb;
            p = (p + 1) % d.size();
            return y;
        }
    };
    struct AllPass {
        std::vector<double> d;
        size_t p = 0;
        double operator()(double x) {
            double b = d[p];
            double y = -x + b;
            d[p] = x + b * 0.5;
            p = (p + 1) % d.size();
            return y;
        }
    };
    std::vector<Comb> combs;
    for (int len : {558, 594, 638, 678}) combs.push_back({std::vector<double>(len, 0.0), 0, 0.8, 0.3});
    std::vector<AllPass> aps;
    for (int len : {278, 220}) aps.push_back({std::vector<double>(len, 0.0), 0});
    size_t n = dry.size();
    std::vector<double> wet(n);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            double x = dry[i] * 0.25, y = 0;
            for (Comb& c : combs) y += c(x);
            for (AllPass& a : aps) y = a(y);
            if (pass == 1) wet[i] = y;
        }
    return wet;
}

std::vector<float> Music() {
    Loop L;
    art::Rng rng(41);
    const std::vector<Chord> chords = Chords();
    for (const Chord& c : chords) {
        double t0 = c.beat * kBeat, dur = c.len * kBeat;
        for (int tone : c.tones) Pad(L, t0, dur, MidiHz(tone), 0.035);
        // Bass: the root on the one and a push on the and-of-two.
        Bass(L, t0, std::min(2.5, c.len) * kBeat * 0.95, MidiHz(c.bass), 0.26);
        if (c.len >= 4)
            Bass(L, t0 + 2.5 * kBeat, 1.5 * kBeat * 0.9, MidiHz(c.bass + (c.bass < 41 ? 12 : 7)), 0.18);
        // Arpeggio in eighths over the chord, rising then falling.
        static const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < int(c.len * 2); ++e) {
            int tone = c.tones[pattern[e % 8]];
            double amp = (e % 2 == 0 ? 0.085 : 0.06);
            EPiano(L, t0 + e * kBeat * 0.5, MidiHz(tone), amp);
        }
    }
    for (const Note& n : Melody()) Lead(L, n.beat * kBeat, n.len * kBeat * 0.92, MidiHz(n.midi), 0.13, rng);
    // A light shaker joins for the second half of the phrase.
    for (int bar = 4; bar < kBars; ++bar)
        for (int e = 0; e < 8; ++e) Shaker(L, (bar * 4 + e * 0.5) * kBeat, e % 2 ? 0.05 : 0.025, rng);

    std::vector<double> wet = Reverb(L.buf);
    std::vector<float> out(L.buf.size());
    double peak = 0;
    for (size_t i = 0; i < out.size(); ++i) peak = std::max(peak, std::abs(L.buf[i] + wet[i]));
    for (size_t i = 0; i < out.size(); ++i) {
        // Gentle saturation keeps the level up without hard clipping.
        double x = (L.buf[i] + wet[i]) / peak;
        out[i] = float(std::tanh(1.3 * x) / std::tanh(1.3) * 0.85);
    }
    return out;
}

bool Write(const std::string& dir, const std::string& name, int rate, const std::vector<float>& s) {
    std::string path = dir + "/" + name + ".wav";
    if (audio::WriteWav(path, rate, s)) return true;
    std::fprintf(stderr, "sound_gen: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_gen OUT_DIR\n");
        return 2;
    }
    const std::string root = argv[1];
    if (!art::MakeDirs(root + "/Sounds") || !art::MakeDirs(root + "/_Sounds")) {
        std::fprintf(stderr, "sound_gen: cannot create the sound folders in %s\n", root.c_str());
        return 1;
    }
    bool ok = Write(root + "/_Sounds", "click_001", kFx, Click());
    ok = Write(root + "/_Sounds", "money", kFx, Money()) && ok;
    ok = Write(root + "/Sounds", "rotate_audio", kFx, Rotate()) && ok;
    ok = Write(root + "/Sounds", "solved", kFx, Solved()) && ok;
    ok = Write(root + "/Sounds", "BgMusic_001", kRate, Music()) && ok;
    return ok ? 0 : 1;
}
