// The solves half of GameManager: what the cube shows (facelets, solved), sequences in notation,
// the moment of a solve (timer, records, celebration, the "Solved!" popup), and the questions
// before a scramble or reset throws progress away.
#include <algorithm>

#include "cube/CubeGeometry.h"
#include "cube/GameCubeHandler.h"
#include "cube/GameManager.h"
#include "data/GameLocalization.h"
#include "data/GameUILocalizeView.h"
#include "framework/ComFlyIconTool.h"
#include "framework/KivConfirmPopup.h"
#include "framework/KivDialogManager.h"
#include "framework/KivSoundManager.h"
#include "services/analytics/KivAnalysisManager.h"

using eng::Node;
using eng::Vec3;

std::vector<cubegeo::CubiePose> GameManager::CubiePoses() const {
    std::vector<cubegeo::CubiePose> poses;
    poses.reserve(allCubes.size());
    for (size_t i = 0; i < allCubes.size(); ++i) {
        const GameCubeHandler* h = i < CubeHandlerList.size() ? CubeHandlerList[i] : nullptr;
        poses.push_back({CubeLocalPosition(allCubes[i]), CubeLocalRotation(allCubes[i]), h ? h->Z : 1});
    }
    return poses;
}

bool GameManager::IsSolved() const {
    if (allCubes.empty() || isTurning()) return false;
    const cubegeo::CubeState& s = m_Turns.state();
    if (!s.ShapeWhole()) return false;
    // One texture on every face: only the shape can be out of place.
    return (m_Strange && m_OneTexture) || s.ColoursSolved();
}

std::string GameManager::FaceletText() const {
    return m_Turns.state().Facelets();
}

namespace {
// Faces whose nearness to the viewer differs by less than this (about 2 degrees) count as equal.
constexpr float kViewTie = 0.03f;
}  // namespace

cubegeo::NotationFrame GameManager::ViewFrame() const {
    cubegeo::NotationFrame f;
    const eng::Camera* cam = mainCam ? mainCam : eng::Camera::main();
    if (!cam || !cubesParent) return f;
    const Node* cn = cam->node();
    // Directions in the cube parent's axes: towards the viewer, and the camera's up.
    const Vec3 toViewer = cubesParent->InverseTransformDirection(-(cn->rotation() * Vec3(0, 0, 1)));
    const Vec3 camUp = cubesParent->InverseTransformDirection(cn->rotation() * Vec3(0, 1, 0));
    const Vec3 camRight = cubesParent->InverseTransformDirection(cn->rotation() * Vec3(1, 0, 0));
    // Front: the face nearest the viewer. Seen corner-on (the start view) two faces are about as
    // near; the one on the left is the front then, as a cube held with a corner towards you is read.
    float nearest = -2.f;
    for (const Vec3& d : cubegeo::kDirections) {
        const float s = glm::dot(d, toViewer);
        const bool tie = std::fabs(s - nearest) < kViewTie;
        if ((!tie && s > nearest) || (tie && glm::dot(d, camRight) < glm::dot(f.front, camRight))) {
            if (!tie) nearest = s;
            f.front = d;
        }
    }
    // Up: the best match among the directions square to the front.
    float best = -2.f;
    for (const Vec3& d : cubegeo::kDirections) {
        if (std::abs(glm::dot(d, f.front)) > 0.5f) continue;
        const float s = glm::dot(d, glm::normalize(camUp));
        if (s > best) {
            best = s;
            f.up = d;
        }
    }
    f.right = glm::cross(f.front, f.up);
    return f;
}

