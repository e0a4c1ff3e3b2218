// The script reader: splitting lines, checking each command and its arguments.
#include "app/Automation.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cube/CubeNotation.h"
#include "cube/PlayCommand.h"

namespace app {

using eng::Vec2;
using Kind = ScriptCommand::Kind;

namespace {

// Parse appends this when a drag or pinch leaves out its last argument.
constexpr float kDefaultGestureSeconds = 0.2f;
// The most quarter turns one `moves` line may hold (about 5.5 hours of game time at 0.2 s a turn).
constexpr size_t kMaxMovesTurns = 100000;

// Argument kinds: N whole number >= 0, S seconds >= 0, X any finite number, P a number > 0,
// T signed seconds.
struct CommandInfo {
    const char* name;
    Kind kind;
    // The length is also the maximum count: "XXXXS" with 4 required takes four or five arguments.
    // It is empty both for commands without arguments and for those that Parse checks in a case of
    // their own.
    const char* args;  // one letter per argument
    int required;      // how many of them must be given
    const char* usage;
};

// Parse looks a line's first word up here and does not stop at a match, so names must stay unique:
// of two equal ones the later would win.
const CommandInfo kCommands[] = {
    {"frames", Kind::Frames, "N", 1, "frames N"},
    {"wait", Kind::Wait, "S", 1, "wait SECONDS"},
    {"click", Kind::Click, "", 0, "click BUTTON_NAME"},
    {"tap", Kind::Tap, "XX", 2, "tap X Y"},
    {"drag", Kind::Drag, "XXXXS", 4, "drag X0 Y0 X1 Y1 [SECONDS]"},
    {"pinch", Kind::Pinch, "PS", 1, "pinch FACTOR [SECONDS]"},
    {"wheel", Kind::Wheel, "X", 1, "wheel DY"},
    {"key", Kind::Key, "", 0, "key NAME"},
    {"pause", Kind::Pause, "", 0, "pause"},
    {"resume", Kind::Resume, "", 0, "resume"},
    {"advance-clock", Kind::AdvanceClock, "T", 1, "advance-clock SECONDS"},
    {"screenshot", Kind::Screenshot, "", 0, "screenshot FILE"},
    {"dump", Kind::Dump, "", 0, "dump FILE"},
    {"popup", Kind::Popup, "", 0, "popup TEMPLATE_PATH"},
    {"quit", Kind::Quit, "", 0, "quit"},
    {"moves", Kind::Moves, "", 0, "moves SEQUENCE"},
    {"hint", Kind::Hint, "", 0, "hint [off]"},
    {"solve", Kind::Solve, "", 0, "solve"},
    {"ads", Kind::Ads, "", 0, "ads latency|video SECONDS, or ads fail-load|fail-show|splash on|off"},
    {"lottery-prize", Kind::LotteryPrize, "", 0, "lottery-prize SLOT Skin|Gold|Gem COUNT WEIGHT"},
    {"command", Kind::Command, "", 0,
     "command NAME [SIZE] (a play-screen command: undo, scramble, size 4, ...)"},
};

// Reads the whole of s as one number of the given kind. On failure out keeps its old value, so
// callers must look at the result first. For 'N', from_chars takes no leading space, plus sign or
// fraction, and 100000000 is the largest number accepted.
bool ParseNumber(const std::string& s, char type, float& out) {
    if (type == 'N') {
        long v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size() || v < 0 || v > 100000000) return false;
        out = static_cast<float>(v);
        return true;
    }
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
    // make a good number fail.
    errno = 0;
    double d = std::strtod(s.c_str(), &end);
    // The end pointer must reach the end of the text, which refuses "12px". An empty text would
    // pass that test, hence its own check.
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE) return false;
    // The checks are made on the float the command runs with: 1e39 is a finite double but an
    // infinite float, and 1e-50 > 0 becomes 0.
    const float v = static_cast<float>(d);
    // This also refuses "inf" and "nan", which strtod reads as numbers.
    if (!std::isfinite(v)) return false;
    // Zero is fine for seconds but not for 'P'. The kinds 'X' and 'T' have no sign check, so
    // negative coordinates and clock steps pass.
    if ((type == 'S') && v < 0) return false;
    if (type == 'P' && v <= 0) return false;
    out = v;
    return true;
}

const char* ArgMeaning(char type) {
    switch (type) {
        case 'N':
            return "a whole number >= 0";
        case 'S':
            return "seconds >= 0";
        case 'P':
            return "a number > 0";
        default:
            return "a number";
    }
}

