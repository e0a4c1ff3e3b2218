// The play screen half of GameManager: start-up, the per-frame checks (skin mark, online countdown,
// daily mark, timer), the fold-out menu, the button dispatch, pause/resume and the back key.
#include <algorithm>
#include <filesystem>

#include "cube/GameLesson.h"
#include "cube/GameManager.h"

#include "cube/PitchYawOrbit.h"
#include "cube/PlayCommand.h"
#include "data/ComDateTime.h"
#include "data/GameData.h"
#include "data/GameLocalization.h"
#include "framework/GamePolicyPopup.h"
#include "framework/KivBackEventService.h"
#include "framework/KivDialogManager.h"
#include "framework/KivOnGUIDebug.h"
#include "framework/KivSoundManager.h"
#include "framework/KivTipMessage.h"
#include "services/FrameworkSettings.h"
#include "services/KivEvents.h"
#include "services/ads/KivAdsManager.h"
#include "services/analytics/KivAnalysisManager.h"

using eng::Node;
using KivFramework::KivDialogManager;
using KivFramework::KivEvents;
using KivFramework::SoundLayer;

namespace {

// Without an analytics manager the event is dropped silently, so callers need no check of their
// own. The key names the event and the position tells its occasions apart, as with "Auto" and
// "Click" for the size popup.
void SendPosition(const std::string& key, const std::string& position) {
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance)
        am->SendEventByDic(key, {{"Position", position}});
}

// Opens a popup through the dialog manager; without one (a bare play scene) nothing opens.
Node* OpenPopup(const std::string& path) {
    auto* dm = KivDialogManager::Instance;
    return dm ? dm->CreateNewDialog(path) : nullptr;
}

// Counts every popup the dialog manager holds, whichever code opened it. Without a manager the
// answer is false, so a routine waiting on it goes on instead of hanging.
bool AnyPopupOpen() {
    auto* dm = KivDialogManager::Instance;
    return dm && dm->hasPopup();
}

// The popup is still tracked by the dialog manager. By handle: once it is freed, a new popup at its
// address is another popup.
bool IsOpen(const eng::Handle<KivFramework::KivPopupBase>& handle) {
    // The handle alone is not enough: a popup may still exist after the manager has dropped it
    // from its list, and that counts as closed. A null handle or a missing manager also gives
    // false, which ends any wait built on this test.
    auto* dm = KivDialogManager::Instance;
    const KivFramework::KivPopupBase* popup = handle.get();
    if (!dm || !popup) return false;
    const auto& list = dm->existPopupList;
    return std::find(list.begin(), list.end(), popup) != list.end();
}

