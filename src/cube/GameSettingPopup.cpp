/*
 * Runs the settings popup: the orbit switch, the timer mode, the lesson button and the rotation
 * tip. The orbit and timer settings live in GameManager; each switch reads the present value
 * there, writes the next one, redraws its display and reports the click. The preference under
 * kNewRotateTipKey tells the first opening from later ones: it is read while the popup opens and
 * written when it closes.
 */
#include "cube/GameSettingPopup.h"

#include "cube/GameManager.h"
#include "data/GameLocalization.h"
#include "platform/system/Dump.h"
#include "services/analytics/KivAnalysisManager.h"

namespace {
void SendClick(const std::string& position) {
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance)
        am->SendEventByDic("ClickBtn", {{"Position", position}});
}
bool TipSeen(eng::World& w) {
    // A missing key reads as 0, which means the tip has not been seen.
    return w.prefs().GetInt(GameManager::kNewRotateTipKey, 0) > 0;
}
}  // namespace

void GameSettingPopup::ProcessStart() {
    KivPopupBase::ProcessStart();
    SendClick("SettingBtn");
    if (rotateTip) rotateTip->SetActive(false);
    ShowMode(GameManager::Instance && GameManager::Instance->rotateByCamera());
    ShowTimerMode();
    if (howToPlayBtn) howToPlayBtn->SetActive(TipSeen(world()));
    if (versionText)
        versionText->text = GameLocalization::GetFormat("txt_setting_version", {world().system().version});
    dumpId_ = eng::DumpRegistry::Add(
        "rotateTipShown", [this](eng::Json& j) { j = rotateTip && rotateTip->activeInHierarchy(); });
}

void GameSettingPopup::OnDestroy() {
    eng::DumpRegistry::Release(dumpId_);
    KivPopupBase::OnDestroy();
}

void GameSettingPopup::ProcessShowFinished() {
    KivPopupBase::ProcessShowFinished();
    // The key is not written here but in ClosePopup, so this test agrees with the one in
    // ProcessStart: an opening shows either the tip or the how-to-play button.
    if (rotateTip && !TipSeen(world())) {
        rotateTip->SetActive(true);
        // The first start's tip takes the place of the rows for players who know the game.
        if (eng::Node* panel = rotateTip->parent())
            for (const char* row : {"CompetitionRow", "SolveSpeedRow"})
                if (eng::Node* n = panel->Find(row)) n->SetActive(false);
    }
}

void GameSettingPopup::ClickChildBtn(const std::string& pName) {
    if (pName == "EffectRotateBtn") {
        SetCubeRotateType();
        return;
    }
    if (pName == "TimerModeBtn") {
        NextTimerMode();
        return;
    }
    if (pName == "HowToPlayBtn") {
        SendClick("HowToPlayBtn");
        m_RunLesson = true;  // once the popup has gone
        ClosePopup();
        return;
    }
    KivPopupBase::ClickChildBtn(pName);
}

void GameSettingPopup::SetCubeRotateType() {
    auto* gm = GameManager::Instance;
    if (!gm) return;
    // limited is the new state, the opposite of the present one: from free orbit it becomes true,
    // the limited display is shown and "SetCame_180" is sent.
    const bool limited = !gm->rotateByCamera();
    gm->SetRotateByCamera(limited);
    gm->ResumeCameraCubeRotation();
    ShowMode(limited);
    SendClick(limited ? "SetCame_180" : "SetCame_360");
}

void GameSettingPopup::ClosePopup() {
    KivPopupBase::ClosePopup();
    if (!TipSeen(world())) world().prefs().SetInt(GameManager::kNewRotateTipKey, 1);
}

void GameSettingPopup::ShowMode(bool limited) {
    if (enableRotateAUi) enableRotateAUi->SetActive(limited);
    if (disableRotateAUi) disableRotateAUi->SetActive(!limited);
}

void GameSettingPopup::NextTimerMode() {
    auto* gm = GameManager::Instance;
    if (!gm) return;
    // Steps through the three modes and wraps: 0 to 1, 1 to 2, and (2 + 1) % 3 back to 0. The
    // event names here and the captions in ShowTimerMode are indexed by the same number, so both
    // arrays must keep the order of the modes.
    const int next = (static_cast<int>(gm->solveTimer.mode()) + 1) % 3;
    gm->ApplyTimerMode(GameSolveTimer::ModeFromInt(next));
    ShowTimerMode();
    static constexpr const char* kEvents[] = {"Timer_Classic", "Timer_Speed", "Timer_Inspection"};
    SendClick(kEvents[next]);
}

void GameSettingPopup::ShowTimerMode() {
    auto* gm = GameManager::Instance;
    if (!timerModeText || !gm) return;
    static constexpr const char* kKeys[] = {"txt_setting_timer_classic", "txt_setting_timer_speed",
                                            "txt_setting_timer_inspect"};
    timerModeText->text = GameLocalization::Get(kKeys[static_cast<int>(gm->solveTimer.mode())]);
}

void GameSettingPopup::DestroyPopup() {
    // The flag is copied first because the popup may be gone once the base call returns; after it
    // only the static GameManager::Instance is used.
    const bool lesson = m_RunLesson;
    KivPopupBase::DestroyPopup();
    if (lesson && GameManager::Instance) GameManager::Instance->StartLesson();
}
