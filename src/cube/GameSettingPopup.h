#pragma once
// Settings: the camera-mode switch, the two sound switches, and the one-time rotation tip shown on
// the very first opening.
#include "framework/KivPopupBase.h"

class GameSettingPopup : public KivFramework::KivPopupBase {
public:
    eng::Node* enableRotateAUi = nullptr;   // pitch-limited orbit
    eng::Node* disableRotateAUi = nullptr;  // free orbit
    eng::Node* rotateTip = nullptr;
    eng::Text* versionText = nullptr;    // optional "Version x" line
    eng::Text* timerModeText = nullptr;  // the timer setting's value
    eng::Node* howToPlayBtn = nullptr;   // runs the lesson again (in the tip's place)

    ENG_COMPONENT_OF(GameSettingPopup, KivPopupBase, enableRotateAUi, disableRotateAUi, rotateTip,
                     versionText, timerModeText, howToPlayBtn)

    void ProcessStart() override;
    void ProcessShowFinished() override;
    void ClickChildBtn(const std::string& pName) override;
    void ClosePopup() override;
    void DestroyPopup() override;
    void SetCubeRotateType();

protected:
    void OnDestroy() override;

private:
    void ShowMode(bool limited);
    // The timer setting: classic, speed-cubing, speed-cubing with inspection, in turn.
    void NextTimerMode();
    void ShowTimerMode();
    bool m_RunLesson = false;
    int dumpId_ = -1;
};
