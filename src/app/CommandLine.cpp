/*
 * Turns the program's arguments into an Options value and supplies the help, version and error
 * texts. Parsing is one pass: each argument is split at '=', looked up among the switches and the
 * free-text options, and otherwise matched against the options that check their value. The first
 * bad argument ends the pass with a message in error, while fields set by earlier arguments keep
 * their new values. That message lacks the program name, which a separate function adds. The
 * program's own path must not be in the list, as it would be refused as an unexpected argument.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>
#include <charconv>
#include <cstddef>
#include <utility>

#include "data/ComDateTime.h"

namespace app {

namespace {

// Accepts s only if all of it is a number that fits T, without leading spaces or a plus sign. For
// "12x" it returns false, yet out already holds 12, so out may be used only after true.
template <class T>
bool ParseInt(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Language codes are short lower-case tags ("en", "zh-cn"); they end up in resource names.
bool ValidLang(const std::string& s) {
    // Upper case fails here, so the caller lowers the text first.
    if (s.empty() || s.size() > 12) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    return true;
}

}  // namespace

// The pieces are joined at compile time, so TWISTY_BUG_URL and TWISTY_HOME_URL must be defined as
// string literals.
const char* Usage() {
    return "Usage: twisty [--data-dir DIR] [--lang CODE] [--size WxH] [--seed N] [--debug] [--headless]\n"
           "              [--policy-agreed] [--script FILE] [--frames N] [--screenshot FILE] [--scene PATH]\n"
           "              [--quality auto|low|high] [--clock DATE-TIME]\n"
           "              [--help] [--version]\n"
           "  --data-dir DIR     folder for the save file, preferences and logs\n"
           "  --lang CODE        language (en, zh-cn, zh-tw, ja, ko, ru, ...)\n"
           "  --size WxH         window size in pixels (default 540x960)\n"
           "  --seed N           seed of the random generator\n"
           "  --debug            debug tools and the on-screen log on\n"
           "  --policy-agreed    skip the privacy consent, as if agreed earlier (tests, screenshots)\n"
           "  --headless         no window and no sound, fixed 60 Hz clock\n"
           "  --script FILE      drive the game from an automation script\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  write a PNG of the last frame\n"
           "  --scene PATH       start template (default Scenes/Start)\n"
           "  --quality Q        rendering quality: low, high, or auto (default: low on software\n"
           "                     renderers, high on graphics cards)\n"
           "  --clock DATE-TIME  a fixed clock for runs that repeat exactly (screenshots, tests): the\n"
           "                     local date-time starts at YYYY-MM-DDTHH:MM:SS and every frame takes\n"
           "                     exactly 1/60 s, whatever the real time\n"
           "  -h, --help         show this help and exit\n"
           "  --version          show the version and the licence and exit\n"
           "\n"
           "The language follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG unless --lang is given.\n"
           "\n"
           "Report bugs at <" TWISTY_BUG_URL
           ">.\n"
           "Twisty home page: <" TWISTY_HOME_URL ">\n";
}

std::string VersionText(const std::string& version) {
    // The text is a format string: a literal brace added to it would have to be doubled.
    return fmt::format(
        "twisty {}\n"
        "Copyright (C) 2026 The Twisty authors.\n"
        "License MIT: <https://opensource.org/licenses/MIT>.\n"
        "This is free software: you are free to change and redistribute it.\n"
        "There is NO WARRANTY, to the extent permitted by law.\n",
        version);
}

std::string CommandLineError(const std::string& error) {
    // The message is passed as an argument and not as the format, so braces typed by the user are
    // printed unchanged.
    return fmt::format("twisty: {}\nTry 'twisty --help' for more information.\n", error);
}

namespace {
// The field an option's name stands for in a table of {name, field}; null for another name.
template <class T, std::size_t N>
T* Named(const std::pair<const char*, T*> (&table)[N], const std::string& option) {
    // Returns the field's address, so the caller writes straight into the Options value behind the
    // table.
    for (const auto& [name, field] : table)
        if (option == name) return field;
    return nullptr;
}
}  // namespace

// An option given twice is simply set again, so the last value wins.
bool ParseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i], value;
        bool inlineValue = false;
        // Only words starting with "--" are split, so "-h=1" stays whole and is unknown. The first
        // '=' counts: "--script=a=b" gives the value "a=b".
        if (a.rfind("--", 0) == 0)
            if (size_t eq = a.find('='); eq != std::string::npos) {
                value = a.substr(eq + 1);
                a = a.substr(0, eq);
                inlineValue = true;
            }
        auto flag = [&](bool& f) {
            if (inlineValue) {
                error = fmt::format("{} takes no value", a);
                return false;
            }
            f = true;
            return true;
        };
        // Gets the option's value, from behind the '=' or from the next argument. Advancing i
        // consumes that argument, so the loop does not read it as an option, even when it starts
        // with '-'.
        auto take = [&]() {
            if (inlineValue) return true;
            if (i + 1 >= args.size()) {
                error = fmt::format("{} needs a value", a);
                return false;
            }
            value = args[++i];
            return true;
        };
        // take() accepts an empty value, as in "--script="; options stored without any other check
        // go through here so that such a value is refused.
        auto nonEmpty = [&](std::string& out) {
            if (!take()) return false;
            if (value.empty()) {
                error = fmt::format("{} needs a value", a);
                return false;
            }
            out = value;
            return true;
        };
        // Switches, and options that take any text but none.
        const std::pair<const char*, bool*> flags[] = {{"--help", &o.help},
                                                       {"-h", &o.help},
                                                       {"--version", &o.version},
                                                       {"--debug", &o.debug},
                                                       {"--policy-agreed", &o.policyAgreed},
                                                       {"--headless", &o.headless}};
        // Only options whose text needs no check beyond not being empty belong here; the others
        // have a branch of their own below.
        const std::pair<const char*, std::string*> texts[] = {{"--data-dir", &o.dataDir},
                                                              {"--script", &o.script},
                                                              {"--screenshot", &o.screenshot},
                                                              {"--scene", &o.scene}};
        if (bool* f = Named(flags, a)) {
            if (!flag(*f)) return false;
        } else if (std::string* t = Named(texts, a)) {
            if (!nonEmpty(*t)) return false;
        } else if (a == "--quality") {
            if (!take()) return false;
            if (value != "auto" && value != "low" && value != "high") {
                error = fmt::format("--quality: expected auto, low or high, got '{}'", value);
                return false;
            }
            o.quality = value;
        } else if (a == "--lang") {
            if (!take()) return false;
            std::string l;
            // Lowers ASCII letters only, independent of the C locale: "ZH-CN" becomes "zh-cn". The
            // error message still shows the value as typed.
            for (char c : value) l += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            if (!ValidLang(l)) {
                error = fmt::format("--lang: not a language code: '{}'", value);
                return false;
            }
            o.lang = l;
        } else if (a == "--size") {
            if (!take()) return false;
            // For "540x960" the split is at index 3, giving 540 and 960. A second 'x', as in
            // "64x64x64", leaves "64x64" as the height, which ParseInt refuses.
            size_t x = value.find_first_of("xX");
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(value.substr(0, x), w) ||
                !ParseInt(value.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = fmt::format("--size: expected WxH with sides 64..8192, got '{}'", value);
                return false;
            }
            // Both sides are stored only after both have passed, so a bad height does not leave a
            // new width behind.
            o.width = w;
            o.height = h;
        } else if (a == "--seed") {
            if (!take()) return false;
            // With an unsigned type from_chars refuses a minus sign, so no separate range check is
            // needed.
            uint64_t s = 0;
            if (!ParseInt(value, s)) {
                error = fmt::format("--seed: expected a whole number >= 0, got '{}'", value);
                return false;
            }
            o.seed = s;
        } else if (a == "--clock") {
            if (!take()) return false;
            // The stored pattern, with a 'T' or a space between the date and the time.
            std::string text = value;
            // In "2030-01-02T03:04:05", 19 characters long, index 10 is the separator. Any other
            // shape is passed on unchanged for Parse to judge.
            if (text.size() == 19 && text[10] == 'T') text[10] = ' ';
            std::optional<ComDateTime::DateTime> t = ComDateTime::Parse(text);
            // The empty result has to be tested first, because the year is read through t.
            if (!t || t->year < 1970 || t->year > 9998) {
                error = fmt::format(
                    "--clock: expected a date-time YYYY-MM-DDTHH:MM:SS (years 1970 to 9998), got '{}'",
                    value);
                return false;
            }
            o.clock = t->epochSeconds;
        } else if (a == "--frames") {
            if (!take()) return false;
            long n = 0;
            if (!ParseInt(value, n) || n < 1) {
                error = fmt::format("--frames: expected a whole number >= 1, got '{}'", value);
                return false;
            }
            o.frames = n;
        } else {
            // Reached when no option matched; a leading '-' only decides the wording, and both
            // cases fail.
            error = a.rfind('-', 0) == 0 ? fmt::format("unknown option '{}'", a)
                                         : fmt::format("unexpected argument '{}'", a);
            return false;
        }
    }
    return true;
}

}  // namespace app
