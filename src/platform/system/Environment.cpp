/*
 * Turns environment variables into a list of language codes, in order of preference, and into the
 * app's data folder. Both lookups take the getenv function as a parameter, and each locale goes
 * through LocaleToLanguage.
 */
#include "platform/system/Environment.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace eng {

// pt_BR.UTF-8 becomes pt-br. The suffix is cut first, so C.UTF-8 counts as C and gives en.
std::string LocaleToLanguage(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));  // the codeset and the modifier say nothing here
    if (locale == "C" || locale == "POSIX") return "en";
    std::string code;
    for (char c : locale) code += c == '_' ? '-' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return code;
}

std::vector<std::string> EnvironmentLanguages(const GetEnv& getenv) {
    std::vector<std::string> langs;
    if (const char* list = getenv("LANGUAGE")) {
        std::string_view rest = list;
        while (!rest.empty()) {
            size_t colon = rest.find(':');
            std::string code = LocaleToLanguage(rest.substr(0, colon));
            if (!code.empty()) langs.push_back(code);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    // Only the first non-empty variable counts, and its code follows those from LANGUAGE with
    // duplicates kept: LANGUAGE=de:fr and LANG=de_DE.UTF-8 alone give de, fr, de-de.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value && *value) {
            std::string code = LocaleToLanguage(value);
            if (!code.empty()) langs.push_back(code);
            break;
        }
    }
    return langs;
}

// A relative XDG_DATA_HOME is ignored in favour of HOME. The result is empty when neither serves;
// if the folder cannot be created, its path is still returned.
std::string XdgDataPath(const std::string& app, const GetEnv& getenv) {
    auto get = [&getenv](const char* name) { return getenv ? getenv(name) : std::getenv(name); };
    std::filesystem::path base;
    const char* xdg = get("XDG_DATA_HOME");
    const char* home = get("HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        base = xdg;
    else if (home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        return "";
    std::filesystem::path dir = base / app;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) log::Warning("Backend -> cannot create {}: {}", dir.string(), ec.message());
    return dir.string();
}

}  // namespace eng
