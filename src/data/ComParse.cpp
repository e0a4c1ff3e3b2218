/*
 * Reads numbers by trimming the text, dropping one leading plus and then demanding that the whole
 * rest parses; otherwise the result is 0.
 */
#include "data/ComParse.h"

#include <charconv>
#include <string>

#include "data/ComText.h"
#include "platform/core/CharConv.h"

int ComParse::ToInt(std::string_view s) {
    std::string t = ComText::Trim(s);
    std::string_view v = t;
    // std::from_chars takes a minus sign but no plus, so one plus is removed here; "++5" still
    // reads as 0.
    if (!v.empty() && v[0] == '+') v.remove_prefix(1);
    if (v.empty() || v[0] == '+') return 0;
    int out = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // "12a" stops before the "a", so the end pointer check rejects it; a value too large sets ec.
    if (ec != std::errc() || ptr != v.data() + v.size()) return 0;
    return out;
}

float ComParse::ToFloat(std::string_view s) {
    std::string t = ComText::Trim(s);
    std::string_view v = t;
    if (!v.empty() && v[0] == '+') v.remove_prefix(1);
    if (v.empty() || v[0] == '+') return 0;
    // Plain decimal text only (locale-independent): no hex, no "inf" or "nan" words.
    for (char c : v)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E')) return 0;
    float out = 0;
    if (!eng::ParseFloatText(v, out)) return 0;
    return out;
}

int ComParse::PercentToInt(std::string_view s) {
    return ToInt(ComText::ReplaceAll(s, "%", ""));
}
