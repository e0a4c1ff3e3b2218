/*
 * Turns UTF-8 text into measured lines and RGBA pixels. Font bytes are loaded once by Init; fonts
 * are then opened over them on demand, per face, size, outline and synthetic bold, and kept in a
 * cache that the public calls trim before they use it. Text is wrapped into lines, each line is
 * split into runs that share a face, and the runs are measured or drawn one after another.
 * Measuring and rendering share the same wrapping, width and height helpers, so their layouts
 * agree. The measurer at the end scales cached results from one reference size.
 */
#include "platform/backends/sdl/TextEngine.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace eng::sdl {

namespace {

bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}

}  // namespace

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    // NextCodePoint moves i past the bytes it reads, so the loop has no step of its own.
    for (size_t i = 0; i < s.size();) out.push_back(NextCodePoint(s, i));
    return out;
}

// Decides both where Wrap may break inside a word and which face is asked for first. Hangul is
// included, so Korean breaks between syllables too, and FaceFor has to test for Hangul before
// calling this.
bool IsCjk(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) ||  // Hangul Jamo
           (cp >= 0x2E80 && cp <= 0x2FDF) ||  // radicals
           (cp >= 0x3000 && cp <= 0x303F) ||  // CJK punctuation
           (cp >= 0x3040 && cp <= 0x30FF) ||  // kana
           (cp >= 0x3100 && cp <= 0x31FF) ||  // bopomofo, Hangul compatibility, kana ext
           (cp >= 0x3200 && cp <= 0x9FFF) ||  // enclosed, compatibility, ideographs
           (cp >= 0xA960 && cp <= 0xA97F) ||  // Hangul Jamo ext
           (cp >= 0xAC00 && cp <= 0xD7FF) ||  // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
           (cp >= 0xFE30 && cp <= 0xFE4F) ||  // compatibility forms
           (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width forms
           (cp >= 0x20000 && cp <= 0x3FFFF);  // extension planes
}

FontFile::~FontFile() {
#ifndef __EMSCRIPTEN__
    if (mapped_) munmap(const_cast<char*>(data_), size_);
#endif
}

bool FontFile::Load(const std::string& path) {
#ifndef __EMSCRIPTEN__
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    void* p = MAP_FAILED;
    if (fstat(fd, &st) == 0 && st.st_size > 0)
        p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // A mapping stays valid after its descriptor is closed. If mapping failed, the stream below
    // opens the file again by path.
    close(fd);
    if (p != MAP_FAILED) {
        data_ = static_cast<const char*>(p);
        size_ = static_cast<size_t>(st.st_size);
        mapped_ = true;
        return true;
    }
#endif
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) return false;
    // The stream was opened at its end, so tellg gives the file size; its failure value of -1
    // becomes 0.
    copy_.resize(static_cast<size_t>(std::max<std::streamoff>(0, f.tellg())));
    f.seekg(0);
    // A short read leaves the buffer empty, so empty() reports a failed load rather than a
    // truncated font.
    if (!f.read(copy_.data(), static_cast<std::streamsize>(copy_.size()))) copy_.clear();
    data_ = copy_.data();
    size_ = copy_.size();
    return size_ > 0;
}

TextEngine::~TextEngine() {
    // Cached and probe fonts must close before the rasteriser shuts down. They also read from
    // faces_, which is destroyed only after this body has run.
    fonts_.clear();
    for (auto& f : probe_) f.reset();
    if (ttfInited_) font::Shutdown();
}

bool TextEngine::Init(const std::string& resourcesRoot) {
    if (!font::Startup()) {
        log::Error("TextEngine -> no font rasteriser: {}", font::Error());
        return false;
    }
    ttfInited_ = true;
    const char* files[kFaces] = {"latin.ttf", "latin_bold.ttf", "cjk.ttf", "hangul.ttf"};
    for (int i = 0; i < kFaces; ++i) {
        if (!faces_[i].Load(resourcesRoot + "/Fonts/" + files[i])) {
            log::Warning("TextEngine -> missing font Fonts/{}", files[i]);
            continue;
        }
        probe_[i] = font::Open(faces_[i].bytes(), 32, 0, false);
    }
    // A missing file is only a warning above. Success needs the regular Latin or the CJK face, the
    // two on which the fallbacks in Font end.
    return ready();
}

