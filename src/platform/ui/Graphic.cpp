// Graphics: images, raw images and texts; text size estimates and line wrapping.
#include <algorithm>

#include "platform/core/Utf8.h"
#include "platform/ui/UI.h"

namespace eng {

RectTransform* Graphic::rect() const {
    return node()->GetComponent<RectTransform>();
}

void Image::SetNativeSize() {
    if (!sprite) return;
    EnsureRect(node())->SetSize(sprite->size());
}

// ---- text measuring ----

namespace {

class EstimateMeasurer : public TextMeasurer {
public:
    Vec2 Measure(const std::string& utf8, float fontSize, bool /*bold*/) override {
        return TextMeasurer::Estimate(utf8, fontSize);
    }
};

EstimateMeasurer g_estimate;
TextMeasurer* g_installed = nullptr;

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

std::string TrimLeft(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

// Characters that may not start a line (closing brackets, stops, small kana, the long-vowel mark)
// and ones that may not end it (opening brackets, currency signs), as CJK typesetting has them.
bool NoLineStart(uint32_t cp) {
    static const char32_t kList[] =
        U"、。，．・：；？！ー）」』】〕"
        U"〉》〗〙〛｝］゛゜ヽヾゝゞ々〻"
        U"ぁぃぅぇぉっゃゅょゎゕゖ"
        U"ァィゥェォッャュョヮヵヶ"
        U"‐–〜～％’”»)]},.:;?!%";
    if (cp >= 0x31F0 && cp <= 0x31FF) return true;  // small katakana extensions
    for (char32_t c : kList)
        if (c == cp) return true;
    return false;
}

bool NoLineEnd(uint32_t cp) {
    static const char32_t kList[] =
        U"（「『【〔〈《〖〘〚｛［‘“«"
        U"＄￥＃([{";
    for (char32_t c : kList)
        if (c == cp) return true;
    return false;
}

uint32_t FirstCodepoint(const std::string& s) {
    size_t i = 0;
    return s.empty() ? 0 : NextCodePoint(s, i);
}

uint32_t LastCodepoint(const std::string& s) {
    size_t end = s.size();
    while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
    if (end == 0) return 0;
    size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    return NextCodePoint(s, start);
}

size_t CountCodepoints(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = NextCodePoint(s, i);
        if (cp != ' ' && cp != '\t') ++n;
    }
    return n;
}

// Splits a paragraph into the pieces a line may break between: words with their trailing spaces,
// and each wide (CJK) character on its own, kept together with the punctuation that may not start
// or end a line next to it.
std::vector<std::string> BreakUnits(const std::string& para);

std::vector<std::string> RawBreakUnits(const std::string& para) {
    std::vector<std::string> units;
    std::string cur;
    bool inSpaces = false;
    size_t i = 0;
    while (i < para.size()) {
        size_t start = i;
        uint32_t cp = NextCodePoint(para, i);
        std::string ch = para.substr(start, i - start);
        bool space = cp == ' ' || cp == '\t';
        if (space) {
            cur += ch;
            inSpaces = true;
            continue;
        }
        if (TextMeasurer::IsWideCodepoint(cp)) {
            if (!cur.empty()) units.push_back(cur);
            cur = ch;
            inSpaces = true;  // the next character starts a new unit
            continue;
        }
        if (inSpaces && !cur.empty()) {
            units.push_back(cur);
            cur.clear();
        }
        inSpaces = false;
        cur += ch;
    }
    if (!cur.empty()) units.push_back(cur);
    return units;
}

// Glues the pieces a line may not break between (closing brackets, stops, opening brackets).
std::vector<std::string> GlueUnits(std::vector<std::string> raw) {
    std::vector<std::string> units;
    bool glueNext = false;  // the previous unit ends in a character that may not end a line
    for (std::string& u : raw) {
        if (!units.empty() && (glueNext || NoLineStart(FirstCodepoint(u))))
            units.back() += u;
        else
            units.push_back(std::move(u));
        glueNext = NoLineEnd(LastCodepoint(units.back()));
    }
    return units;
}

std::vector<std::string> BreakUnits(const std::string& para) {
    return GlueUnits(RawBreakUnits(para));
}

// The measurer's words and phrases; one wider than the line falls back to the pieces above.
std::vector<std::string> WordUnits(const std::string& para, TextMeasurer& m, float fontSize, bool bold,
                                   float maxWidth) {
    std::vector<std::string> raw;
    size_t from = 0;
    for (size_t b : m.LineBreaks(para)) {
        if (b <= from || b >= para.size()) continue;
        raw.push_back(para.substr(from, b - from));
        from = b;
    }
    raw.push_back(para.substr(from));
    std::vector<std::string> units;
    for (std::string& u : GlueUnits(std::move(raw))) {
        if (m.Measure(TrimRight(u), fontSize, bold).x <= maxWidth + 1e-3f) {
            units.push_back(std::move(u));
            continue;
        }
        for (std::string& piece : BreakUnits(u)) units.push_back(std::move(piece));
    }
    return units;
}

// Greedy lines of one paragraph at maxWidth.
std::vector<std::string> WrapParagraph(const std::vector<std::string>& units, TextMeasurer& m, float fontSize,
                                       bool bold, float maxWidth) {
    std::vector<std::string> lines;
    std::string cur;
    for (const std::string& u : units) {
        std::string candidate = cur + u;
        if (cur.empty() || m.Measure(TrimRight(candidate), fontSize, bold).x <= maxWidth + 1e-3f) {
            cur = candidate;
        } else {
            lines.push_back(TrimRight(cur));
            cur = TrimLeft(u);
        }
    }
    lines.push_back(TrimRight(cur));
    return lines;
}

// The same, filled from the last line up, so that the last lines take what the first ones leave.
std::vector<std::string> WrapParagraphFromEnd(const std::vector<std::string>& units, TextMeasurer& m,
                                              float fontSize, bool bold, float maxWidth) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t k = units.size(); k-- > 0;) {
        std::string candidate = units[k] + cur;
        if (cur.empty() || m.Measure(TrimLeft(TrimRight(candidate)), fontSize, bold).x <= maxWidth + 1e-3f) {
            cur = candidate;
        } else {
            lines.push_back(TrimLeft(TrimRight(cur)));
            cur = units[k];
        }
    }
    lines.push_back(TrimLeft(TrimRight(cur)));
    return {lines.rbegin(), lines.rend()};
}

}  // namespace

