#pragma once
// Small text helpers shared by the tables, the save file and localization.
#include <string>
#include <string_view>
#include <vector>

namespace ComText {

// Valid UTF-8 with every malformed sequence replaced by U+FFFD (what a UTF-8 decoder shows).
std::string SanitizeUtf8(std::string_view bytes);
// UTF-8 <-> UTF-16 code units. Malformed input and lone surrogates become U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
std::string FromUtf16(std::u16string_view units);
// Removes leading and trailing ASCII white space (space, tab, CR, LF, VT, FF); a no-break space
// is kept on purpose.
std::string Trim(std::string_view s);
// Removes leading and trailing Unicode white space (U+00A0 and U+3000 included), for names such as
// the keys of language files, where such a character is never meant.
std::string TrimUnicode(std::string_view s);
// Every occurrence of `from` replaced by `to` (from must not be empty).
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);
// "{0}", "{1}", ... replaced by the arguments; a placeholder without an argument and any other
// brace stay as they are, so a translated text can never break the caller.
std::string Format(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace ComText
