// The timer half of GameManager: the solve timer's display and button, its setting, and the solve
// history entry of each solve.
#include "cube/GameLesson.h"
#include "cube/GameManager.h"
#include "cube/GameSolveHistory.h"
#include "data/ComDateTime.h"
#include "data/GameLocalization.h"
#include "data/KivPlayerPrefs.h"
#include "framework/KivTipMessage.h"
#include "services/analytics/KivAnalysisManager.h"

// Joins the solve timer to the screen, the stored mode and the solve history. The timer holds the
// time and its phase; the code here hands it the world clock, then copies its state to the on and
// off nodes and the text. SetRecordTimeStatus also refreshes the text, so it is called after the
// timer has changed, not before. UpdateTimer does the same for changes the timer makes by itself.
void GameManager::SetRecordTimeStatus(bool pStart) {
    if (timeEnableUi) timeEnableUi->SetActive(pStart);
    if (timeDisableUi) timeDisableUi->SetActive(!pStart);
    UpdateTimeText();
}

void GameManager::UpdateTimeText() {
    if (timeText) timeText->text = solveTimer.Text();
}

void GameManager::ClearTimer() {
    solveTimer.Clear(world().time().time);
    SetRecordTimeStatus(false);
}

void GameManager::ApplyTimerMode(GameSolveTimer::Mode mode) {
    // Stored before the early return, so picking the mode already in use still writes the setting.
    KivPlayerPrefs::SetInt(kTimerModeKey, static_cast<int>(mode));
    if (mode == solveTimer.mode()) return;
    // A new mode starts with the next scramble; a scrambled cube waits for its first turn at once.
    const bool waiting = solveArmed && solveMoves == 0;
    solveTimer.SetMode(mode, world().time().time);
    // Arms only while no turn has been made. With solveMoves at 5 the mode changes but the timer
    // stays unarmed until ArmSolve arms it for a later scramble.
    if (waiting) solveTimer.Arm(world().time().time);
    SetRecordTimeStatus(solveTimer.running());
}

void GameManager::OnRecordTimeButton() {
    if (solveTimer.speed()) {
        // The speed timer has no switch: it starts by itself.
        KivFramework::KivTipMessage::Show(GameLocalization::Get("txt_timer_speed_tip"), "", 300.f);
        return;
    }
    // The toggle comes first, so the display and the event below report the state after the press.
    solveTimer.Toggle(world().time().time);
    SetRecordTimeStatus(recordTime());
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance)
        am->SendEventByDic("ClickBtn", {{"Position", recordTime() ? "TimeOn" : "TimeOff"}});
}

void GameManager::UpdateTimer() {
    // Runs before the reads below, so a start or stop made in this update is shown at once.
    solveTimer.Update(world().time().time, canOperate() && !world().applicationPaused());
    // The speed timer starts, and a DNF ends it, by itself.
    const bool on = solveTimer.running();
    // Touches the nodes only when the running state differs from what is shown. That branch
    // refreshes the text too, so the other one is needed only while the state is unchanged.
    if (timeEnableUi && timeEnableUi->activeSelf() != on)
        SetRecordTimeStatus(on);
    else if (timeText && timeText->text != solveTimer.Text())
        UpdateTimeText();
}

void GameManager::RecordSolveHistory(const SolveResult& r) {
    GameSolveEntry e;
    e.date = ComDateTime::ToText(ComDateTime::LocalNow());
    // Copied as it stands, even when negative; OnCubeSolved sends such a time to analytics as an
    // empty text.
    e.centiseconds = r.centiseconds;
    e.moves = r.moves;
    e.scramble = r.scramble;
    e.assisted = r.assisted;
    GameSolveHistory::Append(r.sizeKey, e);
}

GameSolveTimer::Mode GameManager::SavedTimerMode() const {
    // Reads back the integer that ApplyTimerMode stored, or 0 when there is none. Renumbering the
    // modes would change the meaning of settings already saved.
    return GameSolveTimer::ModeFromInt(KivPlayerPrefs::GetInt(kTimerModeKey, 0));
}

void GameManager::StartLesson() {
    GameLesson::Start(world());
}

void GameManager::RegisterTimerDump() {
    using eng::Json;
    auto add = [this](const char* name, eng::DumpRegistry::Writer w) {
        m_DumpIds.push_back(eng::DumpRegistry::Add(name, std::move(w)));
    };
    add("timer", [this](Json& j) {
        // These tables are indexed by the enum's integer value, so their order must follow the
        // enums, and a new value needs an entry here or the read runs past the end.
        static constexpr const char* kModes[] = {"classic", "speed", "inspection"};
        static constexpr const char* kPhases[] = {"off", "ready", "inspecting", "running", "stopped"};
        static constexpr const char* kPenalties[] = {"none", "+2", "DNF"};
        j = {{"mode", kModes[static_cast<int>(solveTimer.mode())]},
             {"running", solveTimer.running()},
             {"centiseconds", solveTimer.centiseconds()},
             {"phase", kPhases[static_cast<int>(solveTimer.phase())]},
             {"penalty", kPenalties[static_cast<int>(solveTimer.penalty())]},
             {"inspectionCentiseconds", solveTimer.inspectionCentiseconds()},
             {"text", solveTimer.Text()}};
    });
    add("moveCount", [this](Json& j) { j = solveMoves; });
    add("history", [](Json& j) {
        j = Json::object();
        for (const std::string& key : GameSolveRecords::AllSizeKeys()) {
            const auto list = GameSolveHistory::Load(key);
            if (list.empty()) continue;
            Json a = Json::array();
            for (const auto& e : list)
                a.push_back({{"date", e.date},
                             {"centiseconds", e.centiseconds},
                             {"moves", e.moves},
                             {"scramble", e.scramble},
                             {"assisted", e.assisted}});
            j[key] = std::move(a);
        }
    });
}