std::vector<size_t> TextMeasurer::LineBreaks(const std::string& para) {
    std::vector<size_t> breaks;
    size_t at = 0;
    for (const std::string& u : BreakUnits(para)) {
        if (at > 0) breaks.push_back(at);
        at += u.size();
    }
    return breaks;
}

TextMeasurer& TextMeasurer::Get() {
    return g_installed ? *g_installed : g_estimate;
}

void TextMeasurer::Install(TextMeasurer* m) {
    g_installed = m;
}

bool TextMeasurer::IsWideCodepoint(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) ||  // Hangul Jamo
           (cp >= 0x2E80 && cp <= 0x303F) ||  // CJK radicals, symbols and punctuation
           (cp >= 0x3040 && cp <= 0x30FF) ||  // hiragana, katakana
           (cp >= 0x3130 && cp <= 0x318F) ||  // Hangul compatibility Jamo
           (cp >= 0x31F0 && cp <= 0x31FF) ||  // katakana extensions
           (cp >= 0x3400 && cp <= 0x4DBF) ||  // CJK extension A
           (cp >= 0x4E00 && cp <= 0x9FFF) ||  // CJK unified ideographs
           (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // CJK compatibility ideographs
           (cp >= 0xFF01 && cp <= 0xFF60) ||  // full-width forms
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

Vec2 TextMeasurer::Estimate(const std::string& utf8, float fontSize) {
    float em = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        uint32_t cp = NextCodePoint(utf8, i);
        if (cp == '\n' || cp == '\r') continue;
        em += IsWideCodepoint(cp) ? 1.f : 0.55f;
    }
    return {em * fontSize, 1.2f * fontSize};
}

std::vector<std::string> Text::WrapLines(const std::string& utf8, float fontSize, bool bold, float maxWidth) {
    std::vector<std::string> lines;
    if (utf8.empty()) return lines;
    TextMeasurer& m = TextMeasurer::Get();
    size_t start = 0;
    while (true) {
        size_t nl = utf8.find('\n', start);
        std::string para = utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (maxWidth <= 0) {
            lines.push_back(para);
        } else {
            const std::vector<std::string> units = WordUnits(para, m, fontSize, bold, maxWidth);
            std::vector<std::string> got = WrapParagraph(units, m, fontSize, bold, maxWidth);
            // A last line of one or two characters reads as a stray: balance the lines instead, at
            // the narrowest width that keeps their number, filling them from the end.
            if (got.size() > 1 && CountCodepoints(got.back()) <= 2) {
                float lo = 0, hi = maxWidth;
                for (int k = 0; k < 12; ++k) {
                    float mid = (lo + hi) * 0.5f;
                    if (WrapParagraph(units, m, fontSize, bold, mid).size() <= got.size())
                        hi = mid;
                    else
                        lo = mid;
                }
                std::vector<std::string> balanced = WrapParagraphFromEnd(units, m, fontSize, bold, hi);
                if (balanced.size() == got.size() &&
                    CountCodepoints(balanced.back()) > CountCodepoints(got.back()))
                    got = std::move(balanced);
            }
            lines.insert(lines.end(), got.begin(), got.end());
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

std::vector<std::string> Text::Lines(float size, float maxWidth) const {
    return WrapLines(text, size, bold, wrap ? maxWidth : 0.f);
}

namespace {
Vec2 SizeOf(const std::vector<std::string>& lines, float fontSize, bool bold, float lineSpacing) {
    if (lines.empty()) return Vec2(0.f);
    TextMeasurer& m = TextMeasurer::Get();
    float w = 0, lineHeight = 0;
    for (auto& l : lines) {
        Vec2 s = m.Measure(l, fontSize, bold);
        w = std::max(w, s.x);
        lineHeight = std::max(lineHeight, s.y);
    }
    if (lineHeight <= 0) lineHeight = 1.2f * fontSize;
    return {w, lineHeight * lineSpacing * static_cast<float>(lines.size())};
}
}  // namespace

Vec2 Text::BlockSize(const std::vector<std::string>& lines, float size) const {
    return SizeOf(lines, size, bold, lineSpacing);
}

Vec2 Text::PreferredSize(float maxWidth) const {
    return SizeOf(WrapLines(text, fontSize, bold, maxWidth), fontSize, bold, lineSpacing);
}

float Text::EffectiveFontSize() const {
    if (!bestFit) return fontSize;
    Rect r = UiLocalRect(node());
    // Best fit never shrinks below what stays readable on the smallest phone.
    const float floor = std::min(fontSize, std::max(minFontSize, kReadableFontSize));
    for (int step = 0; fontSize - static_cast<float>(step) > floor; ++step) {
        const float fs = fontSize - static_cast<float>(step);
        Vec2 s = SizeOf(Lines(fs, r.width), fs, bold, lineSpacing);
        if (s.x <= r.width + 1e-3f && s.y <= r.height + 1e-3f) return fs;
    }
    return floor;
}

}  // namespace eng
