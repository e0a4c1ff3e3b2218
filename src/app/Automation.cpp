#include "app/Automation.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "framework/KivDialogManager.h"
#include "platform/system/Dump.h"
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
    {"ads", Kind::Ads, "", 0, "ads latency|video SECONDS, or ads fail-load|fail-show|splash on|off"},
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
    double v = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
    if ((type == 'S') && v < 0) return false;
    if (type == 'P' && v <= 0) return false;
    out = static_cast<float>(v);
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
    {"8", eng::Key::Num8},      {"9", eng::Key::Num9},
};

int GestureFrames(float seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

}  // namespace

bool Automation::Parse(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string rawLine;
    int lineNo = 0;
    while (std::getline(in, rawLine)) {
        ++lineNo;
        std::vector<std::string> tok;
        {
            std::istringstream ls(rawLine);
            std::string t;
            while (ls >> t) {
                if (t[0] == '#') break;  // the rest of the line is a comment
                tok.push_back(t);
            }
        }
        if (tok.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = fmt::format("script:{}: {}", lineNo, why);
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
                bool found = false;
                for (auto& kn : kKeys)
                    if (k == kn.name) {
                        c.key = kn.key;
                        found = true;
                    }
                if (!found) return fail(fmt::format("unknown key '{}'", args[0]));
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
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = fmt::format("script: cannot read '{}'", path);
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    std::vector<ScriptCommand> cmds;
    if (!Parse(ss.str(), cmds, error)) return false;
    SetCommands(std::move(cmds));
    return true;
}

Automation::Status Automation::Fail(const ScriptCommand& c, const std::string& why) {
    error_ = fmt::format("script:{}: {}", c.line, why);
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

eng::Json Automation::Dump(eng::World& w) {
    eng::Json j = eng::Json::object();
    j["frame"] = w.time().frameCount;
    j["time"] = w.time().time;
    eng::DumpRegistry::WriteAll(j);
    return j;
}

bool Automation::WriteDump(const std::string& path, eng::World& w, std::string& why) {
    eng::Json j = Dump(w);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        why = fmt::format("dump: cannot write '{}'", path);
        return false;
    }
    f << j.dump(2) << "\n";
    f.flush();
    if (!f) {
        why = fmt::format("dump: writing '{}' failed", path);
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
                in.PushKey(c.key, true);
                in.PushKey(c.key, false);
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
