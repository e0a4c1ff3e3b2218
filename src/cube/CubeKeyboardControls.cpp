#include "cube/CubeKeyboardControls.h"

#include "cube/GameManager.h"
#include "framework/KivBackEventService.h"

void CubeKeyboardControls::Update() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    const auto& in = world().input();
    using eng::Key;
    // With the back-key service the key closes popups first and the play screen quits; a bare
    // scene without it quits here.
    if (in.GetKeyDown(Key::Back) && !KivFramework::KivBackEventService::Instance) {
        world().system().Quit();
        return;
    }
    if (!gm->canOperate()) return;
    if (in.GetKeyDown(Key::R)) gm->ResumeCameraCubeRotation();
    if (in.GetKeyDown(Key::S)) gm->TryStartRandomCubes();
    if (in.GetKeyDown(Key::Z)) gm->SetRotateStep(false);
    if (in.GetKeyDown(Key::Y)) gm->SetRotateStep(true);
    if (in.GetKeyDown(Key::N)) gm->ResetCubes();
    if (in.GetKeyDown(Key::Plus) && gm->curRow < GameManager::maxRow) gm->ChangeRow(gm->curRow + 1);
    if (in.GetKeyDown(Key::Minus) && gm->curRow > GameManager::minRow) gm->ChangeRow(gm->curRow - 1);
    static constexpr Key digits[] = {Key::Num2, Key::Num3, Key::Num4, Key::Num5, Key::Num6,
                                     Key::Num7, Key::Num8, Key::Num9, Key::Num0};
    for (int i = 0; i < 9; ++i)
        if (in.GetKeyDown(digits[i])) gm->ChangeRow(i + 2);  // 0 stands for 10
    // The strange cube is a reward later; until then it can be looked at from the keyboard.
    if (in.GetKeyDown(Key::F2) && gm->canRotateCubes) {
        gm->curRow = 3;
        gm->InitCubes(true);
    }
}
