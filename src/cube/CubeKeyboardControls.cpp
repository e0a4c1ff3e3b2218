/*
 * Polls the keyboard on each Update and hands presses to the current GameManager by one of two
 * paths. Shortcut keys are looked up in a table built once and go to Run as a command with an
 * argument; letter keys become a notation string that goes to PlayNotation with the current view
 * frame. The two tables share letters such as R and S, and the state of Ctrl decides which one
 * answers. A digit is kept in m_Layer between updates until a letter uses it up.
 */
#include "cube/CubeKeyboardControls.h"

#include "cube/GameManager.h"
#include "framework/KivBackEventService.h"
#include "services/FrameworkSettings.h"
#include "services/KivEvents.h"

namespace {
using eng::Key;
using KivFramework::KivEvents;
}  // namespace

const std::vector<CubeKeyboardControls::Binding>& CubeKeyboardControls::Bindings() {
    static const std::vector<Binding> bindings = [] {
        std::vector<Binding> b = {
            {Key::R, PlayCommand::ViewReset, 0, false, true},
            {Key::S, PlayCommand::Scramble, 0, false, true},
            {Key::Z, PlayCommand::Undo, 0, false, true},
            {Key::Y, PlayCommand::Redo, 0, false, true},
            {Key::N, PlayCommand::Reset, 0, false, true},
            // The strange cube is a reward: the key opens its popup, which plays the video first.
            {Key::F2, PlayCommand::StrangeCube},
            {Key::F12, PlayCommand::StrangeNow, 0, true},
            {Key::Plus, PlayCommand::Bigger},
            {Key::Minus, PlayCommand::Smaller},
        };
        const Key digits[] = {Key::Num2, Key::Num3, Key::Num4, Key::Num5, Key::Num6,
                              Key::Num7, Key::Num8, Key::Num9, Key::Num0};
        for (int i = 0; i < 9; ++i) b.push_back({digits[i], PlayCommand::Size, i + 2, false, true});  // 0: 10
        return b;
    }();
    return bindings;
}

namespace {

struct NotationKey {
    Key key;
    char move;
};
constexpr NotationKey kNotationKeys[] = {
    {Key::U, 'U'}, {Key::D, 'D'}, {Key::L, 'L'}, {Key::R, 'R'}, {Key::F, 'F'}, {Key::B, 'B'},
    {Key::M, 'M'}, {Key::E, 'E'}, {Key::S, 'S'}, {Key::X, 'x'}, {Key::Y, 'y'}, {Key::Z, 'z'},
};
constexpr Key kDigits[] = {Key::Num0, Key::Num1, Key::Num2, Key::Num3, Key::Num4,
                           Key::Num5, Key::Num6, Key::Num7, Key::Num8, Key::Num9};

bool IsFace(char c) {
    return std::string_view("UDLRFB").find(c) != std::string_view::npos;
}

}  // namespace

// The parts are joined in the order ParseNotation reads them: number, letter, w, prime. R with
// layer 3, Alt and Shift gives "3Rw'"; M with the same input gives "M'", since slices and
// rotations take neither number nor w.
std::string CubeKeyboardControls::NotationFor(Key key, bool shift, bool alt, int layer) {
    for (const auto& nk : kNotationKeys) {
        if (nk.key != key) continue;
        std::string s;
        if (IsFace(nk.move) && layer > 1) s += std::to_string(layer);
        s += nk.move;
        if (IsFace(nk.move) && alt) s += 'w';
        if (shift) s += '\'';
        return s;
    }
    return "";
}

void CubeKeyboardControls::Update() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    const auto& in = world().input();
    // With the back-key service the key closes popups first and the play screen quits; a bare
    // scene without it quits here.
    if (in.GetKeyDown(Key::Back) && !KivFramework::KivBackEventService::Instance) {
        world().system().Quit();
        return;
    }
    // The keys act on the play screen, as its buttons do: not under a popup, not while touch is off.
    if (!gm->canOperate() || !KivEvents::enableUiTouch) {
        // A digit typed before a popup opened must not alter the first turn after it closes.
        m_Layer = 0;
        return;
    }
    const bool debug = KivFramework::settings::DebugMode();
    const bool ctrl = in.GetKey(Key::Ctrl);
    for (const Binding& b : Bindings()) {
        // Ctrl has to match exactly, so a binding without it, such as F2, is dead while Ctrl is
        // held.
        if ((b.debugOnly && !debug) || b.ctrl != ctrl) continue;
        if (!in.GetKeyDown(b.key)) continue;
        gm->Run(b.command, b.arg);
        // The instance is compared first because a command may replace the manager, and gm must
        // not be used after that.
        if (GameManager::Instance != gm || !gm->canOperate()) return;  // a key opened a popup
    }
    // Without this return Ctrl+R would reset the view and also turn the R face.
    if (ctrl) return;
    for (int d = 1; d < 10; ++d)
        if (in.GetKeyDown(kDigits[d])) m_Layer = d;
    for (const auto& nk : kNotationKeys) {
        if (!in.GetKeyDown(nk.key)) continue;
        const std::string move = NotationFor(nk.key, in.GetKey(Key::Shift), in.GetKey(Key::Alt), m_Layer);
        // Cleared before the move is tried, so a digit counts for one letter even when the move is
        // refused.
        m_Layer = 0;
        std::string why;
        if (!gm->PlayNotation(move, &why, gm->ViewFrame()))
            eng::log::Info("CubeKeyboardControls -> {} : {}", move, why);
    }
}
