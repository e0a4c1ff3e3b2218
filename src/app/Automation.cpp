/*
 * Plays a parsed list of script commands against a running world, spread over its frames. Before
 * each frame, BeforeFrame hands the command at pc_ to Run, which queues input events or calls the
 * game's singletons and says whether the command needs that frame. Commands that need none follow
 * one another within the same call. AfterFrame takes a requested screenshot once the frame is
 * drawn and moves step_ on, so the two calls must alternate around every frame. Fail stores the
 * message and puts pc_ past the last command, which ends the script.
 */
#include "app/Automation.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "app/AutomationFind.h"
#include "cube/GameManager.h"
#include "cube/GameSolverAssist.h"
#include "data/GameData.h"
#include "data/GameLocalization.h"
#include "framework/KivDialogManager.h"
#include "platform/ui/UI.h"
#include "services/ads/LocalAdSettings.h"

namespace app {

using eng::Vec2;
using Kind = ScriptCommand::Kind;

namespace {

constexpr float kFrameSeconds = 1.f / 60.f;

// Frames a `moves` command may go without a turn starting before the cube is taken to be stuck
// (a popup in the way): a minute of game time. A line of any length plays as long as it turns.
constexpr int kMovesStallFrames = 60 * 60;
// Frames the solver's hint or solve may take before it is taken to be stuck.
constexpr int kMovesFrameLimit = 60 * 600;

// Rounds to the nearest whole frame, so 0.5 s gives 30. The floor of 1 matters because Drag and
// Pinch divide by the result, and a gesture of zero seconds still needs one move. The count
// assumes 60 frames a second; at another rate the gesture lasts a different time.
int GestureFrames(float seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

}  // namespace

Automation::Status Automation::Fail(const ScriptCommand& c, const std::string& why) {
    error_ = EscapeControls(fmt::format("script:{}: {}", c.line, why));
    pc_ = cmds_.size();
    return Status::Failed;
}

// Starts the new list at its first command and drops the old one's pending screenshot and failure
// text. mousePlaced_ is kept, so once the pointer has been centred a later script does not centre
// it again.
void Automation::Restart(std::vector<ScriptCommand> cmds) {
    cmds_ = std::move(cmds);
    pc_ = 0;
    step_ = 0;
    frameUsed_ = false;
    pendingShot_.clear();
    error_.clear();
}

// Returns true when the command needs the coming frame; it is then called again with step_ one
// higher. False means it is done, and the next command starts before the same frame. Failure and
// quit travel through status, which the caller checks before the return value.
bool Automation::Run(const ScriptCommand& c, eng::World& w, Status& status) {
    eng::Input& in = w.input();
    const float H = static_cast<float>(w.system().screenHeight);
    const float W = static_cast<float>(w.system().screenWidth);
    // Script coordinates count y down from the top, the engine's count it up from the bottom: in a
    // window 720 high, y 100 becomes 620.
    auto toEngine = [&](float x, float y) { return Vec2(x, H - y); };
    using T = eng::RawPointerEvent::Type;
    const int k = step_;
    switch (c.kind) {
        case Kind::Frames:
            // With 3, steps 0, 1 and 2 each take a frame and step 3 ends the command; 0 takes no
            // frame at all.
            return k < static_cast<int>(c.numbers[0]);
        case Kind::Wait: {
            if (k == 0) {
                startTime_ = w.time().time;
                startUnscaled_ = w.time().unscaledTime;
            }
            double waited = w.time().time - startTime_;
            // A stopped game clock (time scale 0) would never get there: real time caps the wait.
            double real = w.time().unscaledTime - startUnscaled_;
            // The small tolerance keeps rounding in the summed frame times from costing an extra
            // frame. A wait of 2 ends after 2 s of game time or 30 s of real time, whichever comes
            // first.
            return waited + 1e-6 < c.numbers[0] && real < c.numbers[0] * 10 + 10;
        }
        case Kind::Click:
        case Kind::Tap:
            // Press and release go out one frame apart, and the third call ends the command. The
            // target is looked up only at step 0; the release reuses point_, even if the button
            // has moved since.
            if (k == 0) {
                if (c.kind == Kind::Click) {
                    eng::Node* n = app::FindClickable(w, c.text);
                    if (!n) {
                        status = Fail(c, fmt::format("click: {}", app::WhyNotClickable(w, c.text)));
                        return false;
                    }
                    // A press goes where the player's finger would: refused unless it reaches the button.
                    if (std::string why = app::WhyNotHit(w, n); !why.empty()) {
                        // The y is flipped back for the message, so the point reads in the
                        // coordinates a tap line takes.
                        const Vec2 at = eng::ScreenCenter(n);
                        status = Fail(c, fmt::format("click: '{}' cannot be pressed at {:.0f} {:.0f}: {}",
                                                     c.text, at.x, H - at.y, why));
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
            // The press takes step 0, the moves steps 1 to n and the release step n + 1. For 0.5
            // s, n is 30: step 15 is halfway, step 30 lands exactly on p1, and the whole drag
            // takes 32 frames.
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
            // This is each finger's distance from the centre, not the gap between them. In a 1280
            // by 720 window it is 108, so a factor of 2 ends at 216 and a factor of 0.5 at 54.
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
                // Modifiers go down before the key and come up after it, so they are held for the
                // whole of its press.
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
            // Takes no frame. Session::Frame runs the script whether or not the world is paused,
            // so a later resume line is still reached.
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
                // Only the file name is noted here. Taking the frame keeps pc_ on this command
                // until AfterFrame captures the picture, so a failure is reported against the
                // right line.
                pendingShot_ = c.text;
                return true;
            }
            return false;
        case Kind::Dump: {
            std::string why;
            // Written before the coming frame, so it shows the world as the last frame and the
            // commands since then left it.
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
                if (gm) movesTurns_ = gm->turns().turnCount;
                movesTurnStep_ = 0;
                return status != Status::Failed;
            }
            // The command lasts until the whole sequence has been played.
            if (!gm || (!gm->hasQueuedMoves() && !gm->isTurning())) return false;
            // Each change in the turn count restarts the stall limit. If the last turn was seen at
            // step 500, the command fails at step 4101, however long the line is.
            if (gm->turns().turnCount != movesTurns_) {
                movesTurns_ = gm->turns().turnCount;
                movesTurnStep_ = k;
            }
            if (k - movesTurnStep_ > kMovesStallFrames) {
                status =
                    Fail(c, fmt::format("moves: no turn for {} s with {} quarter turns left (a popup open?)",
                                        kMovesStallFrames / 60, gm->turns().queued()));
                return false;
            }
            return true;
        }
        case Kind::Command: {
            auto* gm = GameManager::Instance;
            if (!gm)
                status = Fail(c, "command: there is no cube in this scene");
            else
                gm->Run(static_cast<PlayCommand>(static_cast<int>(c.numbers[0])),
                        static_cast<int>(c.numbers[1]));
            return false;
        }
        case Kind::Hint:
        case Kind::Solve: {
            // The hint button and the menu's solve; each waits until the solver has answered (and a
            // solve until its last turn is over).
            auto* assist = GameSolverAssist::Instance;
            auto* gm = GameManager::Instance;
            const char* name = c.kind == Kind::Hint ? "hint" : "solve";
            if (k == 0) {
                std::string why;
                // A plain hint succeeds without a toggle when one is already shown or being
                // prepared, since toggling could take it away; likewise, off has nothing to do
                // when none is shown.
                bool ok = assist && gm;
                if (!ok)
                    why = "there is no cube in this scene";
                else if (c.kind == Kind::Hint && c.text == "off")
                    ok = !assist->hintShown() || assist->ToggleHint(&why);
                else if (c.kind == Kind::Hint)
                    ok = assist->hintShown() || assist->preparing() || assist->ToggleHint(&why);
                else
                    ok = assist->StartSolve(&why);
                if (!ok) status = Fail(c, fmt::format("{}: {}", name, GameLocalization::Get(why)));
                return ok;
            }
            const bool busy = assist && gm &&
                              (assist->preparing() || assist->solving() ||
                               (c.kind == Kind::Solve && (gm->isTurning() || gm->hasQueuedMoves())));
            if (!busy) {
                // The solver has stopped by now, so a plain hint with nothing on show means it
                // found none. The off form is left out because there an absent hint is the goal.
                if (c.kind == Kind::Hint && c.text.empty() && assist && !assist->hintShown())
                    status = Fail(c, "hint: " + GameLocalization::Get("txt_hint_unsolvable"));
                return false;
            }
            // Counted from the start of the command, not from the last progress as for moves.
            if (k > kMovesFrameLimit) {
                status = Fail(c, fmt::format("{}: it did not finish", name));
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
            // The prize is stored through this pointer, so the table must be loaded first.
            if (!data.AllLotteryDic) data.InitLotteryGld();
            LotteryGLDData d;
            d.Id = static_cast<int>(c.numbers[0]);
            d.Type = c.text == "Gold"  ? ReWardType::Coin
                     : c.text == "Gem" ? ReWardType::Gem
                                       : ReWardType::Skin;
            d.count = c.numbers[1];
            d.Probability = static_cast<int>(c.numbers[2]);
            data.AllLotteryDic->Set(d.Id, d);
            return false;
        }
        case Kind::Ads: {
            // Latency and video take the number itself; the other settings are switches, on for
            // any number but 0.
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
            // Ends the script here, so a further call would find no command to run.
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
        // The name is cleared before the capture, so a failed one is not tried again after the
        // next frame.
        std::string file = std::exchange(pendingShot_, "");
        bool ok = capture && capture(file);
        if (!ok) {
            // Without a renderer a headless run only prints a notice and goes on; in a window the
            // failed capture fails the script.
            if (!headless && pc_ < cmds_.size())
                return Fail(cmds_[pc_], fmt::format("screenshot: cannot write '{}'", file));
            fmt::print(stderr, "script: screenshot '{}' skipped: no renderer to capture (headless)\n", file);
        }
    }
    // Steps count only frames that a command asked for, so step_ stays put once the list has run
    // out.
    if (frameUsed_) ++step_;
    frameUsed_ = false;
    return finished() ? Status::Finished : Status::Running;
}

}  // namespace app
