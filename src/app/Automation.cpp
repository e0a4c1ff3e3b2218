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
#include "cube/GameManager.h"
#include "data/GameData.h"
#include "framework/KivDialogManager.h"
#include "platform/storage/Storage.h"
#include "platform/system/Dump.h"
#include "platform/ui/UI.h"
#include "services/ads/LocalAdSettings.h"

namespace app {

using eng::Vec2;
using Kind = ScriptCommand::Kind;

namespace {

constexpr float kFrameSeconds = 1.f / 60.f;
constexpr float kDefaultGestureSeconds = 0.2f;

// Argument kinds: N whole number >= 0, S seconds >= 0, X any finite number, P a number > 0,
// T signed seconds.
struct CommandInfo {
    const char* name;
    Kind kind;
    const char* args;  // one letter per argument
    int required;      // how many of them must be given
    const char* usage;
};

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
    {"ads", Kind::Ads, "", 0, "ads latency|video SECONDS, or ads fail-load|fail-show|splash on|off"},
    {"lottery-prize", Kind::LotteryPrize, "", 0, "lottery-prize SLOT Skin|Gold|Gem COUNT WEIGHT"},
};

bool ParseNumber(const std::string& s, char type, float& out) {
    if (type == 'N') {
        long v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size() || v < 0 || v > 100000000) return false;
        out = static_cast<float>(v);
        return true;
    }
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE) return false;
    // The checks are made on the float the command runs with: 1e39 is a finite double but an
    // infinite float, and 1e-50 > 0 becomes 0.
    const float v = static_cast<float>(d);
    if (!std::isfinite(v)) return false;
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

bool FindKey(const std::string& name, eng::Key& out) {
    for (auto& kn : kKeys)
        if (name == kn.name) {
            out = kn.key;
            return true;
        }
    return false;
}

// Frames a `moves` command may take before the cube is taken to be stuck (a popup in the way).
constexpr int kMovesFrameLimit = 60 * 600;

int GestureFrames(float seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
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
        if (i >= n || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) {
                why = "a quoted word has no closing '\"'";
                return false;
            }
            if (i < n && !space(line[i]) && line[i] != '#') {
                why = "a quoted word must be followed by a space";
                return false;
            }
        } else {
            while (i < n && !space(line[i])) word += line[i++];
        }
        out.push_back(std::move(word));
    }
    return true;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            out += c == '\t' ? std::string("\\t") : fmt::format("\\x{:02x}", c);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // The C1 controls (a terminal takes U+009B as the start of a command too).
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[i + 1]));
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool Automation::Parse(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string rawLine;
    int lineNo = 0;
    while (std::getline(in, rawLine)) {
        ++lineNo;
        if (lineNo == 1 && rawLine.rfind("\xEF\xBB\xBF", 0) == 0) rawLine.erase(0, 3);  // a byte-order mark
        if (!rawLine.empty() && rawLine.back() == '\r') rawLine.pop_back();
        std::vector<std::string> tok;
        std::string why;
        if (!SplitLine(rawLine, tok, why)) {
            error = EscapeControls(fmt::format("script:{}: {}", lineNo, why));
            out.clear();
            return false;
        }
        if (tok.empty()) continue;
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
                for (char ch : args[0]) k += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                // Modifiers first, joined by '+': "shift+r", "ctrl+z".
                size_t plus;
                while ((plus = k.find('+')) != std::string::npos && plus + 1 < k.size()) {
                    eng::Key mod = eng::Key::Shift;
                    const std::string name = k.substr(0, plus);
                    if (name != "shift" && name != "ctrl" && name != "alt")
                        return fail(fmt::format("unknown modifier '{}' in '{}'", name, args[0]));
                    FindKey(name, mod);
                    c.modifiers.push_back(mod);
                    k = k.substr(plus + 1);
                }
                if (!FindKey(k, c.key)) return fail(fmt::format("unknown key '{}'", args[0]));
                break;
            }
            case Kind::Moves: {
                if (args.empty()) return fail(fmt::format("expected {}", info->usage));
                for (const auto& a : args) c.text += (c.text.empty() ? "" : " ") + a;
                // The cube's size is known only when the line runs; the text must read on some size.
                const auto odd = cubegeo::ParseNotation(c.text, 9);
                if (!odd.ok() && !cubegeo::ParseNotation(c.text, 10).ok())
                    return fail(fmt::format("moves: {}", odd.error));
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
                if (args.size() != 4 || !ParseNumber(args[0], 'N', slot) || slot > 7 ||
                    !ParseNumber(args[2], 'N', count) || !ParseNumber(args[3], 'N', weight))
                    return fail(fmt::format("expected {}", info->usage));
                if (args[1] != "Skin" && args[1] != "Gold" && args[1] != "Gem")
                    return fail(fmt::format("lottery-prize: unknown kind '{}' (Skin, Gold or Gem)", args[1]));
                c.text = args[1];
                c.numbers = {slot, count, weight};
                break;
            }
            default: {
                int maxArgs = static_cast<int>(std::string(info->args).size());
                int n = static_cast<int>(args.size());
                if (n < info->required || n > maxArgs) return fail(fmt::format("expected {}", info->usage));
                for (int i = 0; i < n; ++i) {
                    float v = 0;
                    if (!ParseNumber(args[i], info->args[i], v))
                        return fail(fmt::format("{}: argument {} must be {}, got '{}'", info->name, i + 1,
                                                ArgMeaning(info->args[i]), args[i]));
                    c.numbers.push_back(v);
                }
                if ((c.kind == Kind::Drag || c.kind == Kind::Pinch) && n < maxArgs)
                    c.numbers.push_back(kDefaultGestureSeconds);
                break;
            }
        }
        out.push_back(std::move(c));
    }
    return true;
}

