#pragma once
// The play screen controller: builds the cube's nodes and shows the puzzle model on them, turns
// swipes, keys and sequences into layer turns for its TurnController (which holds the model, the
// history, the queue and the play state), runs the scramble, the camera view, the solve moment,
// the solve timer and the play-screen commands. One instance, reachable through Instance.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cube/CubeFacelets.h"
#include "cube/CubeNotation.h"
#include "cube/CubeState.h"
#include "cube/GameSavedPuzzle.h"
#include "cube/GameSolveRecords.h"
#include "cube/GameSolveTimer.h"
#include "cube/PlayCommand.h"
#include "cube/TurnController.h"
#include "framework/IBackEventLister.h"
#include "platform/Engine.h"
#include "platform/system/Dump.h"
#include "platform/system/SingleInstance.h"

class GameCubeHandler;
class GameOperationControl;
enum class DragState;
class PitchYawOrbit;

class GameManager : public eng::Component,
                    public KivFramework::IBackEventLister,
                    public eng::SingleInstance<GameManager> {
public:
    // ---- cube construction ----
    int curRow = 3;
    static constexpr int minRow = 2;
    static constexpr int maxRow = 10;
    static constexpr float minSize = 0.4f;
    const std::string curSkinSaveKey = "curSkinSaveKey";
    static constexpr const char* kCubePrefab = "CubePrefab_0";
    static constexpr const char* kCubeMaterial = "_CubeMaterial";

    eng::Node* scaleParent = nullptr;
    eng::Node* cubesParent = nullptr;
    eng::Node* groupParent = nullptr;
    std::vector<eng::Node*> allCubes;
    std::vector<GameCubeHandler*> CubeHandlerList;
    std::array<eng::MaterialPtr, 6> matGroup;

    void InitCubes(bool pStrange);
    void ChangeSkins();
    int curSkinIndex() const;
    void SetCurSkinIndex(int value);
    bool isStrangeCube() const { return m_Strange; }

    // ---- turns and history (the controller decides; the scene shows its model) ----
    static const std::array<eng::Vec3, 6> wordAxis;
    // No turn, scramble or celebration running: the guard of the play screen's cube buttons.
    bool canRotateCubes() const { return m_Turns.idle(); }
    // The history's index: the last applied entry, -1 when all are undone (0 on a fresh history).
    int userOpeIndex() const { return m_Turns.history().index(); }
    const cubegeo::TurnHistory& history() const { return m_Turns.history(); }
    cubegeo::TurnController& turns() { return m_Turns; }
    const cubegeo::TurnController& turns() const { return m_Turns; }

    // A new turn of the player: +90 degrees about pAxis (one of wordAxis) of the layer through
    // pCube, into the history with the turn sound. False when it may not turn now.
    bool AddNewRotateOperation(const eng::Vec3& pAxis, const eng::Node* pCube);
    void SetRotateStep(bool pForward);
    // Every cubie in the layer of pCube across the axis of pDir, in allCubes order.
    std::vector<eng::Node*> CollectLayer(const eng::Vec3& pDir, const eng::Node* pCube) const;
    // The index of a cubie's node in allCubes (and in the model), -1 for none.
    int CubieIndex(const eng::Node* pCube) const;
    // True while a layer is animating.
    bool isTurning() const { return m_Turns.running().has_value(); }
    // Ends a running turn at once on its final angle (rebuilds, tests, benchmarks).
    void FinishRunningTurn();
    // The puzzle as a model: where every cubie of allCubes (same order) is and how it is turned.
    const cubegeo::CubeState& model() const { return m_Turns.state(); }
    // Puts the cube in a given state (a saved puzzle, a test's position), building a cube of its size
    // first when the size or the strangeness differ; the history starts afresh. False while a turn,
    // scramble or celebration runs.
    bool ShowState(const cubegeo::CubeState& pState);
    // Checks after every turn that the scene shows what the model holds (tests and debug builds).
    static bool modelCheck;

    // ---- swipes ----
    eng::Camera* mainCam = nullptr;
    GameOperationControl* OpeCtrl = nullptr;
    bool isOperateCubes = false;
    double PinchTime = 0;

    // The one place the input surface's drags are routed to ProcessDragEvent (called on the first frame).
    void ConnectInputSurface(GameOperationControl* pCtrl);
    void ProcessDragEvent(DragState pState, eng::PointerEventData& pData);
    void ProcessStartEndPos(eng::Node* pCube, eng::Vec2 pStarScreenPos, eng::Vec2 pEndScreenPos);
    void TryRotateCubesByAxis(eng::Node* pCube, const eng::Vec3& pDragDir, const eng::Vec3& pNormal);

    // ---- scramble ----
    eng::Routine StartRandomCubes();
    // The scramble button's action: refused while a turn or scramble runs. True when it started.
    bool TryStartRandomCubes();
    bool isScrambling() const { return m_Turns.scrambling(); }
    // With the competition scramble set, on a 2x2x2 or 3x3x3: quarter turns (halves as two) to a
    // random state; empty otherwise (GameManagerHints.cpp).
    std::vector<cubegeo::LayerTurn> CompetitionScramble();

    // ---- camera ----
    PitchYawOrbit* PitchYaw = nullptr;
    static constexpr float minScaleFactor = 0.4f;
    static constexpr float maxScaleFactor = 1.5f;
    float pinchScaleSpeed = 15.f;
    static constexpr const char* kRotateByCameraKey = "rotateByCamera";

    void ResumeCameraCubeRotation();
    void ProcessPinchEvent(float pDelta);
    bool rotateByCamera() const;
    void SetRotateByCamera(bool value);

    // ---- the reset button and sizes ----
    // Every cubie back to its place, empty history, timer off.
    void ResetCubes();
    // A size picked from the keyboard: what the size popup's confirm does (below), for `row` clamped
    // to minRow..maxRow; refused, like the menu's size button, while a turn or scramble runs.
    bool ChangeRow(int row);
    // The size popup's confirm: the same size does nothing (history and timer stay); another one
    // sends "SelectRowBtn" and builds a new solved cube of it. False when nothing changed.
    bool ConfirmRow(int row);

    // ---- solve timer (GameManagerTimer.cpp; the display comes with the play screen) ----
    GameSolveTimer solveTimer;
    // Whether the timer counts, and the classic display's whole seconds.
    bool recordTime() const { return solveTimer.running(); }
    int curTime() const { return solveTimer.wholeSeconds(); }
    eng::Node* timeEnableUi = nullptr;
    eng::Node* timeDisableUi = nullptr;
    eng::Text* timeText = nullptr;
    // Shows the on or the off state and the time.
    void SetRecordTimeStatus(bool pStart);
    void UpdateTimeText();
    static std::string FormatTime(int seconds) { return GameSolveTimer::FormatClassic(seconds); }
    // The timer off and at 0 (a new cube, the reset, a scramble).
    void ClearTimer();
    // The timer button: the classic timer switches; the speed timer says how it starts.
    void OnRecordTimeButton();
    // The saved timer setting ("TimerMode": 0 classic, 1 speed-cubing, 2 with inspection).
    static constexpr const char* kTimerModeKey = "TimerMode";
    void ApplyTimerMode(GameSolveTimer::Mode mode);
    GameSolveTimer::Mode SavedTimerMode() const;
    // The hands-on lesson (GameManagerLesson.cpp): opened after the first start's settings popup and
    // from "How to play".
    void StartLesson();

    // ---- continue where you left off (GameManagerContinue.cpp) ----
    // The size last played ("LastRow"), which the size popup marks at start.
    static constexpr const char* kLastRowKey = "LastRow";
    int LastRow() const;
    // Writes the puzzle in progress (after every completed turn, the scramble, at pause); a cube
    // with nothing done on it leaves the saved one as it is. Never in the middle of a turn.
    void SavePuzzle();
    // A solve or the reset button throws the saved puzzle away.
    void ClearSavedPuzzle();
    std::optional<GameSavedPuzzle> LoadSavedPuzzle() const;
    // Builds the saved puzzle exactly as it was (cubies, undo and redo, timer, whether a solve
    // counts); false when there is none or it does not read.
    bool ContinueSavedPuzzle();
    // The history as layer turns, each in the state it was made in, and back.
    std::vector<cubegeo::LayerTurn> HistoryTurns() const;

    // True when no popup is open (the dialog manager's, or an extra query such as a test's).
    std::function<bool()> hasPopup;
    bool canOperate() const;

    // The turn sound, through the sound manager (the effects switch mutes it); a bare cube scene
    // without one plays it on rotateAudio.
    void PlayRotateSound();

    // A cubie's position and rotation in cubesParent's space (its local values: cubies stay its children).
    static eng::Vec3 CubeLocalPosition(const eng::Node* cube) { return cube->localPosition; }
    static eng::Quat CubeLocalRotation(const eng::Node* cube) { return cube->localRotation; }

    // ---- solves, notation and confirmations (GameManagerSolves.cpp) ----
    // What the cube shows: every cubie's place, rotation and home column, in allCubes order.
    std::vector<cubegeo::CubiePose> CubiePoses() const;
    // Solved as the player sees it: one face slot per side (and, on the strange cube, the shape whole).
    bool IsSolved() const;
    std::string FaceletText() const;
    // Plays a sequence in notation, one turn after another through the new-turn path, read against
    // `frame` (the cube's own axes by default). False, with the reason, when the text is bad or turns
    // are refused (a scramble, a popup, the celebration); nothing is played then.
    bool PlayNotation(const std::string& pText, std::string* pError = nullptr,
                      const cubegeo::NotationFrame& pFrame = {});
    bool hasQueuedMoves() const { return m_Turns.queued() > 0; }
    // The faces of the current view: front the one nearest the camera, up the one above it.
    cubegeo::NotationFrame ViewFrame() const;
    // The scramble button and the reset button: with progress since the last scramble (turns made
    // that left the cube unsolved, or the timer running) they ask first; a solved cube (after a
    // solve, or turned back) has nothing to lose.
    void AskThenScramble();
    void AskThenReset();
    bool hasProgress() const { return recordTime() || (solveMoves > 0 && !IsSolved()); }

    std::string lastScramble;    // the last scramble in notation, in the cube's own axes
    int solveMoves = 0;          // player turns since the last scramble
    bool solveArmed = false;     // a scramble was made and no reset or rebuild came since
    bool solveAssisted = false;  // a hint or the solver helped this attempt: no record counts it
    bool celebrating() const { return m_Turns.celebrating(); }  // the short celebration of a solve
    struct SolveResult {
        std::string sizeKey;
        int centiseconds = -1;  // GameSolveRecord::kUntimed when the timer did not run, or kDnf
        bool assisted = false;
        std::string scramble;
        int moves = 0;
        bool newBest = false;
        GameSolveRecord record;
    };
    SolveResult lastSolve;
    static constexpr float kCelebrationSeconds = 1.4f;

    // ---- play screen (GameManagerPlayScreen.cpp) ----
    bool Inited = false;
    eng::EventSystem* CurEventSystem = nullptr;
    eng::Node* selectRowBtn = nullptr;
    eng::Node* randomBtn = nullptr;
    eng::Node* resetBtn = nullptr;
    eng::RectTransform* menuBgUi = nullptr;
    bool menuBtnsShowed = false;
    eng::Node* SelectSkinBtn = nullptr;
    eng::Node* RedPoint_Skin = nullptr;
    eng::Node* RedPoint_DailyReward = nullptr;
    double DailyRewardTimer = 0;
    bool HaveDailyReward = false;
    eng::Text* OnlineTimeText = nullptr;
    eng::Node* RedPoint_Online = nullptr;
    double OnlineTimer = 0;
    int OnlineTotalTime = 0;
    static constexpr float OnlineRewardLimit = 600.f;
    static constexpr const char* kNewRotateTipKey = "NewRotateTip";

    void OnButtonClickedEvents(const std::string& pBtnName);
    // Does a command of the play screen (a button, a key or the script asked), with its guard and
    // analytics; pArg is the size for PlayCommand::Size. False when it was refused or did nothing.
    bool Run(PlayCommand pCommand, int pArg = 0);
    void OnPopupClosedEvent(const std::string& pPopupKey);
    bool ProcessBackKeyEvent() override;
    void ShowOrHideMenuBtns(bool pShow, float pAnimTime);
    eng::Routine PrepareStartGame();
    void UpdateFreeSkins();
    void UpdateOnlineUis();
    // Undo and Redo look disabled with nothing to undo or redo (GameManagerPlayScreen.cpp).
    void UpdateStepButtons();
    eng::CanvasGroup* m_UndoLook = nullptr;
    eng::CanvasGroup* m_RedoLook = nullptr;
    void InitDailyReward();
    void UpdateDailyReward();
    // Due when the stored "DailyRewardTime" (yesterday's midnight when absent) is before now.
    bool DailyRewardDue() const;
    // ---- daily reward state (GameManagerDaily.cpp) ----
    // The midnight from which the next daily reward is due; written as its date part.
    eng::LocalDateTime DailyRewardTime() const;
    void SetDailyRewardTime(const eng::LocalDateTime& value);
    // The nine skins of the current cycle; empty when none is stored (or the text is unreadable).
    std::vector<int> DailySkins() const;
    void SetDailySkins(const std::vector<int>& value);
    int SaveSkinIndex() const;
    void SetSaveSkinIndex(int value);
    // The skins of day pDay (0..6) of the current cycle, making the cycle when needed; three on the
    // seventh day. Empty with fewer than two skins in the table or a day out of range.
    std::vector<int> GetSkinsByDay(int pDay);
    // The strange 3x3x3 cube (after its video): the running turn and scramble end first.
    void ApplyStrangeCube();
    // Writes a PNG of the screen below the data folder; the path, or "" when it failed.
    std::string SaveDeveloperScreenshot();

    ENG_COMPONENT(GameManager, scaleParent, cubesParent, groupParent, OpeCtrl, PitchYaw, mainCam,
                  timeEnableUi, timeDisableUi, timeText, curRow, pinchScaleSpeed, selectRowBtn, randomBtn,
                  resetBtn, menuBgUi, SelectSkinBtn, RedPoint_Skin, RedPoint_DailyReward, OnlineTimeText,
                  RedPoint_Online)

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // Creation and first-frame steps of the play screen.
    void AwakePlayScreen();
    void StartPlayScreen();
    void DestroyPlayScreen();
    void RegisterPlayScreenDump();
    bool m_PlaySubscribed = false;
    eng::LocalDateTime LeaveTime;    // last pause; the earliest date-time until then (set at creation)
    double HaveFreeSkinTimer = 0;    // when the skin mark is looked at again
    double m_OnlineLeftAtPause = 0;  // game seconds left to the next count when the game was paused
    // Every frame: the timer counts while no popup is open and the game is in front.
    void UpdateTimer();
    void RecordSolveHistory(const SolveResult& r);
    void RegisterTimerDump();
    void RegisterContinueDump();
    std::vector<int> m_PlayDumpIds;

    void OnRotateComplete();
    // After every completed turn of the player (swipe, undo, redo, notation).
    void OnPlayerTurnDone();
    void OnCubeSolved();
    void EndCelebration();
    void BurstStars();
    // Marks the start of a new attempt (scramble) or its end (reset, rebuild).
    void ArmSolve(bool pArmed);
    void RegisterSolveDump();
    bool m_OneTexture = false;  // every face wears the strange cube's single texture
    void RegisterDump();

    bool m_Strange = false;
    cubegeo::TurnController m_Turns;
    void ConnectTurns();
    // The view of a turn: the running turn's cubies (indices), carried by its angle every step.
    void AnimateTurn(const cubegeo::LayerTurn& t, float seconds);
    void ShowTurn(float pDegrees, const eng::Vec3& pAxis);
    std::vector<size_t> m_TurnLayer;
    void CheckModel() const;
    // A drag whose begin was refused is ignored to its end (neither orbits nor turns).
    bool m_DragIgnored = false;
    eng::Node* startDragCube = nullptr;  // the cubie under the drag's begin, and where it began
    eng::Vec3 m_StartPos{0.f};
    eng::AudioSource* rotateAudio = nullptr;
    int m_CubeGeneration = 0;
    eng::Tween m_TurnTween;
    std::vector<int> m_DumpIds;
};
