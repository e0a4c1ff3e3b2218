#pragma once
// Lenient number parsing for table cells: anything that is not a number reads as 0.
#include <string_view>

class ComParse {
public:
    static float ToFloat(std::string_view s);
    // "35%" -> 35; every '%' is removed first.
    static int PercentToInt(std::string_view s);
    // A whole number with optional sign and surrounding white space; 0 when it does not parse or
    // does not fit an int.
    static int ToInt(std::string_view s);
};
