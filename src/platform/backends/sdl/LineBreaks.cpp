// Where a line of text may break, by a real line-breaking library rather than a hand rule: ICU's line
// and word break iterators on the desktop, the browser's Intl.Segmenter on the web. A line breaks
// only between words: between Latin and Cyrillic words, Korean words (at their spaces), Chinese words,
// and Japanese phrases (ICU's phrase breaking, `lw=phrase`), so "ドラッグ" or "受け取る" stay whole.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/sdl/TextEngine.h"
#include "platform/core/Utf8.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#endif

namespace eng::sdl {

namespace {

// The script that decides the rules: kana is Japanese, Hangul Korean, other ideographs Chinese.
const char* LocaleOf(const std::string& utf8) {
    bool han = false, hangul = false;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = NextCodePoint(utf8, i);
        if ((cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x31F0 && cp <= 0x31FF)) return "ja";
        if ((cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF)) hangul = true;
        if ((cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF)) han = true;
    }
    return hangul ? "ko" : han ? "zh" : "en";
}

#ifdef __EMSCRIPTEN__

// Word boundaries from Intl.Segmenter (UTF-8 byte offsets, -1 ended): a Japanese word that is all
// hiragana (a particle, an ending) or punctuation stays with the word before it, which gives
// phrases close to the desktop's.
// JavaScript inside: the C++ layout rules would break it.
// clang-format off
EM_JS(int, twisty_word_breaks, (const char* text, const char* locale, int* out, int cap), {
    if (typeof Intl === "undefined" || !Intl.Segmenter) return -1;
    const s = UTF8ToString(text), loc = UTF8ToString(locale);
    const seg = new Intl.Segmenter(loc, {granularity: "word"});
    const enc = new TextEncoder();
    let n = 0, bytes = 0, first = true;
    for (const part of seg.segment(s)) {
        const glue = loc === "ja" && (!part.isWordLike || /^[\u3041-\u309f]+$/.test(part.segment));
        if (!first && !glue && n < cap) HEAP32[(out >> 2) + n++] = bytes;
        // Spaces stay with the word before them.
        if (!first && /^\s+$/.test(part.segment) && n > 0 && HEAP32[(out >> 2) + n - 1] === bytes) n--;
        bytes += enc.encode(part.segment).length;
        if (/^\s+$/.test(part.segment) && n < cap) HEAP32[(out >> 2) + n++] = bytes;
        first = false;
    }
    return n;
});
// clang-format on

std::optional<std::vector<size_t>> FindBreaks(const std::string& para) {
    std::vector<int> out(para.size() + 1);
    int n = twisty_word_breaks(para.c_str(), LocaleOf(para), out.data(), static_cast<int>(out.size()));
    if (n < 0) return std::nullopt;
    std::vector<size_t> breaks;
    for (int k = 0; k < n; ++k)
        if (out[k] > 0 && static_cast<size_t>(out[k]) < para.size() &&
            (breaks.empty() || breaks.back() < size_t(out[k])))
            breaks.push_back(static_cast<size_t>(out[k]));
    return breaks;
}

#else

struct Iterators {
    std::unique_ptr<icu::BreakIterator> line, word;
};

Iterators* IteratorsFor(const char* locale) {
    static std::unordered_map<std::string, Iterators> cache;
    auto it = cache.find(locale);
    if (it != cache.end()) return it->second.line ? &it->second : nullptr;
    Iterators& its = cache[locale];
    UErrorCode err = U_ZERO_ERROR;
    const std::string lineLocale = std::string(locale) == "ja" ? "ja@lw=phrase" : locale;
    its.line.reset(icu::BreakIterator::createLineInstance(icu::Locale(lineLocale.c_str()), err));
    if (U_FAILURE(err)) its.line.reset();
    err = U_ZERO_ERROR;
    its.word.reset(icu::BreakIterator::createWordInstance(icu::Locale(locale), err));
    if (U_FAILURE(err)) its.line.reset(), its.word.reset();
    return its.line ? &its : nullptr;
}

std::optional<std::vector<size_t>> FindBreaks(const std::string& para) {
    Iterators* its = IteratorsFor(LocaleOf(para));
    if (!its) return std::nullopt;
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(para);
    // UTF-16 offset -> UTF-8 byte offset.
    std::vector<size_t> byteAt(static_cast<size_t>(u.length()) + 1, para.size());
    for (size_t i = 0, k = 0; i < para.size() && k < byteAt.size();) {
        byteAt[k] = i;
        k += NextCodePoint(para, i) > 0xFFFF ? 2 : 1;
    }
    its->word->setText(u);
    std::vector<bool> wordEnd(byteAt.size(), false);
    for (int32_t b = its->word->first(); b != icu::BreakIterator::DONE; b = its->word->next())
        wordEnd[b] = true;
    its->line->setText(u);
    std::vector<size_t> breaks;
    for (int32_t b = its->line->next(); b != icu::BreakIterator::DONE; b = its->line->next())
        if (b < u.length() && wordEnd[b]) breaks.push_back(byteAt[b]);
    return breaks;
}

#endif

}  // namespace

std::vector<size_t> SdlTextMeasurer::LineBreaks(const std::string& para) {
    // Layout asks for the same paragraphs again and again while fitting and every frame.
    if (breaksCache_.size() > 4096) breaksCache_.clear();
    auto it = breaksCache_.find(para);
    if (it != breaksCache_.end()) return it->second;
    std::optional<std::vector<size_t>> found = FindBreaks(para);
    return breaksCache_[para] = found ? std::move(*found) : TextMeasurer::LineBreaks(para);
}

}  // namespace eng::sdl
