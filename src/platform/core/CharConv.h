#pragma once
// Locale-independent float text: std::from_chars / std::to_chars where the C++ library has the
// floating-point overloads, the C library's functions where it has not (the web build's library;
// there the C locale is the only one). Both paths give the same results; a test holds them together.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace eng {

namespace charconv_c {
inline bool ParseFloatText(std::string_view v, float& out) {
    // strtof would skip leading blanks and take a '+' and hex; from_chars takes none of them.
    if (v.empty() || v[0] == '+' || v[0] == ' ' || v[0] == '\t' || v[0] == '\n') return false;
    for (char c : v)
        if (c == 'x' || c == 'X') return false;
    std::string s(v);
    char* end = nullptr;
    errno = 0;
    float f = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno == ERANGE) return false;
    out = f;
    return true;
}
inline std::string ShortestScientific(double v) {
    char buf[64];
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}
}  // namespace charconv_c

// The whole text must be a number (as from_chars with chars_format::general); false otherwise.
inline bool ParseFloatText(std::string_view v, float& out) {
#if defined(__cpp_lib_to_chars)
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out, std::chars_format::general);
    return ec == std::errc() && ptr == v.data() + v.size();
#else
    return charconv_c::ParseFloatText(v, out);
#endif
}

// The shortest digits that read back as exactly v, in scientific form ("1.5e+00").
inline std::string ShortestScientific(double v) {
#if defined(__cpp_lib_to_chars)
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return std::string(buf, res.ptr);
#else
    return charconv_c::ShortestScientific(v);
#endif
}

}  // namespace eng
