/*
 * Registers the framework's components first, then those of the cube and its popups, and last a UI
 * action that links a button to the skin tile holding it. A static flag makes second and later
 * calls return before they touch a registry, so the whole sequence runs once per process.
 */
#include "cube/CubeComponents.h"

#include "cube/CubeKeyboardControls.h"
#include "cube/GameCubeHandler.h"
#include "cube/GameHistoryPopup.h"
#include "cube/GameLesson.h"
#include "cube/GameManager.h"
#include "cube/GameMoveCountView.h"
#include "cube/GameOperationControl.h"
#include "cube/GameRecordsPopup.h"
#include "cube/GameSelectSkinPopup.h"
#include "cube/GameSeletRowPopup.h"
#include "cube/GameSettingPopup.h"
#include "cube/GameSolvedPopup.h"
#include "cube/GameSolverAssist.h"
#include "cube/GameStrangeCubePopup.h"
#include "cube/KivRotateByAxis.h"
#include "cube/PinchZoomGesture.h"
#include "cube/PitchYawOrbit.h"
#include "framework/FrameworkComponents.h"
#include "framework/KivUiAction.h"
#include "framework/ads/KivAdsBtnRv.h"
#include "platform/templates/Templates.h"

void RegisterCubeComponents() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a call made from within the registration would also return at once.
    done = true;
    KivFramework::RegisterFrameworkComponents();
    eng::RegisterComponents<GameManager, GameCubeHandler, GameOperationControl, PitchYawOrbit,
                            PinchZoomGesture, KivRotateByAxis, CubeKeyboardControls, GameSeletRowPopup,
                            GameSelectRowItem, GameSelectSkinPopup, GameSelectSkinItem, GameSettingPopup,
                            GameStrangeCubePopup, GameLoadingPopup, GameSolvedPopup, GameRecordsPopup,
                            GameSolverAssist, GameSolverSettings>();
    eng::RegisterComponents<GameMoveCountView, GameHistoryPopup, GameLesson>();
    // {"method": "SkinItemClick"}: the tile above the button gets the button's name.
    KivFramework::KivUiActions::Register("SkinItemClick", [](eng::Node* target, const std::string& arg) {
        // The search goes up from the clicked target; a button that belongs to no tile is ignored.
        if (auto* tile = target->GetComponentInParent<GameSelectSkinItem>()) tile->ClickChildBtn(arg);
    });
}
