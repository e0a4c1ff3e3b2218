#include "cube/CubeKeyboardControls.h"

#include "cube/GameManager.h"
#include "framework/KivBackEventService.h"

using eng::Key;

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
    if (!gm->canOperate()) {
        m_Layer = 0;
        return;
    }
    if (in.GetKey(Key::Ctrl)) {
        if (in.GetKeyDown(Key::R)) gm->ResumeCameraCubeRotation();
        if (in.GetKeyDown(Key::S)) gm->AskThenScramble();
        if (in.GetKeyDown(Key::Z)) gm->SetRotateStep(false);
        if (in.GetKeyDown(Key::Y)) gm->SetRotateStep(true);
        if (in.GetKeyDown(Key::N)) gm->AskThenReset();
        for (int d = 0; d < 10; ++d)
            if (d != 1 && in.GetKeyDown(kDigits[d])) gm->ChangeRow(d == 0 ? 10 : d);  // 0 stands for 10
        return;
    }
    if (in.GetKeyDown(Key::Plus) && gm->curRow < GameManager::maxRow) gm->ChangeRow(gm->curRow + 1);
    if (in.GetKeyDown(Key::Minus) && gm->curRow > GameManager::minRow) gm->ChangeRow(gm->curRow - 1);
    // The strange cube is a reward; from the keyboard it can be looked at directly.
    if (in.GetKeyDown(Key::F2) && gm->canRotateCubes) {
        gm->curRow = 3;
        gm->InitCubes(true);
    }
    for (int d = 1; d < 10; ++d)
        if (in.GetKeyDown(kDigits[d])) m_Layer = d;
    for (const auto& nk : kNotationKeys) {
        if (!in.GetKeyDown(nk.key)) continue;
        const std::string move = NotationFor(nk.key, in.GetKey(Key::Shift), in.GetKey(Key::Alt), m_Layer);
        m_Layer = 0;
        std::string why;
        if (!gm->PlayNotation(move, &why, gm->ViewFrame()))
            eng::log::Info("CubeKeyboardControls -> {} : {}", move, why);
    }
}
