#pragma once
// What the desktop's environment says about the player: the languages (as gettext reads them) and the
// data folder (as the XDG base directory rules place it).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

using GetEnv = std::function<const char*(const char*)>;

// The player's languages, best first, as lower-case codes ("pt-br", "zh-tw", "de"): each entry of
// LANGUAGE (a colon-separated list), then the first of LC_ALL, LC_MESSAGES and LANG that is set.
// "C" and "POSIX" read as "en". Empty when none is set.
std::vector<std::string> EnvironmentLanguages(const GetEnv& getenv);
// "pt_BR.UTF-8@euro" -> "pt-br"; "C" and "POSIX" -> "en"; "" for an empty value.
std::string LocaleToLanguage(std::string_view locale);

// $XDG_DATA_HOME/<app> when XDG_DATA_HOME is an absolute path (a relative one is ignored), else
// ~/.local/share/<app>; created when missing. "" when neither is set.
std::string XdgDataPath(const std::string& app, const GetEnv& getenv = nullptr);

}  // namespace eng
