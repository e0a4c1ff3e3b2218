#pragma once
// Help from the solver on the play screen: the hint (an arrow over the layer to turn next, and on
// the 2x2x2 and 3x3x3 how many turns are left; it follows the player's own turns) and the solve from
// the menu (the whole solution played on the cube at the chosen speed; any touch stops it). Either
// makes the attempt an assisted one, which no record counts. The solver's tables are built a part a
// frame the first time, with the progress on the hint button.
#include <string>
#include <vector>

#include "cube/solver/FaceletCube.h"
#include "platform/Engine.h"
#include "platform/system/SingleInstance.h"

class GameManager;

class GameSolverAssist : public eng::Component, public eng::SingleInstance<GameSolverAssist> {
public:
    eng::Node* hintArrow = nullptr;      // the arrow image, laid over the cube
    eng::Text* hintLabel = nullptr;      // the hint button's label: turns left, or the tables' progress
    eng::Node* solveProgress = nullptr;  // shown while a solve plays
    eng::Text* solveProgressText = nullptr;

    // Solve speeds in turns a second; the setting is an index into them.
    static constexpr float kSpeeds[4] = {1.f, 2.f, 5.f, 15.f};
    static constexpr const char* kSpeedKey = "solveSpeed";
    int speedIndex() const;
    void SetSpeedIndex(int i);
    // Random-state scrambles for the 2x2x2 and 3x3x3 instead of 5·N random turns.
    static constexpr const char* kCompetitionKey = "competitionScramble";
    bool competitionScramble() const;
    void SetCompetitionScramble(bool on);

    // The hint button: shows the hint (or hides it). False, with the reason, when there is none.
    bool ToggleHint(std::string* why = nullptr);
    bool hintShown() const { return m_HintOn; }
    // The menu's solve: plays the whole solution. False, with the reason, when it cannot start.
    bool StartSolve(std::string* why = nullptr);
    void StopSolve();
    bool solving() const { return m_Solving; }
    // Work waiting for the tables (a hint or a solve asked before they were built).
    bool preparing() const { return m_Pending != Pending::None; }

    // The turns that solve the cube as it stands, in notation ("" when solved); false when the
    // state cannot be solved (and `why` says so).
    bool SolutionText(std::string& out, std::string* why = nullptr);
    // The next turn of the hint and the turns left (for the dump and tests).
    const std::vector<solver::Turn>& plan() const { return m_Plan; }

    ENG_COMPONENT(GameSolverAssist, hintArrow, hintLabel, solveProgress, solveProgressText)

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Pending { None, Hint, Solve };
    void OnButtonClicked(const std::string& name);
    // The plan for the cube as it stands: kept when the cube went the plan's way, made anew otherwise.
    bool UpdatePlan(std::string* why);
    void ShowHint();
    void PlaceArrow();
    void UpdateSolve();
    void MarkAssisted();
    float BuildTablesPart(int n);  // one part of size n's tables, timed
    bool Busy(std::string* why) const;

    bool m_HintOn = false;
    bool m_Solving = false;
    Pending m_Pending = Pending::None;
    int m_PlanSize = 0;       // the cube size the plan is for
    std::string m_PlanState;  // the facelets the plan starts from
    std::vector<solver::Turn> m_Plan;
    double m_NextTurnAt = 0;    // a solve's next turn starts at this game time
    double m_TurnStarted = -1;  // the game time a solve's turn started, -1 for none running
    int m_SolveDone = 0, m_SolveTotal = 0;
    long m_SolveStartFrame = 0;
    // Measured for the dump: the solver's last answer, and the tables' build (all parts, the longest).
    double m_SolveMs = 0, m_TablesMs = 0, m_LongestTablePartMs = 0;
    bool m_Subscribed = false;
    int m_DumpId = -1, m_HintDumpId = -1;
};

// The solver's rows of the settings popup: the competition scramble switch and the solve speed
// (each tap the next of the speeds).
class GameSolverSettings : public eng::Component {
public:
    eng::Node* competitionOn = nullptr;
    eng::Node* competitionOff = nullptr;
    eng::Text* speedText = nullptr;
    ENG_COMPONENT(GameSolverSettings, competitionOn, competitionOff, speedText)

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnButtonClicked(const std::string& name);
    void Show();
    bool m_Subscribed = false;
};