struct KeyName {
    const char* name;
    eng::Key key;
};
// Names are lower case because Parse lowers the word before the lookup. The plus key is spelled
// out, since '+' itself separates modifiers from the key.
const KeyName kKeys[] = {
    {"back", eng::Key::Back},   {"escape", eng::Key::Back}, {"space", eng::Key::Space},
    {"enter", eng::Key::Enter}, {"left", eng::Key::Left},   {"right", eng::Key::Right},
    {"up", eng::Key::Up},       {"down", eng::Key::Down},   {"z", eng::Key::Z},
    {"y", eng::Key::Y},         {"r", eng::Key::R},         {"s", eng::Key::S},
    {"n", eng::Key::N},         {"plus", eng::Key::Plus},   {"minus", eng::Key::Minus},
    {"f1", eng::Key::F1},       {"f2", eng::Key::F2},       {"f12", eng::Key::F12},
    {"tab", eng::Key::Tab},     {"0", eng::Key::Num0},      {"1", eng::Key::Num1},
    {"2", eng::Key::Num2},      {"3", eng::Key::Num3},      {"4", eng::Key::Num4},
    {"5", eng::Key::Num5},      {"6", eng::Key::Num6},      {"7", eng::Key::Num7},
    {"8", eng::Key::Num8},      {"9", eng::Key::Num9},      {"u", eng::Key::U},
    {"d", eng::Key::D},         {"l", eng::Key::L},         {"f", eng::Key::F},
    {"b", eng::Key::B},         {"m", eng::Key::M},         {"e", eng::Key::E},
    {"x", eng::Key::X},         {"shift", eng::Key::Shift}, {"ctrl", eng::Key::Ctrl},
    {"alt", eng::Key::Alt},
};

// Exact match only; out is left alone when the name is unknown.
bool FindKey(const std::string& name, eng::Key& out) {
    for (auto& kn : kKeys)
        if (name == kn.name) {
            out = kn.key;
            return true;
        }
    return false;
}

