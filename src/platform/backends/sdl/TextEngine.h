#pragma once
// Text: a Latin face (regular + bold), a CJK face and a Hangul face, chosen per run of glyphs so a
// single string can mix Latin, Cyrillic, Chinese, Japanese and Korean. Lays out lines (word and CJK
// wrapping) and rasterises them into an RGBA image. The glyphs come from a font rasteriser behind the
// small `font` API below: SDL_ttf on the desktop (SdlFont.cpp), stb_truetype in the browser.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backends/gl/TextRaster.h"
#include "platform/core/Math.h"
#include "platform/ui/UI.h"

namespace eng::sdl {

// One face at one pixel size, with an outline width and synthetic bold; opened over font file bytes
// that outlive it.
namespace font {
struct Face;
struct Closer {
    void operator()(Face* f) const;
};
using FacePtr = std::unique_ptr<Face, Closer>;
bool Startup();
void Shutdown();
FacePtr Open(std::string_view bytes, int px, int outline, bool synthBold);  // null on failure
bool HasGlyph(Face* f, uint32_t cp);
int Width(Face* f, const std::string& utf8);  // advance of the whole text, pixels
int LineSkip(Face* f);
int Ascent(Face* f);
// Coverage of the text with its box's top-left at (x, y), max-combined into a W x H mask (outlined
// faces draw the outline, grown by its width on every side).
void Draw(Face* f, const std::string& utf8, int x, int y, std::vector<uint8_t>& mask, int W, int H);
const char* Error();
}  // namespace font

// A font file's bytes, mapped read-only where the system can (only the pages the rasteriser reads
// come into memory, and they stay the file's, not the heap's), else read whole.
class FontFile {
public:
    FontFile() = default;
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    bool Load(const std::string& path);  // false (and empty) when the file cannot be read
    std::string_view bytes() const { return {data_, size_}; }
    bool empty() const { return size_ == 0; }

private:
    const char* data_ = nullptr;
    size_t size_ = 0;
    [[maybe_unused]] bool mapped_ = false;  // not on the web, where files are always read
    std::string copy_;
};

using gl::TextImage;
using gl::TextLayoutParams;

class TextEngine : public gl::TextRasterizer {
public:
    TextEngine() = default;
    ~TextEngine() override;
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // Loads the font files from <resourcesRoot>/Fonts; false when no face at all could be loaded.
    bool Init(const std::string& resourcesRoot);
    bool ready() const override { return !faces_[Latin].empty() || !faces_[Cjk].empty(); }

    // Width and line height in pixels of one unwrapped line.
    Vec2 MeasureLine(const std::string& utf8, int pixelSize, bool bold);
    // Splits into lines at '\n' and, when wrapWidth > 0, at spaces and between CJK characters.
    std::vector<std::string> Wrap(const std::string& utf8, int pixelSize, bool bold, float wrapWidth);
    // Size in pixels of the laid-out block.
    Vec2 MeasureBlock(const std::string& utf8, const TextLayoutParams& p);
    TextImage Render(const std::string& utf8, const TextLayoutParams& p) override;

private:
    enum Face { Latin = 0, LatinBold = 1, Cjk = 2, Hangul = 3, kFaces = 4 };
    struct Run {
        Face face;
        std::string text;
        bool bold = false;  // CJK and Hangul have no bold face: emboldened by the rasteriser
    };
    font::Face* Font(Face face, int px, int outline = 0, bool synthBold = false);
    font::Face* Font(const Run& r, int px, int outline = 0) { return Font(r.face, px, outline, r.bold); }
    std::vector<Run> SplitRuns(const std::string& utf8, bool bold);
    float LineHeight(const std::string& line, int px, bool bold);
    float PieceWidth(const std::string& piece, int px, bool bold);

    Face FaceFor(uint32_t cp, Face latin);
    void TrimCache();

    FontFile faces_[kFaces];  // kept alive for the fonts opened over them
    std::map<std::tuple<int, int, int>, font::FacePtr> fonts_;
    font::FacePtr probe_[kFaces];  // each face at a fixed size, for glyph coverage checks
    bool ttfInited_ = false;
};

// The real metrics for Text::PreferredSize and layout code.
class SdlTextMeasurer : public TextMeasurer {
public:
    explicit SdlTextMeasurer(TextEngine& e) : engine_(e) {}
    Vec2 Measure(const std::string& utf8, float fontSize, bool bold) override;
    // Between words and phrases, by ICU on the desktop and Intl.Segmenter on the web (LineBreaks.cpp).
    std::vector<size_t> LineBreaks(const std::string& para) override;

private:
    TextEngine& engine_;
    std::unordered_map<std::string, std::vector<size_t>> breaksCache_;
    // Widths at the reference size: layout measures the same pieces many times while fitting.
    std::map<std::pair<std::string, bool>, Vec2> cache_;
};

// UTF-8 helpers (exposed for the renderer's text cache).
std::vector<uint32_t> DecodeUtf8(const std::string& s);
bool IsCjk(uint32_t cp);

}  // namespace eng::sdl