// Accepts null, so nodes that a scene lacks can be passed straight in.
void SetActive(Node* n, bool on) {
    if (n) n->SetActive(on);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Creation, first frame, teardown

void GameManager::AwakePlayScreen() {
    // A starting value until the first pause stores the real leaving time.
    LeaveTime = ComDateTime::MinValue();
    GameData::Instance().InitGame();
    RegisterPlayScreenDump();
}

// Connects the controller to the services around it and then hands over to the PrepareStartGame
// routine, which runs across many frames. Each service is optional here: a missing ads, sound or
// back-key manager just skips its part.
void GameManager::StartPlayScreen() {
    if (auto* ads = KivAds::KivAdsManager::Instance) ads->TryShowSplashAd("GameStart");
    CurEventSystem = &world().events();

    // The stored sound settings are applied before the music starts, so a player who turned music
    // off does not hear its first moments.
    if (auto* sound = KivFramework::KivSoundManager::Instance) {
        sound->MuteSoundByLayer(SoundLayer::Music, !GameData::EnableBgMusic());
        sound->MuteSoundByLayer(SoundLayer::Main, !GameData::EnableEffectMusic());
        sound->PlaySound("Sounds/BgMusic_001", SoundLayer::Music, true, nullptr, 0.3f, 0.f);
    }
    // These three registrations are undone one by one in DestroyPlayScreen. A new one added here
    // needs its counterpart there, because they all hold a pointer to this object.
    if (auto* back = KivFramework::KivBackEventService::Instance) back->AddListener(this);
    KivEvents::uiButtonClickEvent.Add(this, &GameManager::OnButtonClickedEvents);
    KivEvents::popupClosedEvent.Add(this, &GameManager::OnPopupClosedEvent);
    m_PlaySubscribed = true;
    // Hidden until UpdateFreeSkins has looked through the skin counts.
    SetActive(RedPoint_Skin, false);
    solveTimer.SetMode(SavedTimerMode(), world().time().time);
    StartRoutine(PrepareStartGame());
}

void GameManager::DestroyPlayScreen() {
    // The subscriptions live as long as the controller, which in the game is the whole run; a torn
    // down world (tests) must not leave them pointing at freed memory.
    if (m_PlaySubscribed) {
        // Runs only if StartPlayScreen got as far as subscribing, and clearing the flag makes a
        // second call harmless for this block.
        KivEvents::uiButtonClickEvent.Remove(this, &GameManager::OnButtonClickedEvents);
        KivEvents::popupClosedEvent.Remove(this, &GameManager::OnPopupClosedEvent);
        if (auto* back = KivFramework::KivBackEventService::Instance) back->RemoveListener(this);
        m_PlaySubscribed = false;
    }
    // The menu background's tween holds a raw pointer to the background and is registered under
    // that node, so it has to be killed by that node and not by the controller's.
    world().tweens().Kill(node());
    if (menuBgUi) world().tweens().Kill(menuBgUi->node());
    // The dump writers capture this object. They must leave the registry before it goes, or the
    // next dump would call into freed memory.
    for (int id : m_PlayDumpIds) eng::DumpRegistry::Remove(id);
    m_PlayDumpIds.clear();
}

// A coroutine that leads the player through the opening popups one at a time. Update already runs
// between its steps, but the daily popup, the timer display and the return ad all wait for Inited,
// which is set only near the end. The cube is built before the first wait, so it already stands
// behind the popups.
eng::Routine GameManager::PrepareStartGame() {
    ShowOrHideMenuBtns(menuBtnsShowed, 0.01f);
    InitCubes(false);
    if (PitchYaw) PitchYaw->SnapToTarget();
    InitDailyReward();
    // The privacy consent comes first, on the very first start; agreeing lets the start go on
    // (declining quits).
    if (KivFramework::GamePolicyPopup::Create())
        while (KivFramework::GamePolicyPopup::Instance) co_await eng::WaitEndOfFrame{};
    // Read once and kept, because the same answer is needed again at the end for the lesson, and
    // the stored value may have changed while the popups were open.
    const bool firstStart = world().prefs().GetInt(kNewRotateTipKey, 0) <= 0;
    if (firstStart) {
        Node* settings = OpenPopup("GameSettingPopup");
        // Waits while the dialog manager tracks that popup. A missing template leaves an untracked
        // placeholder, so the start goes on.
        const eng::Handle<KivFramework::KivPopupBase> popup(
            settings ? settings->GetComponentInChildren<KivFramework::KivPopupBase>(true) : nullptr);
        while (IsOpen(popup)) co_await eng::WaitEndOfFrame{};
    }
    // Marked "Auto" to tell this opening apart from the player's own press, which Run reports as
    // "Click".
    SendPosition("SelectRowPop", "Auto");
    OpenPopup("GameSelectRowPopup");
    // After half a second the routine waits until no popup at all is open, not just the size
    // popup. If none opened, the start goes on after that half second.
    co_await eng::WaitSeconds{0.5f};
    while (AnyPopupOpen()) co_await eng::WaitEndOfFrame{};
    // From here Update runs the daily check and the timer, and a resume may show an ad.
    Inited = true;
    // Worked out a second time because the popups may have stayed open for long, and the due time
    // is compared with the device clock. UpdateDailyReward then acts on the fresh flag.
    InitDailyReward();
    if (firstStart && !GameLesson::Seen()) StartLesson();  // how to play, once, after the settings
}

// ---------------------------------------------------------------------------------------------------
// Every frame

void GameManager::UpdateStepButtons() {
    // The two buttons are looked up by name under the parent node and then kept. Until both are
    // found the search repeats every frame and neither button is dimmed, so a template built late
    // is still picked up.
    if (!m_UndoLook || !m_RedoLook) {
        eng::Node* root = node()->parent() ? node()->parent() : node();
        // A button without a CanvasGroup gets one, since the dimming works through the group's
        // alpha.
        auto look = [root](const char* name) -> eng::CanvasGroup* {
            eng::Node* b = root->FindDeep(name);
            if (!b) return nullptr;
            auto* g = b->GetComponent<eng::CanvasGroup>();
            return g ? g : b->AddComponent<eng::CanvasGroup>();
        };
        if (!m_UndoLook) m_UndoLook = look("UndoBtn");
        if (!m_RedoLook) m_RedoLook = look("RedoBtn");
        if (!m_UndoLook || !m_RedoLook) return;
    }
    // The index points at the last turn still applied, and -1 means all are undone. With 3 turns
    // in the history, index 2 allows undo only, index 0 allows both, and index -1 allows redo
    // only. With an empty history both are dimmed, as -1 is not below -1.
    const int count = history().count();
    const bool canUndo = count > 0 && userOpeIndex() >= 0;
    const bool canRedo = userOpeIndex() < count - 1;
    m_UndoLook->alpha = canUndo ? 1.f : 0.45f;
    m_RedoLook->alpha = canRedo ? 1.f : 0.45f;
}

// Only the current instance works; another manager in the scene stays idle. The calls above the
// Inited test also run while the opening popups are up, so the online countdown already counts
// then.
void GameManager::Update() {
    if (Instance != this) return;
    UpdateFreeSkins();
    UpdateOnlineUis();
    UpdateStepButtons();
    m_Turns.PlayQueued();  // a sequence in notation waits out popups
    if (!Inited) return;
    UpdateDailyReward();
    UpdateTimer();
    if (world().input().GetMouseButtonDown(1)) SaveDeveloperScreenshot();
}

// Checked at most once a second of game time. Skins are numbered from 1 up to and including
// MaxSkinCount, and the search stops at the first one with a count above zero.
void GameManager::UpdateFreeSkins() {
    const double now = world().time().time;
    if (now <= HaveFreeSkinTimer) return;
    HaveFreeSkinTimer = now + 1.0;
    auto& data = GameData::Instance();
    bool any = false;
    for (int i = 1; i <= data.MaxSkinCount && !any; ++i) any = data.GetSkinCount(i) > 0;
    SetActive(RedPoint_Skin, any);
}

void GameManager::UpdateOnlineUis() {
    // Time in the background is not counted (the frames may go on, as in scripted runs).
    if (world().applicationPaused()) return;
    // The next check is set from the present moment and not from the last due time, so a long
    // frame counts as one second and is not caught up afterwards.
    const double now = world().time().time;
    if (now <= OnlineTimer) return;
    OnlineTimer = now + 1.0;
    Node* frame = OnlineTimeText ? OnlineTimeText->node()->parent() : nullptr;
    // The countdown takes the button label's place while it runs.
    Node* label = frame && frame->parent() ? frame->parent()->Find("Label") : nullptr;
    // The limit is reached: the frame gives way to the label and the mark comes on.
    // OnlineTotalTime stays as it is from here on, which is what Run tests before opening the
    // reward popup.
    if (OnlineTotalTime >= static_cast<int>(OnlineRewardLimit)) {
        SetActive(frame, false);
        SetActive(label, true);
        SetActive(RedPoint_Online, true);
        return;
    }
    SetActive(frame, true);
    SetActive(label, false);
    SetActive(RedPoint_Online, false);
    // Counted before the text is written, so the first text is already one second short. With a
    // limit of 300, the first check gives 299 left, shown as 04:59. The last count shows 00:00,
    // and the mark follows at the next check.
    ++OnlineTotalTime;
    const int left = static_cast<int>(OnlineRewardLimit) - OnlineTotalTime;
    if (OnlineTimeText) OnlineTimeText->text = fmt::format("{:02}:{:02}", left / 60, left % 60);
}

// ---------------------------------------------------------------------------------------------------
// Menu and buttons

void GameManager::ShowOrHideMenuBtns(bool pShow, float pAnimTime) {
    // Shown buttons slide to -90, -180, -270 and -360 by their place in the array; hidden ones
    // slide back to 0. Each is active during the slide in both directions and is switched off only
    // once a hiding slide has finished. A missing button is skipped but keeps its place, so the
    // others do not move up.
    auto& tw = world().tweens();
    // The solver's button, when the menu has one, folds out last.
    Node* solveBtn = resetBtn && resetBtn->parent() ? resetBtn->parent()->Find("SolveBtn") : nullptr;
    const std::array<Node*, 4> buttons{selectRowBtn, randomBtn, resetBtn, solveBtn};
    for (size_t i = 0; i < buttons.size(); ++i) {
        Node* b = buttons[i];
        if (!b) continue;
        tw.Kill(b);  // a quick second press takes over from the first
        b->SetActive(true);
        const float y = pShow ? -90.f * static_cast<float>(i + 1) : 0.f;
        tw.LocalMoveY(b, y, pAnimTime).OnComplete([b, pShow] { b->SetActive(pShow); });
    }
    if (!menuBgUi) return;
    tw.Kill(menuBgUi->node());
    const eng::Vec2 size = menuBgUi->size();
    eng::RectTransform* bg = menuBgUi;
    // Starts from the present height, so a press in the middle of a fold continues from there
    // without a jump. The width is taken once and held. The open height is larger when the
    // solver's button is there to be covered.
    tw.Value(
        size.y, pShow ? (solveBtn ? 290.f : 200.f) : 0.f, pAnimTime,
        [bg, w = size.x](float v) {
            bg->SetSize({w, v});
        },
        bg->node());
}

// A name that is not in the command table does nothing, and the result of Run is not used here.
void GameManager::OnButtonClickedEvents(const std::string& pBtnName) {
    // Button names are the template's and the analytics'; the command table says what they do.
    if (const PlayCommandInfo* c = FindPlayCommandByButton(pBtnName)) Run(c->command);
}

// Returns whether the command was accepted. For popup commands that means a popup node came back;
// for scramble and reset it means only that the request was passed on, not that the cube has
// changed. pArg is read by the Size command alone.
bool GameManager::Run(PlayCommand pCommand, int pArg) {
    // Guarded commands are refused while a turn, the scramble or the celebration runs.
    switch (pCommand) {
        case PlayCommand::Menu:
            menuBtnsShowed = !menuBtnsShowed;
            ShowOrHideMenuBtns(menuBtnsShowed, 0.2f);
            return true;
        case PlayCommand::Undo:
            // No guard here: the turn controller decides, and its answer is returned as it is.
            return m_Turns.Undo();
        case PlayCommand::Redo:
            return m_Turns.Redo();
        case PlayCommand::SizePopup:
            if (!canRotateCubes()) return false;
            SendPosition("SelectRowPop", "Click");
            return OpenPopup("GameSelectRowPopup") != nullptr;
        case PlayCommand::SkinPopup:
            if (!canRotateCubes()) return false;
            SendPosition("SelectSkinPop", "Click");
            return OpenPopup("GameSelectSkinPopup") != nullptr;
        case PlayCommand::Scramble:
            if (!canRotateCubes()) return false;
            AskThenScramble();
            return true;
        case PlayCommand::Reset:
            if (!canRotateCubes()) return false;
            AskThenReset();
            return true;
        case PlayCommand::Timer:
            OnRecordTimeButton();
            return true;
        case PlayCommand::Records:
            SendPosition("ClickBtn", "RecordsBtn");
            return OpenPopup("GameRecordsPopup") != nullptr;
        case PlayCommand::ViewReset:
            ResumeCameraCubeRotation();
            return true;
        case PlayCommand::Settings:
            return OpenPopup("GameSettingPopup") != nullptr;
        case PlayCommand::StrangeCube:
            SendPosition("ClickBtn", "StrangeCubeBtn");
            return OpenPopup("_Popup/GameStrangeCubePopup") != nullptr;
        case PlayCommand::DailyReward:
            SendPosition("ClickBtn", "DailyRewardBtn");
            return OpenPopup("GameDailyReWardPopup") != nullptr;
        case PlayCommand::Lottery:
            SendPosition("ClickBtn", "LotteryBtn");
            return OpenPopup("_Lottery/GameLotteryPopup") != nullptr;
        case PlayCommand::OnlineReward:
            // The same threshold that lights the mark. Before it is reached the player gets a tip
            // instead of the popup, and the two cases are reported under different positions.
            if (static_cast<float>(OnlineTotalTime) >= OnlineRewardLimit) {
                SendPosition("ClickBtn", "OnlineRewardBtn_Success");
                return OpenPopup("GameOnlineRewardPopup") != nullptr;
            }
            SendPosition("ClickBtn", "OnlineRewardBtn_Failed");
            KivFramework::KivTipMessage::Show(GameLocalization::Get("txt_com_reward_soon"), "", 300.f);
            return false;
        case PlayCommand::Size:
            return ChangeRow(pArg);
        case PlayCommand::Bigger:
            // At the largest size the first test fails and ChangeRow is never called; Smaller does
            // the same at minRow.
            return curRow < maxRow && ChangeRow(curRow + 1);
        case PlayCommand::Smaller:
            return curRow > minRow && ChangeRow(curRow - 1);
        case PlayCommand::StrangeNow:
            // Testers may look at it straight away.
            if (!KivFramework::settings::DebugMode() || !canRotateCubes()) return false;
            ApplyStrangeCube();
            return true;
    }
    return false;
}

bool GameManager::ConfirmRow(int pRow) {
    // Choosing the present size keeps the puzzle in progress. The strange cube is the exception:
    // it also sets curRow to 3, so choosing 3 from there must still rebuild the ordinary cube.
    if (pRow == curRow && !isStrangeCube()) return false;
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance)
        am->SendEventByDic("SelectRowBtn", {{"Position", std::to_string(pRow)}});
    curRow = pRow;
    InitCubes(false);
    return true;
}