// Splits a line into words at white space; '#' outside quotes starts a comment. A word may be
// written in double quotes to hold spaces or '#' ("my shots/a b.png"); inside quotes \" is a quote
// and \\ a backslash.
bool SplitLine(const std::string& line, std::vector<std::string>& out, std::string& why) {
    size_t i = 0;
    const size_t n = line.size();
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; };
    while (i < n) {
        while (i < n && space(line[i])) ++i;
        // '#' is tested only where a word would begin, so in "dump a#1.json" it stays part of the
        // file name.
        if (i >= n || line[i] == '#') break;
        std::string word;
        // A quote opens a quoted word only as its first character; further on in a bare word it is
        // ordinary text.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character is kept as it is, so "shots\a.png" in
                // quotes needs no doubling.
                if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) {
                why = "a quoted word has no closing '\"'";
                return false;
            }
            // Text glued to a closing quote is refused rather than joined to the word. A '#' may
            // follow directly; the next pass of the outer loop ends the line there.
            if (i < n && !space(line[i]) && line[i] != '#') {
                why = "a quoted word must be followed by a space";
                return false;
            }
        } else {
            while (i < n && !space(line[i])) word += line[i++];
        }
        // An empty pair of quotes gives an empty word, which still counts as an argument.
        out.push_back(std::move(word));
    }
    return true;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed; without the cast bytes from 0x80 up would be negative and
        // count as below 0x20.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            out += c == '\t' ? std::string("\\t") : fmt::format("\\x{:02x}", c);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // The C1 controls (a terminal takes U+009B as the start of a command too).
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[i + 1]));
            // The pair's second byte is already written out as part of the escape.
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Each line is split, looked up in kCommands and checked by its kind's case, which fills one
// ScriptCommand. The result is all or nothing: out is emptied at the start and again on failure,
// so a caller does not get the commands before a bad line. A text without commands is valid and
// gives an empty list.
bool Automation::Parse(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string rawLine;
    int lineNo = 0;
    while (std::getline(in, rawLine)) {
        ++lineNo;
        if (lineNo == 1 && rawLine.rfind("\xEF\xBB\xBF", 0) == 0) rawLine.erase(0, 3);  // a byte-order mark
        // getline removes only the '\n', so lines ending in CR LF still carry the '\r' here.
        if (!rawLine.empty() && rawLine.back() == '\r') rawLine.pop_back();
        std::vector<std::string> tok;
        std::string why;
        if (!SplitLine(rawLine, tok, why)) {
            error = EscapeControls(fmt::format("script:{}: {}", lineNo, why));
            out.clear();
            return false;
        }
        // Blank and comment lines add no command but have been counted, so reported line numbers
        // match the file.
        if (tok.empty()) continue;
        // Returns false so that a check can report, clear and leave Parse in one return statement.
        auto fail = [&](const std::string& why) {
            // The line is outside input: control characters in it must not reach the terminal raw.
            error = EscapeControls(fmt::format("script:{}: {}", lineNo, why));
            out.clear();
            return false;
        };
        const CommandInfo* info = nullptr;
        for (const CommandInfo& s : kCommands)
            if (tok[0] == s.name) info = &s;
        if (!info) return fail(fmt::format("unknown command '{}'", tok[0]));

        ScriptCommand c;
        c.kind = info->kind;
        c.line = lineNo;
        std::vector<std::string> args(tok.begin() + 1, tok.end());
        switch (info->kind) {
            case Kind::Click: {
                if (args.empty()) return fail(fmt::format("expected {}", info->usage));
                std::string name;
                // Joining the words lets a name with spaces be written without quotes. Runs of
                // spaces between words shrink to one; a name that has them needs quotes.
                for (auto& a : args) name += (name.empty() ? "" : " ") + a;
                c.text = name;
                break;
            }
            case Kind::Screenshot:
            case Kind::Dump:
                if (args.size() != 1) return fail(fmt::format("expected {}", info->usage));
                c.text = args[0];
                break;
            case Kind::Popup:
                if (args.size() != 1 || !eng::Resources::IsSafePath(args[0]))
                    return fail(fmt::format("expected {}", info->usage));
                c.text = args[0];
                break;
            case Kind::Key: {
                if (args.size() != 1) return fail(fmt::format("expected {}", info->usage));
                std::string k;
                // The cast matters: tolower is undefined for negative values other than EOF, which
                // a signed char can hold.
                for (char ch : args[0]) k += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                // Modifiers first, joined by '+': "shift+r", "ctrl+z".
                size_t plus;
                // Takes one modifier off the front per pass: "ctrl+shift+z" leaves "shift+z", then
                // "z". A '+' at the very end is not split off, so "shift+" reaches the key lookup
                // whole and is refused as an unknown key.
                while ((plus = k.find('+')) != std::string::npos && plus + 1 < k.size()) {
                    eng::Key mod = eng::Key::Shift;
                    const std::string name = k.substr(0, plus);
                    // The key table holds ordinary keys too, so without this test "r+z" would pass
                    // with R as a modifier. The three names allowed are all in the table, so the
                    // lookup below finds them.
                    if (name != "shift" && name != "ctrl" && name != "alt")
                        return fail(fmt::format("unknown modifier '{}' in '{}'", name, args[0]));
                    FindKey(name, mod);
                    c.modifiers.push_back(mod);
                    k = k.substr(plus + 1);
                }
                if (!FindKey(k, c.key)) return fail(fmt::format("unknown key '{}'", args[0]));
                break;
            }
            case Kind::Hint:
                if (args.size() > 1 || (args.size() == 1 && args[0] != "off"))
                    return fail(fmt::format("expected {}", info->usage));
                // The text stays empty for a plain "hint" and is "off" otherwise.
                if (!args.empty()) c.text = args[0];
                break;
            case Kind::Solve:
                if (!args.empty()) return fail(fmt::format("expected {}", info->usage));
                break;
            case Kind::Moves: {
                if (args.empty()) return fail(fmt::format("expected {}", info->usage));
                // Words are joined again, so the notation reader gets the sequence as one text.
                for (const auto& a : args) c.text += (c.text.empty() ? "" : " ") + a;
                // The cube's size is known only when the line runs; the text must read on some size.
                const auto odd = cubegeo::ParseNotation(c.text, 9);
                // Size 10 is tried only if size 9 fails, so a sequence valid on either an odd or
                // an even cube passes. If both fail, the message is the one from size 9.
                const auto even = odd.ok() ? odd : cubegeo::ParseNotation(c.text, 10);
                if (!even.ok()) return fail(fmt::format("moves: {}", odd.error));
                // A line plays in full or not at all: one longer than a line may hold is refused here.
                size_t quarters = 0;
                // A half turn counts as two and any other move as one: a half turn followed by two
                // quarter turns makes 4.
                for (const auto& m : even.moves) quarters += m.quarters == 2 ? 2 : 1;
                if (quarters > kMaxMovesTurns)
                    return fail(fmt::format("moves: {} quarter turns, more than the {} one line may hold",
                                            quarters, kMaxMovesTurns));
                break;
            }
            case Kind::Command: {
                if (args.empty() || args.size() > 2) return fail(fmt::format("expected {}", info->usage));
                const PlayCommandInfo* pc = FindPlayCommandByScript(args[0]);
                if (!pc) {
                    // The list is built from PlayCommands(), so the message follows that table
                    // when a command is added.
                    std::string names;
                    for (const auto& p : PlayCommands())
                        names += std::string(names.empty() ? "" : ", ") + p.script;
                    return fail(fmt::format("command: unknown '{}' (one of {})", args[0], names));
                }
                c.text = args[0];
                // The first number is the command's enum value, the second the cube size, or 0 for
                // commands other than size.
                c.numbers = {static_cast<float>(static_cast<int>(pc->command)), 0.f};
                if (pc->command == PlayCommand::Size) {
                    float size = 0;
                    // The count must be tested first, because the next test reads args[1].
                    if (args.size() != 2 || !ParseNumber(args[1], 'N', size) || size < 2 || size > 10)
                        return fail("command size: expected a size from 2 to 10");
                    c.numbers[1] = size;
                } else if (args.size() != 1) {
                    return fail(fmt::format("command {}: takes no argument", args[0]));
                }
                break;
            }
            case Kind::Ads: {
                // The local ad service's knobs: a number of seconds or an on/off switch.
                if (args.size() != 2) return fail(fmt::format("expected {}", info->usage));
                c.text = args[0];
                float v = 0;
                if (c.text == "latency" || c.text == "video") {
                    if (!ParseNumber(args[1], 'S', v))
                        return fail(fmt::format("ads {}: expected seconds >= 0, got '{}'", c.text, args[1]));
                } else if (c.text == "fail-load" || c.text == "fail-show" || c.text == "splash") {
                    if (args[1] != "on" && args[1] != "off")
                        return fail(fmt::format("ads {}: expected on or off, got '{}'", c.text, args[1]));
                    // On and off are stored as 1 and 0, so every ads command carries exactly one
                    // number, whichever setting it names.
                    v = args[1] == "on" ? 1.f : 0.f;
                } else {
                    return fail(fmt::format("ads: unknown setting '{}'", c.text));
                }
                c.numbers.push_back(v);
                break;
            }
            case Kind::LotteryPrize: {
                // A prize table for tests: slot 0..7, its kind, how many, and its weight in the pick.
                float slot = 0, count = 0, weight = 0;
                // Each ParseNumber fills its variable before a later test reads it, so slot > 7
                // has to stay behind the first call. All three numbers must be whole; count and
                // weight may be 0.
                if (args.size() != 4 || !ParseNumber(args[0], 'N', slot) || slot > 7 ||
                    !ParseNumber(args[2], 'N', count) || !ParseNumber(args[3], 'N', weight))
                    return fail(fmt::format("expected {}", info->usage));
                if (args[1] != "Skin" && args[1] != "Gold" && args[1] != "Gem")
                    return fail(fmt::format("lottery-prize: unknown kind '{}' (Skin, Gold or Gem)", args[1]));
                c.text = args[1];
                // The order is slot, count, weight, although the script line has the kind between
                // the first two; that goes into text.
                c.numbers = {slot, count, weight};
                break;
            }
            // Commands described fully by their table row end up here. A kind with an empty args
            // string and no case of its own takes no argument, so "pause 1" is refused.
            default: {
                int maxArgs = static_cast<int>(std::string(info->args).size());
                int n = static_cast<int>(args.size());
                if (n < info->required || n > maxArgs) return fail(fmt::format("expected {}", info->usage));
                // n is at most maxArgs here, which keeps the index into info->args in range.
                for (int i = 0; i < n; ++i) {
                    float v = 0;
                    if (!ParseNumber(args[i], info->args[i], v))
                        return fail(fmt::format("{}: argument {} must be {}, got '{}'", info->name, i + 1,
                                                ArgMeaning(info->args[i]), args[i]));
                    c.numbers.push_back(v);
                }
                // After this a drag has five numbers and a pinch two: "drag 0 0 100 50" is stored
                // as 0, 0, 100, 50, 0.2.
                if ((c.kind == Kind::Drag || c.kind == Kind::Pinch) && n < maxArgs)
                    c.numbers.push_back(kDefaultGestureSeconds);
                break;
            }
        }
        out.push_back(std::move(c));
    }
    return true;
}

// Reads the file, parses it into a local list and hands that over only when every line is good, so
// a failed load leaves the commands already held unchanged.
bool Automation::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on some systems, so it is ruled out first. With ec
    // the call does not throw; a missing path gives false and is reported by the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = EscapeControls(fmt::format("script: '{}' is a folder, not a script file", path));
        return false;
    }
    // Binary mode hands over the bytes unchanged; Parse deals with carriage returns itself.
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = EscapeControls(fmt::format("script: cannot read '{}'", path));
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    if (f.bad()) {
        error = EscapeControls(fmt::format("script: reading '{}' failed", path));
        return false;
    }
    std::vector<ScriptCommand> cmds;
    if (!Parse(ss.str(), cmds, error)) return false;
    SetCommands(std::move(cmds));
    return true;
}

}  // namespace app