bool Automation::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = EscapeControls(fmt::format("script: '{}' is a folder, not a script file", path));
        return false;
    }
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

Automation::Status Automation::Fail(const ScriptCommand& c, const std::string& why) {
    error_ = EscapeControls(fmt::format("script:{}: {}", c.line, why));
    pc_ = cmds_.size();
    return Status::Failed;
}

void Automation::Restart(std::vector<ScriptCommand> cmds) {
    cmds_ = std::move(cmds);
    pc_ = 0;
    step_ = 0;
    frameUsed_ = false;
    pendingShot_.clear();
    error_.clear();
}

namespace {

// Every visible text as laid out (the `texts` member).
eng::Json TextsDump(eng::World& w) {
    const float H = static_cast<float>(w.system().screenHeight);
    auto round2 = [](float v) { return std::round(v * 100.f) / 100.f; };
    // Window pixels, origin top-left, like the script's coordinates.
    auto box = [&](const eng::Rect& r) {
        return eng::Json::array({round2(r.x), round2(H - r.y - r.height), round2(r.width), round2(r.height)});
    };
    auto hex = [](const eng::Color& c) {
        auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
        return fmt::format("#{:02x}{:02x}{:02x}", b(c.r), b(c.g), b(c.b));
    };
    eng::Json out = eng::Json::array();
    for (const eng::TextReport& t : eng::VisibleTexts(w)) {
        eng::Json e = eng::Json::object();
        e["path"] = t.path;
        e["text"] = t.text->text;
        e["lines"] = t.lines;
        e["px"] = round2(t.pixelSize);
        e["fontSize"] = round2(t.fontSize);
        e["rect"] = box(t.rect);
        e["block"] = box(t.block);
        e["cut"] = t.cut;
        e["overflow"] = t.overflow;
        e["scrolled"] = t.scrolled;
        e["onButton"] = t.onButton;
        e["color"] = hex(t.color);
        if (t.hasBackground) {
            e["background"] = hex(t.background);
            e["contrast"] = round2(t.contrast);
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

eng::Json Automation::Dump(eng::World& w) {
    eng::Json j = eng::Json::object();
    j["frame"] = w.time().frameCount;
    j["time"] = w.time().time;
    // The members scripts rely on are there in every scene: an empty list, or null where the scene
    // has nothing to say (no cube, no dialog manager); the scene's own writers fill them in.
    static const struct {
        const char* name;
        bool list;
    } kMembers[] = {{"curRow", false},        {"cubies", true},     {"historyCount", false},
                    {"userOpeIndex", false},  {"canRotateCubes", false}, {"popups", true},
                    {"timeText", false},      {"recordTime", false}, {"curSkinIndex", false},
                    {"Inited", false},        {"zoom", false},      {"yaw", false},
                    {"pitch", false}};
    for (const auto& m : kMembers) j[m.name] = m.list ? eng::Json::array() : eng::Json(nullptr);
    j["texts"] = TextsDump(w);
    eng::DumpRegistry::WriteAll(j);
    return j;
}

bool Automation::WriteDump(const std::string& path, eng::World& w, std::string& why) {
    eng::Json j = Dump(w);
    std::string err;
    if (!eng::WriteWholeFile(path, j.dump(2) + "\n", err)) {
        why = fmt::format("dump: cannot write '{}': {}", path, err);
        return false;
    }
    return true;
}

bool Automation::Run(const ScriptCommand& c, eng::World& w, Status& status) {
    eng::Input& in = w.input();
    const float H = static_cast<float>(w.system().screenHeight);
    const float W = static_cast<float>(w.system().screenWidth);
    auto toEngine = [&](float x, float y) { return Vec2(x, H - y); };
    using T = eng::RawPointerEvent::Type;
    const int k = step_;
    switch (c.kind) {
        case Kind::Frames:
            return k < static_cast<int>(c.numbers[0]);
        case Kind::Wait: {
            if (k == 0) {
                startTime_ = w.time().time;
                startUnscaled_ = w.time().unscaledTime;
            }
            double waited = w.time().time - startTime_;
            // A stopped game clock (time scale 0) would never get there: real time caps the wait.
            double real = w.time().unscaledTime - startUnscaled_;
            return waited + 1e-6 < c.numbers[0] && real < c.numbers[0] * 10 + 10;
        }
        case Kind::Click:
        case Kind::Tap:
            if (k == 0) {
                if (c.kind == Kind::Click) {
                    eng::Node* n = eng::FindClickable(w, c.text);
                    if (!n) {
                        status = Fail(c, fmt::format("click: no visible button named '{}'", c.text));
                        return false;
                    }
                    point_ = eng::ScreenCenter(n);
                } else {
                    point_ = toEngine(c.numbers[0], c.numbers[1]);
                }
                in.PushPointer(T::Down, -1, point_);
                return true;
            }
            if (k == 1) {
                in.PushPointer(T::Up, -1, point_);
                return true;
            }
            return false;
        case Kind::Drag: {
            Vec2 p0 = toEngine(c.numbers[0], c.numbers[1]), p1 = toEngine(c.numbers[2], c.numbers[3]);
            int n = GestureFrames(c.numbers[4]);
            if (k == 0)
                in.PushPointer(T::Down, -1, p0);
            else if (k <= n)
                in.PushPointer(T::Move, -1, glm::mix(p0, p1, static_cast<float>(k) / n));
            else if (k == n + 1)
                in.PushPointer(T::Up, -1, p1);
            else
                return false;
            return true;
        }
        case Kind::Pinch: {
            // Two fingers on a horizontal line through the window's centre, spreading or closing.
            Vec2 centre(W * 0.5f, H * 0.5f);
            float d0 = std::min(W, H) * 0.15f;
            int n = GestureFrames(c.numbers[1]);
            auto put = [&](T type, float half) {
                in.PushPointer(type, 0, centre - Vec2(half, 0.f));
                in.PushPointer(type, 1, centre + Vec2(half, 0.f));
            };
            if (k == 0)
                put(T::Down, d0);
            else if (k <= n)
                put(T::Move, d0 * (1.f + (c.numbers[0] - 1.f) * static_cast<float>(k) / n));
            else if (k == n + 1)
                put(T::Up, d0 * c.numbers[0]);
            else
                return false;
            return true;
        }
        case Kind::Wheel:
            if (k == 0) {
                in.PushWheel(c.numbers[0]);
                return true;
            }
            return false;
        case Kind::Key:
            if (k == 0) {
                for (eng::Key m : c.modifiers) in.PushKey(m, true);
                in.PushKey(c.key, true);
                // With modifiers the release waits a frame, so the key is seen with them held.
                if (c.modifiers.empty()) in.PushKey(c.key, false);
                return true;
            }
            if (k == 1 && !c.modifiers.empty()) {
                in.PushKey(c.key, false);
                for (eng::Key m : c.modifiers) in.PushKey(m, false);
                return true;
            }
            return false;
        case Kind::Pause:
            w.SetApplicationPaused(true);
            return false;
        case Kind::Resume:
            w.SetApplicationPaused(false);
            return false;
        case Kind::AdvanceClock:
            w.system().AdvanceClock(c.numbers[0]);
            return false;
        case Kind::Screenshot:
            if (k == 0) {
                pendingShot_ = c.text;
                return true;
            }
            return false;
        case Kind::Dump: {
            std::string why;
            if (!WriteDump(c.text, w, why)) status = Fail(c, why);
            return false;
        }
        case Kind::Quit:
            status = Status::Quit;
            return false;
        case Kind::Moves: {
            auto* gm = GameManager::Instance;
            if (k == 0) {
                std::string why;
                if (!gm)
                    status = Fail(c, "moves: there is no cube in this scene");
                else if (!gm->PlayNotation(c.text, &why))
                    status = Fail(c, "moves: " + why);
                return status != Status::Failed;
            }
            // The command lasts until the whole sequence has been played.
            if (!gm || (!gm->hasQueuedMoves() && !gm->isTurning())) return false;
            if (k > kMovesFrameLimit) {
                status = Fail(c, "moves: the sequence did not finish (a popup open?)");
                return false;
            }
            return true;
        }
        case Kind::Popup: {
            // Opens a popup the way the game does, also ones no button opens (for screenshots).
            auto* dm = KivFramework::KivDialogManager::Instance;
            if (!dm)
                status = Fail(c, "popup: no dialog manager in this scene");
            else if (!eng::LoadTemplateJson(w, c.text))
                status = Fail(c, fmt::format("popup: no template '{}'", c.text));
            else
                dm->CreateNewDialog(c.text);
            return false;
        }
        case Kind::LotteryPrize: {
            auto& data = GameData::Instance();
            if (!data.AllLotteryDic) data.InitLotteryGld();
            LotteryGLDData d;
            d.Id = static_cast<int>(c.numbers[0]);
            d.Type = c.text == "Gold" ? ReWardType::Coin : c.text == "Gem" ? ReWardType::Gem : ReWardType::Skin;
            d.count = c.numbers[1];
            d.Probability = static_cast<int>(c.numbers[2]);
            data.AllLotteryDic->Set(d.Id, d);
            return false;
        }
        case Kind::Ads: {
            auto& s = KivAds::LocalAdSettings::Get();
            const float v = c.numbers[0];
            if (c.text == "latency")
                s.loadLatency = v;
            else if (c.text == "video")
                s.videoSeconds = v;
            else if (c.text == "fail-load")
                s.failLoad = v != 0;
            else if (c.text == "fail-show")
                s.failDisplay = v != 0;
            else if (c.text == "splash")
                s.splashEnabled = v != 0;
            return false;
        }
    }
    return false;
}

Automation::Status Automation::BeforeFrame(eng::World& w) {
    if (!mousePlaced_) {
        // The wheel acts under the mouse: start it at the window's centre.
        mousePlaced_ = true;
        w.input().PushMouseMove(Vec2(w.system().screenWidth * 0.5f, w.system().screenHeight * 0.5f));
    }
    frameUsed_ = false;
    while (pc_ < cmds_.size()) {
        Status status = Status::Running;
        bool needFrame = Run(cmds_[pc_], w, status);
        if (status == Status::Failed) return status;
        if (status == Status::Quit) {
            pc_ = cmds_.size();
            return status;
        }
        if (needFrame) {
            frameUsed_ = true;
            return Status::Running;
        }
        ++pc_;
        step_ = 0;
    }
    return Status::Finished;
}

Automation::Status Automation::AfterFrame(eng::World& /*w*/) {
    if (!pendingShot_.empty()) {
        std::string file = std::exchange(pendingShot_, "");
        bool ok = capture && capture(file);
        if (!ok) {
            if (!headless && pc_ < cmds_.size())
                return Fail(cmds_[pc_], fmt::format("screenshot: cannot write '{}'", file));
            fmt::print(stderr, "script: screenshot '{}' skipped: no renderer to capture (headless)\n", file);
        }
    }
    if (frameUsed_) ++step_;
    frameUsed_ = false;
    return finished() ? Status::Finished : Status::Running;
}

}  // namespace app