bool GameManager::PlayNotation(const std::string& pText, std::string* pError,
                               const cubegeo::NotationFrame& pFrame) {
    auto fail = [&](const std::string& why) {
        if (pError) *pError = why;
        return false;
    };
    const auto parsed = cubegeo::ParseNotation(pText, curRow);
    if (!parsed.ok()) return fail(parsed.error);
    if (allCubes.empty()) return fail("there is no cube");
    if (isScrambling()) return fail("a scramble is running");
    if (celebrating()) return fail("the cube was just solved");
    if (!canOperate()) return fail("a popup is open");
    m_Turns.Queue(cubegeo::ToLayerTurns(parsed.moves, curRow, pFrame));
    return true;
}

void GameManager::ArmSolve(bool pArmed) {
    solveArmed = pArmed;
    solveAssisted = false;
    solveMoves = 0;
    m_Turns.ClearQueue();
    if (pArmed) {
        solveTimer.Arm(world().time().time);  // the speed timer waits for the first turn
        SetRecordTimeStatus(solveTimer.running());
        SavePuzzle();
    }
}

void GameManager::OnPlayerTurnDone() {
    ++solveMoves;
    // A sequence is looked at when its last turn is done: a cube solved part-way through a line
    // of moves and turned on is no solve, and the rest of the line is played.
    if (solveArmed && !hasQueuedMoves() && IsSolved()) {
        OnCubeSolved();
    } else if (!hasQueuedMoves()) {
        SavePuzzle();  // a sequence is kept when its last turn is done
    }
    // The next queued move starts on the next frame (PlayQueued from Update), never from inside a
    // turn that is being finished early.
}

void GameManager::OnCubeSolved() {
    solveArmed = false;
    SolveResult r;
    r.sizeKey = GameSolveRecords::SizeKey(curRow, m_Strange);
    // The timer stops on the solve; its display keeps the time.
    r.centiseconds = solveTimer.Stop(world().time().time).centiseconds;
    SetRecordTimeStatus(false);
    r.moves = solveMoves;
    r.assisted = solveAssisted;
    r.scramble = lastScramble;
    r.record = GameSolveRecords::Load(r.sizeKey);
    r.newBest = r.record.Add(r.centiseconds, r.moves, r.assisted);
    GameSolveRecords::Store(r.sizeKey, r.record);
    lastSolve = r;
    RecordSolveHistory(r);
    ClearSavedPuzzle();  // nothing left to go on with

    if (auto* am = KivAnalysis::KivAnalysisManager::Instance)
        am->SendEventByDic("CubeSolved",
                           {{"Size", r.sizeKey},
                            {"Seconds", r.centiseconds >= 0 ? std::to_string(r.centiseconds / 100) : ""},
                            {"Moves", std::to_string(r.moves)}});

    // The celebration: turns refused, a chime, a burst of stars and the cube spinning once.
    m_Turns.BeginCelebration();
    if (auto* sound = KivFramework::KivSoundManager::Instance)
        sound->PlaySound("Sounds/solved", KivFramework::SoundLayer::Main, false, nullptr, 1.f, 0.f);
    BurstStars();
    if (scaleParent) {
        world().tweens().Kill(scaleParent);
        Node* spin = scaleParent;
        world()
            .tweens()
            .LocalRotateAxis(spin, Vec3(0, 1, 0), 360.f, 1.f)
            .SetEase(eng::Ease::OutCubic)
            .OnComplete([spin] { spin->localRotation = eng::Quat(1.f, 0.f, 0.f, 0.f); });
    }
    const int generation = m_CubeGeneration;
    world().tweens().DelayedCall(
        kCelebrationSeconds,
        [this, generation] {
            if (!celebrating() || generation != m_CubeGeneration) return;
            m_Turns.EndCelebration();
            if (auto* dm = KivFramework::KivDialogManager::Instance) dm->CreateNewDialog("GameSolvedPopup");
        },
        node());
}