void GameManager::OnPopupClosedEvent(const std::string& pPopupKey) {
    // The due time may have moved while the popup was open, so the flag and the mark are worked
    // out again at once.
    if (pPopupKey == "GameDailyReWardPopup") InitDailyReward();
}

bool GameManager::ProcessBackKeyEvent() {
    world().system().Quit();
    return true;
}

void GameManager::ApplyStrangeCube() {
    // InitCubes ends a running turn on its final angle and retires the scramble routine before any
    // cubie goes, so the new cube never meets a layer in mid-turn.
    curRow = 3;
    InitCubes(true);
}

// ---------------------------------------------------------------------------------------------------
// Pause, resume, developer screenshot

void GameManager::OnApplicationPause(bool paused) {
    // Both directions pass through here: pausing saves the puzzle and notes two times, resuming
    // uses them. The absence is measured with the device clock, the online countdown with the game
    // clock.
    if (Instance != this) return;
    const double clock = world().time().time;
    if (paused) {
        SavePuzzle();
        LeaveTime = ComDateTime::LocalNow();
        // What is left of the current second, never below zero. If the next count is due at 10.7
        // and the pause comes at 10.4, 0.3 is kept; a resume at 50.0 sets the next count to 50.3.
        m_OnlineLeftAtPause = std::max(OnlineTimer - clock, 0.0);
        return;
    }
    OnlineTimer = clock + m_OnlineLeftAtPause;  // the second in progress goes on where it stopped
    // The countdown is put right before this test, because it also runs during the opening popups;
    // the ad has to wait until they are done.
    if (!Inited) return;
    const auto now = ComDateTime::LocalNow();
    if (!KivAds::KivAdsManager::AwayLongEnough(LeaveTime.epochSeconds, now.epochSeconds)) return;
    if (auto* ads = KivAds::KivAdsManager::Instance) ads->TryShowSplashAd("BackApp");
}

