#pragma once
// The automation script: one command a line, '#' starts a comment. The whole file is checked before
// anything runs; the loop then calls BeforeFrame / AfterFrame around every frame.
//
//   frames N | wait SECONDS | click BUTTON_NAME | tap X Y | drag X0 Y0 X1 Y1 [SECONDS]
//   pinch FACTOR [SECONDS] | wheel DY | key [MODIFIER+]NAME | pause | resume | advance-clock SECONDS
//   screenshot FILE | dump FILE | quit | moves SEQUENCE (cube notation, the cube's own axes)
//   ads latency SECONDS | ads video SECONDS | ads fail-load on|off | ads fail-show on|off
//   ads splash on|off      (the embedded local ad service)
//   lottery-prize SLOT Skin|Gold|Gem COUNT WEIGHT   (replaces one prize of the lottery table)
//
// Coordinates are window pixels with the origin at the top left. A word with spaces (a file name) is
// written in double quotes, with \" for a quote and \\ for a backslash inside them; '#' inside quotes
// is text, not a comment. A UTF-8 byte-order mark at the start of the file is skipped.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"

namespace app {

// Control characters (C0, DEL and C1) of a text shown on a terminal, written as \xNN / \uNNNN.
std::string EscapeControls(std::string_view text);

struct ScriptCommand {
    enum class Kind {
        Frames,
        Wait,
        Click,
        Tap,
        Drag,
        Pinch,
        Wheel,
        Key,
        Pause,
        Resume,
        AdvanceClock,
        Screenshot,
        Dump,
        Quit,
        Ads,
        Popup,
        Moves,
        Hint,
        Solve,
        LotteryPrize,
        Command
    };
    Kind kind;
    int line = 0;
    std::vector<float> numbers;  // the numeric arguments, in order (optional ones filled with defaults)
    std::string text;            // button name, file name
    eng::Key key = eng::Key::Back;
    std::vector<eng::Key> modifiers;  // held around the key ("key shift+r")
};

class Automation {
public:
    enum class Status { Running, Finished, Quit, Failed };

    // Parses a whole script. On the first bad line: false, with "script:LINE: reason" in error.
    static bool Parse(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
    bool Load(const std::string& path, std::string& error);
    void SetCommands(std::vector<ScriptCommand> cmds) { cmds_ = std::move(cmds); }
    // Replaces what is left of the running script by a new one, from its first command.
    void Restart(std::vector<ScriptCommand> cmds);
    // The game's state as the `dump` command writes it.
    static eng::Json Dump(eng::World& w);

    // Takes a PNG of the last rendered frame; false when it cannot.
    std::function<bool(const std::string&)> capture;
    bool headless = true;  // a failed capture is only a notice then

    // Runs the commands that need no frame and queues this frame's input.
    Status BeforeFrame(eng::World& w);
    // After the frame rendered: counts it, takes a requested screenshot.
    Status AfterFrame(eng::World& w);
    const std::string& error() const { return error_; }
    bool finished() const { return pc_ >= cmds_.size(); }

private:
    std::vector<ScriptCommand> cmds_;
    size_t pc_ = 0;
    int step_ = 0;        // frames the current command has had
    int movesTurns_ = 0;  // `moves`: the turn count when a turn last started, and the frame then
    int movesTurnStep_ = 0;
    bool frameUsed_ = false;  // the current command asked for this frame
    double startTime_ = 0, startUnscaled_ = 0;
    eng::Vec2 point_{0.f};
    std::string pendingShot_;
    std::string error_;
    bool mousePlaced_ = false;

    Status Fail(const ScriptCommand& c, const std::string& why);
    // One step of the current command: true when it needs this frame, false when it is done.
    bool Run(const ScriptCommand& c, eng::World& w, Status& status);
    bool WriteDump(const std::string& path, eng::World& w, std::string& why);
};

}  // namespace app
