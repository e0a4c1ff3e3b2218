// The C-library float text used where the C++ library lacks floating from_chars/to_chars must give
// the same answers as the C++ library (save files and tables are read and written by both builds).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/CharConv.h"

namespace {

// The text must match character for character, not merely read back to the same number.
TEST(CharConv, ShortestScientificMatchesTheCxxLibrary) {
    // The odd values probe the digit count: 0.30000000000000004 needs 17 digits, -5e-324 is the
    // smallest denormal, and 16777217 is 2^24 + 1, which would be lost on a detour through float.
    const double values[] = {0.0,
                             1.0,
                             -1.0,
                             0.1,
                             1.5,
                             123456.789,
                             1e-7,
                             3.0e38,
                             0.30000000000000004,
                             2.0 / 3.0,
                             1e21,
                             -5e-324,
                             std::numeric_limits<double>::max(),
                             16777217.0};
    for (double v : values) {
        char buf[64];
        // to_chars writes no terminating zero, so the text ends at res.ptr.
        auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
        EXPECT_EQ(eng::charconv_c::ShortestScientific(v), std::string(buf, res.ptr)) << v;
    }
}

TEST(CharConv, ParseFloatTextAgreesOnGoodAndBadText) {
    const char* texts[] = {"0",     "1.5", "-2.25", ".5", "1e3",  "1E-2", "3.4028235e38",
                           "12abc", "",    " 1",    "+1", "0x10", "inf",  "nan",
                           "1e99",  "1.",  "-",     "e5", "1e",   "-inf"};
    for (const char* t : texts) {
        std::string_view v(t);
        float a = -7, b = -7;
        auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), a, std::chars_format::general);
        // from_chars accepts a leading number and stops: "12abc" succeeds with ptr at the 'a'.
        // Requiring ptr at the end makes it a whole-text parse.
        bool cxx = ec == std::errc() && ptr == v.data() + v.size();
        bool c = eng::charconv_c::ParseFloatText(v, b);
        EXPECT_EQ(c, cxx) << '"' << t << '"';
        // NaN never equals itself, so for "nan" only the success flags are compared.
        if (c && cxx && !std::isnan(a)) {
            EXPECT_EQ(a, b) << t;
        }
    }
}

}  // namespace