// Returns the path of the written file, or an empty string on failure.
std::string GameManager::SaveDeveloperScreenshot() {
    namespace fs = std::filesystem;
    auto& sys = world().system();
    // The folder lies beside the storage root, not inside it, with one subfolder for each screen
    // size.
    const fs::path folder = world().storage().root() / ".." / "_Export" / "_ScreenShot" /
                            fmt::format("{}x{}", sys.screenWidth, sys.screenHeight);
    std::error_code ec;
    // With the error code passed in, a failure does not throw. It is tested further down, before
    // the capture, so no capture is tried without a folder.
    fs::create_directories(folder, ec);
    const auto t = ComDateTime::LocalNow();
    const std::string stamp =
        fmt::format("{:02}{:02}{:02}_{:02}_{:02}_{:03}", t.year, t.month, t.day, t.hour, t.minute, t.second);
    std::string file =
        (folder / fmt::format("{}_{}.PNG", GameLanguageName(GameLocalization::gameLanguage), stamp)).string();
    if (ec || !sys.CaptureScreenshot(file)) {
        eng::log::Warning("GameManager -> SaveDeveloperScreenshot : cannot write {}", file);
        return "";
    }
    KivFramework::KivOnGUIDebug::Log("截图成功 " + file);
    return file;
}

// ---------------------------------------------------------------------------------------------------
// Template fields and dump members