// Resolves a wanted face to one that is loaded, then opens it or reuses the cached font. The cache
// owns the result, so the pointer holds only until TrimCache clears the map.
font::Face* TextEngine::Font(Face face, int px, int outline, bool synthBold) {
    px = std::clamp(px, 1, 512);
    if (face == LatinBold && faces_[LatinBold].empty()) face = Latin, synthBold = true;
    if (faces_[face].empty() && face == Hangul) face = Cjk;
    if (faces_[face].empty()) face = faces_[Latin].empty() ? Cjk : Latin;
    if (faces_[face].empty()) return nullptr;
    // Face values stop at 3, so adding 8 for synthetic bold cannot collide: emboldened Latin at 40
    // px with outline 3 is (8, 40, 3), the plain one (0, 40, 3).
    auto key = std::make_tuple(static_cast<int>(face) + (synthBold ? 8 : 0), px, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    font::FacePtr f = font::Open(faces_[face].bytes(), px, outline, synthBold);
    if (!f) {
        log::Error("TextEngine -> cannot open font: {}", font::Error());
        return nullptr;
    }
    return (fonts_[key] = std::move(f)).get();
}

TextEngine::Face TextEngine::FaceFor(uint32_t cp, Face latin) {
    const bool hangul = (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
                        (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xAC00 && cp <= 0xD7FF);
    // The face the script asks for first, then any face that has the glyph.
    const Face order[4] = {hangul ? Hangul : IsCjk(cp) ? Cjk : latin, latin, Cjk, Hangul};
    for (Face f : order) {
        // When the bold file is missing, the regular face is probed but LatinBold is still
        // returned; Font then substitutes regular Latin with synthetic bold.
        font::Face* probe = probe_[f == LatinBold && !probe_[LatinBold] ? Latin : f].get();
        if (probe && font::HasGlyph(probe, cp)) return f;
    }
    // No probe has the glyph, so the script's preferred face is used and draws whatever it has for
    // a missing one.
    return order[0];
}

void TextEngine::TrimCache() {
    // Bounded: sizes come from layout, which may try many while fitting text. Only called at the
    // start of a public call, so no font handed out is in use.
    if (fonts_.size() <= 48) return;
    // Everything goes at once and is reopened on demand. The limit is checked between uses, so one
    // call can take the map past 48.
    fonts_.clear();
}

// Bold "Hello 世界" gives two runs when the faces cover it: "Hello " in LatinBold, and "世界" in Cjk
// with the bold flag set. The flag asks for synthetic bold, so it stays off for the face that is
// already bold.
std::vector<TextEngine::Run> TextEngine::SplitRuns(const std::string& utf8, bool bold) {
    std::vector<Run> runs;
    Face latin = bold ? LatinBold : Latin;
    for (size_t i = 0; i < utf8.size();) {
        size_t start = i;
        uint32_t cp = NextCodePoint(utf8, i);
        Face face;
        if (IsSpace(cp) && !runs.empty()) {
            face = runs.back().face;  // spaces never split a run
        } else {
            face = FaceFor(cp, latin);
        }
        if (runs.empty() || runs.back().face != face) runs.push_back({face, {}, bold && face != latin});
        // Malformed bytes are replaced so the rasteriser never sees them.
        if (cp == 0xFFFD && utf8.compare(start, 3, "\xEF\xBF\xBD") != 0)
            runs.back().text += "\xEF\xBF\xBD";
        else
            runs.back().text.append(utf8, start, i - start);
    }
    return runs;
}

// Adds up whole-run widths; a run for which no font can be opened counts as 0.
float TextEngine::PieceWidth(const std::string& piece, int px, bool bold) {
    float w = 0;
    for (auto& r : SplitRuns(piece, bold)) {
        if (font::Face* f = Font(r, px)) w += font::Width(f, r.text);
    }
    return w;
}

float TextEngine::LineHeight(const std::string& line, int px, bool bold) {
    // Starting from the Latin face gives an empty line, which has no runs, a height. Without a
    // font, 20 px text gets 24.
    font::Face* base = Font(bold ? LatinBold : Latin, px);
    float h = base ? font::LineSkip(base) : px * 1.2f;
    for (auto& r : SplitRuns(line, bold))
        if (font::Face* f = Font(r, px)) h = std::max(h, static_cast<float>(font::LineSkip(f)));
    return h;
}

Vec2 TextEngine::MeasureLine(const std::string& utf8, int pixelSize, bool bold) {
    TrimCache();
    return {PieceWidth(utf8, pixelSize, bold), LineHeight(utf8, pixelSize, bold)};
}

// Greedy wrapping: code points collect into a piece, and place puts each finished piece on the
// current line or starts a new one. With wrapWidth 100, "aaa bbb" measuring 60, 10 and 60 reaches
// 70 after the space; the next word would make 130, so "aaa" is flushed without its space and
// "bbb" starts line two. Empty text still yields one empty line.
std::vector<std::string> TextEngine::Wrap(const std::string& utf8, int px, bool bold, float wrapWidth) {
    TrimCache();
    std::vector<std::string> lines;
    std::string line;
    float lineW = 0;
    auto flush = [&] {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        lines.push_back(line);
        line.clear();
        lineW = 0;
    };
    // Pieces: a word, a run of spaces, or one CJK character; a line may break before any piece.
    std::string piece;
    auto place = [&](const std::string& p, bool space) {
        if (p.empty()) return;
        if (space && line.empty() && !lines.empty()) return;  // no leading spaces on wrapped lines
        float w = PieceWidth(p, px, bold);
        // Spaces never force a break themselves; they may overhang the width, and flush trims them
        // if the line ends there.
        if (wrapWidth > 0 && !line.empty() && !space && lineW + w > wrapWidth) flush();
        if (wrapWidth > 0 && line.empty() && w > wrapWidth && !space) {
            // A word longer than the line: break it between characters.
            for (size_t i = 0; i < p.size();) {
                size_t s = i;
                NextCodePoint(p, i);
                std::string ch = p.substr(s, i - s);
                float cw = PieceWidth(ch, px, bold);
                // The check for an empty line lets a character wider than wrapWidth still take a
                // line of its own. With wrapWidth 50 and characters 20 wide, each line takes two.
                if (!line.empty() && lineW + cw > wrapWidth) flush();
                line += ch;
                lineW += cw;
            }
            return;
        }
        line += p;
        lineW += w;
    };
    bool pieceIsSpace = false;
    for (size_t i = 0; i < utf8.size();) {
        size_t s = i;
        uint32_t cp = NextCodePoint(utf8, i);
        std::string ch = utf8.substr(s, i - s);
        // The pending piece must be placed before the flush to stay on its own line. Two newlines
        // in a row flush an empty line, which keeps the blank line.
        if (cp == '\n') {
            place(piece, pieceIsSpace);
            piece.clear();
            flush();
            continue;
        }
        if (cp == '\r') continue;
        bool sp = IsSpace(cp);
        if (IsCjk(cp)) {
            place(piece, pieceIsSpace);
            piece.clear();
            // Placed at once as its own piece, so a break is possible on either side of it.
            place(ch, false);
            continue;
        }
        if (!piece.empty() && sp != pieceIsSpace) {
            place(piece, pieceIsSpace);
            piece.clear();
        }
        pieceIsSpace = sp;
        piece += ch;
    }
    place(piece, pieceIsSpace);
    flush();
    return lines;
}

Vec2 TextEngine::MeasureBlock(const std::string& utf8, const TextLayoutParams& p) {
    auto lines = Wrap(utf8, p.pixelSize, p.bold, p.wrapWidth);
    Vec2 size(0.f);
    for (size_t i = 0; i < lines.size(); ++i) {
        size.x = std::max(size.x, PieceWidth(lines[i], p.pixelSize, p.bold));
        float lh = LineHeight(lines[i], p.pixelSize, p.bold);
        // Line spacing applies between lines only: three lines of 20 at spacing 1.5 give 30 + 30 +
        // 20 = 80. Render adds padding on top of this size.
        size.y += i + 1 < lines.size() ? lh * p.lineSpacing : lh;
    }
    return size;
}

TextImage TextEngine::Render(const std::string& utf8, const TextLayoutParams& p) {
    TextImage img;
    TrimCache();
    auto lines = Wrap(utf8, p.pixelSize, p.bold, p.wrapWidth);
    // The outline is 7% of the text size but at least one pixel: 32 px gives 2, 10 px gives 1. A
    // fully transparent outline gives 0, which selects the white-mask output below.
    const int o = p.outline.a > 0 ? std::max(1, static_cast<int>(std::lround(p.pixelSize * 0.07f))) : 0;
    const int pad = 1 + o;
    std::vector<float> widths, heights;
    float maxW = 0, totalH = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        widths.push_back(PieceWidth(lines[i], p.pixelSize, p.bold));
        float lh = LineHeight(lines[i], p.pixelSize, p.bold);
        heights.push_back(i + 1 < lines.size() ? lh * p.lineSpacing : lh);
        maxW = std::max(maxW, widths.back());
        totalH += heights.back();
    }
    img.width = static_cast<int>(std::ceil(maxW)) + 2 * pad;
    img.height = static_cast<int>(std::ceil(totalH)) + 2 * pad;
    const int W = img.width, H = img.height;
    std::vector<uint8_t> fillA(W * H, 0), outA(o ? W * H : 0, 0);

    float y = pad;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto runs = SplitRuns(lines[i], p.bold);
        int ascent = 0;
        for (auto& r : runs)
            if (font::Face* f = Font(r, p.pixelSize)) ascent = std::max(ascent, font::Ascent(f));
        // alignX shares out the slack beside the widest line: with maxW 200, a line of 120, pad 1
        // and alignX 0.5, drawing starts at 41.
        float x = pad + (maxW - widths[i]) * p.alignX;
        for (auto& r : runs) {
            font::Face* f = Font(r, p.pixelSize);
            if (!f || r.text.empty()) continue;
            int gx = static_cast<int>(std::lround(x));
            // Runs share the tallest ascent as their baseline: beside an ascent of 30, a run with
            // 26 is drawn 4 pixels lower.
            int gy = static_cast<int>(std::lround(y)) + ascent - font::Ascent(f);
            if (o) {
                // An outlined face's box is larger by o on every side, so shifting it back by o
                // lines its letters up with the fill.
                if (font::Face* of = Font(r, p.pixelSize, o))
                    font::Draw(of, r.text, gx - o, gy - o, outA, W, H);
            }
            font::Draw(f, r.text, gx, gy, fillA, W, H);
            // Advances by the plain face's width, since the outlined one would spread the runs
            // apart.
            x += font::Width(f, r.text);
        }
        y += heights[i];
    }

    img.rgba.resize(static_cast<size_t>(W) * H * 4);
    auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    for (int k = 0; k < W * H; ++k) {
        uint8_t* px = &img.rgba[k * 4];
        float fa = fillA[k] / 255.f;
        if (!o) {
            // Without an outline the image is a white mask; the vertex colour tints it.
            px[0] = px[1] = px[2] = 255;
            px[3] = fillA[k];
            continue;
        }
        // Composites the fill over the outline. Fill 0.5 over outline 1 gives a = 0.5 + 1 * 0.5 =
        // 1, a half-and-half mix. Dividing by a below keeps the colour independent of alpha.
        float fA = fa * p.fill.a, oA = outA[k] / 255.f * p.outline.a;
        float a = fA + oA * (1 - fA);
        if (a <= 0) {
            // Empty pixels keep the outline colour, so interpolating across the edge does not
            // bring in black. This branch also avoids dividing by zero.
            px[0] = to8(p.outline.r), px[1] = to8(p.outline.g), px[2] = to8(p.outline.b), px[3] = 0;
            continue;
        }
        px[0] = to8((p.fill.r * fA + p.outline.r * oA * (1 - fA)) / a);
        px[1] = to8((p.fill.g * fA + p.outline.g * oA * (1 - fA)) / a);
        px[2] = to8((p.fill.b * fA + p.outline.b * oA * (1 - fA)) / a);
        px[3] = to8(a);
    }
    return img;
}

// A text 160 wide at the reference size of 64 measures 60 at size 24, so one cache entry per text
// and weight serves every size.
Vec2 SdlTextMeasurer::Measure(const std::string& utf8, float fontSize, bool bold) {
    // Metrics at a reference size scale linearly; this keeps layout independent of hinting.
    constexpr int kRef = 64;
    auto key = std::make_pair(utf8, bold);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        if (cache_.size() > 20000) cache_.clear();  // bounded; texts are few, sizes many
        it = cache_.emplace(std::move(key), engine_.MeasureLine(utf8, kRef, bold)).first;
    }
    return it->second * (fontSize / kRef);
}

}  // namespace eng::sdl
