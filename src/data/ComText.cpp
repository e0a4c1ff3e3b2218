/*
 * Converts between UTF-8 and UTF-16, trims, and fills placeholders. DecodeOne and Encode are the
 * shared core: decoding replaces malformed input, so what reaches Encode is a valid code point.
 * Trimming uses the decoder only to find the bounds and returns the original bytes between them,
 * while ReplaceAll and Format work on bytes without decoding.
 */
#include "data/ComText.h"

#include <cstdint>

namespace ComText {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at s[i], advancing i; malformed input yields U+FFFD and skips one byte.
char32_t DecodeOne(std::string_view s, size_t& i) {
    // The caller must make sure that i < s.size().
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0, min = 0;
    // The top bits of the lead byte give the sequence length; min is the smallest code point that
    // needs that length.
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + len > s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is skipped, so a valid character right behind it is not lost: C3 41
        // yields U+FFFD and then "A".
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms, values past the Unicode range and encoded surrogates. C0 80 decodes
    // to 0, below its min of 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += len;
    return cp;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC splits into 2, 2 and 0x2C, giving E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// ASCII white space only: a no-break space (U+00A0) at the end of a text is deliberate (a label
// that a number follows directly) and must survive.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Every character with the Unicode White_Space property.
bool IsUnicodeSpace(char32_t c) {
    return IsSpace(c) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

template <class Pred>
std::string TrimBy(std::string_view s, Pred space) {
    // Starting at the end makes a text of nothing but white space come out empty.
    size_t begin = s.size(), i = 0;
    while (i < s.size()) {
        size_t at = i;
        if (!space(DecodeOne(s, i))) {
            begin = at;
            break;
        }
    }
    size_t end = begin;
    i = begin;
    while (i < s.size()) {
        char32_t c = DecodeOne(s, i);
        // end moves behind the latest character that is not white space, so inner spaces stay: " a
        // b " gives begin 1 and end 4. Malformed bytes count as text here.
        if (!space(c)) end = i;
    }
    return std::string(s.substr(begin, end - begin));
}

}  // namespace

std::string SanitizeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        // Fast path for plain ASCII runs.
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            out += bytes[i++];
            continue;
        }
        Encode(DecodeOne(bytes, i), out);
    }
    return out;
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = DecodeOne(utf8, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and lower ten bits 0x200 give
            // DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string FromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
            // extra ++i below consumes the second unit.
            Encode(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00), out);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            Encode(kReplacement, out);
        } else {
            Encode(u, out);
        }
    }
    return out;
}

std::string Trim(std::string_view s) {
    return TrimBy(s, IsSpace);
}

std::string TrimUnicode(std::string_view s) {
    return TrimBy(s, IsUnicodeSpace);
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    std::string out;
    // An empty `from` would match at every position without moving on, and the loop would not end.
    if (from.empty()) return std::string(s);
    out.reserve(s.size());
    size_t pos = 0;
    while (true) {
        size_t hit = s.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(s.substr(pos, hit - pos));
        out.append(to);
        // The search goes on behind the match in the source, so inserted text is not searched
        // again.
        pos = hit + from.size();
    }
    out.append(s.substr(pos));
    return out;
}

std::string Format(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            size_t j = i + 1;
            size_t n = 0;
            bool digits = false;
            // The bound on n stops a long run of digits from overflowing; such a placeholder then
            // stays as text.
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && n < 1000) {
                n = n * 10 + static_cast<size_t>(pattern[j] - '0');
                ++j;
                digits = true;
            }
            if (digits && j < pattern.size() && pattern[j] == '}' && n < args.size()) {
                // The argument is copied without being scanned, so a "{1}" inside it stays
                // literal.
                out += args[n];
                i = j + 1;
                continue;
            }
        }
        // Only one character is passed through, so a placeholder right after a stray brace still
        // works: "{{0}" with "x" gives "{x".
        out += pattern[i++];
    }
    return out;
}

}  // namespace ComText