void GameManager::RegisterPlayScreenDump() {
    using eng::Json;
    // Keeps each id so that DestroyPlayScreen can take the writers out again. A writer registered
    // without going through this helper would be left behind.
    auto add = [this](const char* name, eng::DumpRegistry::Writer w) {
        m_PlayDumpIds.push_back(eng::DumpRegistry::Add(name, std::move(w)));
    };
    // Without a label in the scene the timer's own text is given, so the entry has a value in a
    // bare scene too.
    add("timeText", [this](Json& j) { j = timeText ? timeText->text : solveTimer.Text(); });
    add("Inited", [this](Json& j) { j = Inited; });
    add("curTime", [this](Json& j) { j = curTime(); });
    add("strange", [this](Json& j) { j = isStrangeCube(); });
    add("menuBtnsShowed", [this](Json& j) { j = menuBtnsShowed; });
    add("onlineTotalTime", [this](Json& j) { j = OnlineTotalTime; });
    add("onlineText", [this](Json& j) { j = OnlineTimeText ? OnlineTimeText->text : ""; });
    add("redPoints", [this](Json& j) {
        // A missing mark is reported as off, the same as a hidden one.
        auto on = [](Node* n) { return n && n->activeSelf(); };
        j = {{"skin", on(RedPoint_Skin)},
             {"daily", on(RedPoint_DailyReward)},
             {"online", on(RedPoint_Online)}};
    });
    add("rotateByCamera", [this](Json& j) { j = rotateByCamera(); });
    add("newRotateTip", [this](Json& j) { j = world().prefs().GetInt(kNewRotateTipKey, 0); });
    add("turnCount", [this](Json& j) { j = m_Turns.turnCount; });
    add("turning", [this](Json& j) { j = isTurning(); });
    add("scrambling", [this](Json& j) { j = isScrambling(); });
}
