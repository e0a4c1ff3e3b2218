#pragma once
// The play screen controller: owns the cube's nodes, the turn history, the swipe resolution, the
// scramble, the camera view state and the solve timer. One instance, reachable through Instance.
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
#include "cube/RotateOperation.h"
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

    // ---- turns and history ----
    static const std::array<eng::Vec3, 6> wordAxis;
    std::vector<RotateOperation> userRotateOperation;
    int userOpeIndex = 0;
    bool canRotateCubes = false;

    void RotateCubesGroup(const RotateOperation& pOpe, int pDir, float pAnimTime);
    // The new-turn steps: drop redo entries, append, play the turn sound, turn +90 degrees.
    void AddNewRotateOperation(const eng::Vec3& pAxis, std::vector<eng::Node*> pLayer);
    void SetRotateStep(bool pForward);
    // Every cubie whose coordinate along the axis of pDir is within pTolerance of pCube's.
    std::vector<eng::Node*> CollectLayer(const eng::Vec3& pDir, const eng::Node* pCube, float pTolerance) const;
    // Layer turns started since the controller was made (swipes, undo, redo and scramble).
    int turnCount = 0;
    // True while a layer is animating under groupParent.
    bool isTurning() const { return m_TurnRunning; }
    // Ends a running turn at once on its final angle (rebuilds, tests, benchmarks).
    void FinishRunningTurn();
    // The puzzle as a model: where every cubie of allCubes (same order) is and how it is turned.
    const cubegeo::CubeState& model() const { return m_Model; }
    // Checks after every turn that the model shows what the scene shows (tests and debug builds).
    static bool modelCheck;

    // ---- swipes ----
    eng::Camera* mainCam = nullptr;
    GameOperationControl* OpeCtrl = nullptr;
    bool isOperateCubes = false;
    eng::Node* startDragCube = nullptr;
    eng::Vec3 m_StartPos{0.f};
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
    bool isScrambling() const { return m_Scrambling; }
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
    void RestoreHistory(const std::vector<cubegeo::LayerTurn>& turns, int index);

    // True when no popup is open (the dialog manager's, or an extra query such as a test's).
    std::function<bool()> hasPopup;
    bool canOperate() const;

    // The turn sound, through the sound manager (the effects switch mutes it); a bare cube scene
    // without one plays it on rotateAudio.
    void PlayRotateSound();
    eng::AudioSource* rotateAudio = nullptr;

    // A cubie's position and rotation in cubesParent's space, also while it turns under groupParent.
    eng::Vec3 CubeLocalPosition(const eng::Node* cube) const;
    eng::Quat CubeLocalRotation(const eng::Node* cube) const;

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
    bool hasQueuedMoves() const { return !m_MoveQueue.empty(); }
    // The faces of the current view: front the one nearest the camera, up the one above it.
    cubegeo::NotationFrame ViewFrame() const;
    // The scramble button and the reset button: with progress since the last scramble (turns made
    // that left the cube unsolved, or the timer running) they ask first; a solved cube (after a
    // solve, or turned back) has nothing to lose.
    void AskThenScramble();
    void AskThenReset();
    bool hasProgress() const { return recordTime() || (solveMoves > 0 && !IsSolved()); }

    std::string lastScramble;  // the last scramble in notation, in the cube's own axes
    int solveMoves = 0;        // player turns since the last scramble
    bool solveArmed = false;   // a scramble was made and no reset or rebuild came since
    bool solveAssisted = false;  // a hint or the solver helped this attempt: no record counts it
    bool celebrating = false;  // the short celebration of a solve: turns refused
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
    eng::LocalDateTime LeaveTime;  // last pause; the earliest date-time until then (set at creation)
    eng::EventSystem* CurEventSystem = nullptr;
    eng::Node* selectRowBtn = nullptr;
    eng::Node* randomBtn = nullptr;
    eng::Node* resetBtn = nullptr;
    eng::RectTransform* menuBgUi = nullptr;
    bool menuBtnsShowed = false;
    eng::Node* SelectSkinBtn = nullptr;
    eng::Node* RedPoint_Skin = nullptr;
    double HaveFreeSkinTimer = 0;
    eng::Node* RedPoint_DailyReward = nullptr;
    double DailyRewardTimer = 0;
    bool HaveDailyReward = false;
    eng::Text* OnlineTimeText = nullptr;
    eng::Node* RedPoint_Online = nullptr;
    double OnlineTimer = 0;
    int OnlineTotalTime = 0;
    double m_OnlineLeftAtPause = 0;  // game seconds left to the next count when the game was paused
    static constexpr float OnlineRewardLimit = 600.f;
    static constexpr const char* kNewRotateTipKey = "NewRotateTip";

    void OnButtonClickedEvents(const std::string& pBtnName);
    void OnPopupClosedEvent(const std::string& pPopupKey);
    bool ProcessBackKeyEvent() override;
    void ShowOrHideMenuBtns(bool pShow, float pAnimTime);
    eng::Routine PrepareStartGame();
    void UpdateFreeSkins();
    void UpdateOnlineUis();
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
    void PlayQueuedMoves();
    // Marks the start of a new attempt (scramble) or its end (reset, rebuild).
    void ArmSolve(bool pArmed);
    void RegisterSolveDump();
    std::vector<cubegeo::LayerTurn> m_MoveQueue;
    bool m_OneTexture = false;  // every face wears the strange cube's single texture
    void SnapToLattice(eng::Node* cube) const;
    bool PivotAtCubesOrigin() const;
    void ClearHistory();
    void RegisterDump();

    bool m_Strange = false;
    cubegeo::CubeState m_Model;
    cubegeo::LayerTurn m_TurnModel;  // the running turn, applied to the model when it completes
    void CheckModel() const;
    bool m_TurnRunning = false;
    bool m_Scrambling = false;
    // A drag whose begin was refused is ignored to its end (neither orbits nor turns).
    bool m_DragIgnored = false;
    int m_CubeGeneration = 0;
    eng::Tween m_TurnTween;
    std::vector<eng::Node*> m_TurnGroup;
    eng::Quat m_TurnEnd{1.f, 0.f, 0.f, 0.f};
    std::vector<int> m_DumpIds;
};