void GameManager::BurstStars() {
    auto* dm = KivFramework::KivDialogManager::Instance;
    if (!dm || !dm->uiParent || !timeText) return;
    // From the middle of the screen (where the cube is) outwards; the timer's distance sets the reach.
    // UI world positions are screen pixels from the bottom left.
    auto& rnd = world().system();
    const Vec3 centre(static_cast<float>(rnd.screenWidth) * 0.5f, static_cast<float>(rnd.screenHeight) * 0.5f,
                      0.f);
    const float reach = 0.8f * glm::length(Vec3(eng::ScreenCenter(timeText->node()), 0.f) - centre);
    constexpr int kStars = 14;
    for (int i = 0; i < kStars; ++i) {
        auto* star = KivFramework::ComFlyIconTool::Create("Star", dm->uiParent);
        if (!star) return;
        const float angle = 6.2831853f * (static_cast<float>(i) + rnd.RandomRange(0.f, 0.6f)) / kStars;
        const float r = reach * rnd.RandomRange(0.6f, 1.f);
        star->AppearDelayTime = 0.02f * static_cast<float>(i);
        star->FlyFromTo(centre, centre + Vec3(std::cos(angle) * r, std::sin(angle) * r, 0.f));
    }
}

void GameManager::EndCelebration() {
    if (!celebrating()) return;
    m_Turns.EndCelebration();
    if (scaleParent) {
        world().tweens().Kill(scaleParent);
        scaleParent->localRotation = eng::Quat(1.f, 0.f, 0.f, 0.f);
    }
}

namespace {

// The yes/no popup with a question of our own; false when none could be made.
bool Ask(const std::string& pKey, std::function<void()> pOnYes) {
    if (!KivFramework::KivDialogManager::Instance) return false;
    auto* pop = KivFramework::KivConfirmPopup::ShowPop();
    if (!pop) return false;
    if (pop->TipsTxt) {
        pop->TipsTxt->text = GameLocalization::Get(pKey);
        if (auto* view = pop->TipsTxt->GetComponent<GameUILocalizeView>()) view->key = pKey;
    }
    pop->resAc.Add(pop, [onYes = std::move(pOnYes)](bool yes) {
        if (yes) onYes();
    });
    return true;
}

void SendClick(const std::string& position) {
    if (auto* am = KivAnalysis::KivAnalysisManager::Instance)
        am->SendEventByDic("ClickBtn", {{"Position", position}});
}

}  // namespace

void GameManager::AskThenScramble() {
    if (!canRotateCubes()) return;
    SendClick("RandomCubesBtn");
    auto scramble = [this] {
        if (Instance == this) TryStartRandomCubes();
    };
    if (!hasProgress() || !Ask("txt_confirm_scramble", scramble)) scramble();
}

void GameManager::AskThenReset() {
    if (!canRotateCubes()) return;
    auto reset = [this] {
        if (Instance != this || !canRotateCubes()) return;
        ResetCubes();
        SendClick("ResetCubesBtn");
    };
    if (!hasProgress() || !Ask("txt_confirm_reset", reset)) reset();
}

void GameManager::RegisterSolveDump() {
    using eng::Json;
    auto add = [this](const char* name, eng::DumpRegistry::Writer w) {
        m_DumpIds.push_back(eng::DumpRegistry::Add(name, std::move(w)));
    };
    add("facelets", [this](Json& j) { j = FaceletText(); });
    add("lastScramble", [this](Json& j) { j = lastScramble; });
    add("solved", [this](Json& j) { j = IsSolved(); });
    add("solveMoves", [this](Json& j) { j = solveMoves; });
    add("celebrating", [this](Json& j) { j = celebrating(); });
    add("records", [](Json& j) {
        j = Json::object();
        for (int r = minRow; r <= maxRow; ++r) {
            const std::string key = GameSolveRecords::SizeKey(r, false);
            const GameSolveRecord rec = GameSolveRecords::Load(key);
            if (rec.count > 0) j[key] = Json::parse(rec.ToJson());
        }
        const GameSolveRecord strange = GameSolveRecords::Load("strange");
        if (strange.count > 0) j["strange"] = Json::parse(strange.ToJson());
    });
}
