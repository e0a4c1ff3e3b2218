/*
 * Finds turn sequences that solve the cube and uses them for the hint arrow, the automatic solve
 * and the dumps. The buttons only leave a request in m_Pending; Update builds the solver's tables
 * a part a frame, waits for the cube to stand still and then has UpdatePlan fill m_Plan, which the
 * hint and the solve share. m_PlanState and m_PlanSize say which cube the plan belongs to, so it
 * must be refreshed before its first turn is shown or played. GameSolverSettings edits the
 * scramble and speed preferences through the same component.
 */
#include "cube/GameSolverAssist.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "cube/GameManager.h"
#include "cube/solver/Solver.h"
#include "data/GameLocalization.h"
#include "framework/ComFlyIconTool.h"
#include "framework/KivTipMessage.h"
#include "platform/system/Dump.h"
#include "services/KivEvents.h"

using eng::Vec3;

namespace {

// No turn, scramble, celebration or queued sequence: the cube waits for the player.
bool CubeIdle(const GameManager& gm) {
    return gm.canRotateCubes() && !gm.isTurning() && !gm.isScrambling() && !gm.hasQueuedMoves() &&
           !gm.celebrating();
}

void SetText(eng::Text* t, const std::string& s) {
    if (t && t->text != s) t->text = s;
}

}  // namespace

int GameSolverAssist::speedIndex() const {
    // The stored number is clamped because it is used as an index into kSpeeds; with nothing
    // stored the index is 1.
    return std::clamp(world().prefs().GetInt(kSpeedKey, 1), 0, 3);
}
void GameSolverAssist::SetSpeedIndex(int i) {
    world().prefs().SetInt(kSpeedKey, std::clamp(i, 0, 3));
}
bool GameSolverAssist::competitionScramble() const {
    return world().prefs().GetInt(kCompetitionKey, 0) == 1;
}
void GameSolverAssist::SetCompetitionScramble(bool on) {
    world().prefs().SetInt(kCompetitionKey, on ? 1 : 0);
}

void GameSolverAssist::Awake() {
    ClaimInstance();
}

void GameSolverAssist::Start() {
    KivFramework::KivEvents::uiButtonClickEvent.Add(this, &GameSolverAssist::OnButtonClicked);
    m_Subscribed = true;
    // The moves left, in notation ("" when solved; null when no turns can solve the cube).
    m_DumpId = eng::DumpRegistry::Add("solution", [this](eng::Json& j) {
        std::string text;
        if (SolutionText(text))
            j = text;
        else
            j = nullptr;
    });
    m_HintDumpId = eng::DumpRegistry::Add("hint", [this](eng::Json& j) {
        j = eng::Json::object();
        j["shown"] = m_HintOn;
        j["solving"] = m_Solving;
        GameManager* gm = GameManager::Instance;
        j["next"] = m_HintOn && gm && !m_Plan.empty() ? solver::ToNotation(m_Plan.front(), gm->curRow) : "";
        j["left"] = static_cast<int>(m_Plan.size());
        j["assisted"] = gm && gm->solveAssisted;
        j["arrowShown"] = hintArrow && hintArrow->activeSelf();
        j["solveMs"] = m_SolveMs;
        j["tablesMs"] = m_TablesMs;
        j["longestTablePartMs"] = m_LongestTablePartMs;
    });
    if (hintArrow) hintArrow->SetActive(false);
    if (solveProgress) solveProgress->SetActive(false);
}

void GameSolverAssist::OnDestroy() {
    eng::DumpRegistry::Release(m_DumpId);
    eng::DumpRegistry::Release(m_HintDumpId);
    if (m_Subscribed)
        KivFramework::KivEvents::uiButtonClickEvent.Remove(this, &GameSolverAssist::OnButtonClicked);
    ReleaseInstance();
}

void GameSolverAssist::OnButtonClicked(const std::string& name) {
    std::string why;
    bool ok = true;
    if (name == "HintBtn") {
        ok = ToggleHint(&why);
    } else if (name == "SolveCubeBtn") {
        ok = StartSolve(&why);
        if (ok && GameManager::Instance && GameManager::Instance->menuBtnsShowed) {
            GameManager::Instance->menuBtnsShowed = false;
            GameManager::Instance->ShowOrHideMenuBtns(false, 0.2f);
        }
    }
    if (!ok && !why.empty()) KivFramework::KivTipMessage::Show(GameLocalization::Get(why), "", 300.f);
}

// Only asks whether there is a cube at all. A moving cube isn't busy here: a hint waits for it in
// Update, and StartSolve checks CubeIdle itself.
bool GameSolverAssist::Busy(std::string* why) const {
    GameManager* gm = GameManager::Instance;
    if (!gm || gm->allCubes.empty()) {
        if (why) *why = "txt_hint_busy";
        return true;
    }
    return false;
}

bool GameSolverAssist::ToggleHint(std::string* why) {
    // A request still waiting for its tables counts as on, so a second tap cancels it.
    if (m_HintOn || m_Pending == Pending::Hint) {
        m_HintOn = false;
        m_Pending = Pending::None;
        ShowHint();
        return true;
    }
    if (Busy(why)) return false;
    StopSolve();
    m_Pending = Pending::Hint;
    // Marked at the request, before an arrow is seen; a solve is marked only once it has turns to
    // make.
    MarkAssisted();
    return true;
}

bool GameSolverAssist::StartSolve(std::string* why) {
    if (Busy(why)) return false;
    GameManager* gm = GameManager::Instance;
    if (!CubeIdle(*gm)) {
        if (why) *why = "txt_hint_busy";
        return false;
    }
    if (gm->IsSolved()) {
        if (why) *why = "txt_hint_solved";
        return false;
    }
    m_Pending = Pending::Solve;
    return true;
}

void GameSolverAssist::StopSolve() {
    if (m_Pending == Pending::Solve) m_Pending = Pending::None;
    m_Solving = false;
    m_TurnStarted = -1;
    if (solveProgress) solveProgress->SetActive(false);
}

void GameSolverAssist::MarkAssisted() {
    if (GameManager* gm = GameManager::Instance) gm->solveAssisted = true;
}

// Makes m_Plan fit the cube as it stands, by the cheapest way that works: keep it, drop its first
// turn, or solve anew. An empty plan with m_PlanSize above 0 means the cube is solved; m_PlanSize
// 0 means there is no plan.
bool GameSolverAssist::UpdatePlan(std::string* why) {
    GameManager* gm = GameManager::Instance;
    // Mid-turn nothing is worked out again; the answer only says whether a plan is held.
    if (!gm || gm->allCubes.empty() || gm->isTurning()) return !m_Plan.empty() || m_PlanSize > 0;
    const int n = gm->curRow;
    const std::string now = gm->FaceletText();
    if (m_PlanSize == n && now == m_PlanState) return true;
    if (m_PlanSize == n && !m_Plan.empty()) {
        // The player (or the solve) made the plan's next turn: the rest still solves it.
        std::string next = m_PlanState;
        // Tried on a copy. With a plan of R U F, a cube that equals the old state after R keeps U
        // F without another search; a different turn goes on to the solver.
        solver::FaceletGeometry::Of(n).apply(next, m_Plan.front());
        if (next == now) {
            m_Plan.erase(m_Plan.begin());
            m_PlanState = now;
            return true;
        }
    }
    const auto t0 = std::chrono::steady_clock::now();
    const solver::Solution s = solver::Solve(now, n, gm->isStrangeCube());
    m_SolveMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!s.ok()) {
        m_Plan.clear();
        m_PlanSize = 0;
        m_PlanState.clear();
        if (why) *why = "txt_hint_unsolvable";
        return false;
    }
    m_Plan = s.turns;
    m_PlanSize = n;
    m_PlanState = now;
    return true;
}

bool GameSolverAssist::SolutionText(std::string& out, std::string* why) {
    GameManager* gm = GameManager::Instance;
    out.clear();
    if (!gm || gm->allCubes.empty()) return false;
    while (!solver::TablesReady(gm->curRow)) BuildTablesPart(gm->curRow);
    // A running turn is ended first, because UpdatePlan would otherwise leave the plan from before
    // it in place.
    if (gm->isTurning()) gm->FinishRunningTurn();
    if (!UpdatePlan(why)) return false;
    out = solver::ToNotation(m_Plan, gm->curRow);
    return true;
}

float GameSolverAssist::BuildTablesPart(int n) {
    const auto t0 = std::chrono::steady_clock::now();
    const float share = solver::BuildTablesStep(n);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    m_TablesMs += ms;
    m_LongestTablePartMs = std::max(m_LongestTablePartMs, ms);
    return share;
}

void GameSolverAssist::Update() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    if (m_Pending != Pending::None) {
        const int n = gm->curRow;
        if (!solver::TablesReady(n)) {
            const float share = BuildTablesPart(n);
            SetText(hintLabel, GameLocalization::GetFormat(
                                   "txt_hint_preparing",
                                   {std::to_string(static_cast<int>(std::lround(share * 100.f)))}));
            world().KeepAwake();
            return;
        }
        // The answer is for the cube as it stands still.
        if (gm->isTurning() || gm->isScrambling() || gm->allCubes.empty()) return;
        // Taken off before the plan is made, so a cube that can't be solved is reported once and
        // not again on the next frame.
        const Pending p = m_Pending;
        m_Pending = Pending::None;
        std::string why;
        if (!UpdatePlan(&why)) {
            KivFramework::KivTipMessage::Show(GameLocalization::Get(why), "", 300.f);
            m_HintOn = false;
            ShowHint();
            return;
        }
        if (p == Pending::Hint) m_HintOn = true;
        // An already solved cube gives an empty plan; then no solve starts and the attempt isn't
        // marked as assisted.
        if (p == Pending::Solve && !m_Plan.empty()) {
            MarkAssisted();
            m_Solving = true;
            m_SolveDone = 0;
            m_SolveTotal = static_cast<int>(m_Plan.size());
            // Due at once, so UpdateSolve below can play the first turn in this same frame.
            m_NextTurnAt = world().time().time;
            m_TurnStarted = -1;
            m_SolveStartFrame = world().time().frameCount;
        }
    }
    // A hint on the screen helps every attempt made while it shows.
    if (m_HintOn && gm->solveArmed && !gm->solveAssisted) MarkAssisted();
    if (m_Solving) UpdateSolve();
    // A new size shown with the hint on: its tables are built a part a frame first.
    if (m_HintOn && !solver::TablesReady(gm->curRow)) m_Pending = Pending::Hint;
    if (m_HintOn && m_Pending == Pending::None && !gm->isTurning() && !gm->isScrambling())
        UpdatePlan(nullptr);
    ShowHint();
}

void GameSolverAssist::UpdateSolve() {
    GameManager* gm = GameManager::Instance;
    // Any touch stops the solve (not the tap that started it).
    if (world().time().frameCount > m_SolveStartFrame)
        for (const auto& e : world().input().pointerEvents())
            if (e.type == eng::RawPointerEvent::Type::Down) {
                StopSolve();
                return;
            }
    const double now = world().time().time;
    // At a speed of 4 a turn gets 0.25 s. An animation still running by then is ended early; after
    // a shorter one the next turn waits for m_NextTurnAt.
    const float perTurn = 1.f / kSpeeds[speedIndex()];
    world().KeepAwake();
    if (gm->isTurning()) {
        // Faster than the turn's own animation: each turn ends early, on its final angle.
        if (m_TurnStarted >= 0 && now - m_TurnStarted >= perTurn) gm->FinishRunningTurn();
        return;
    }
    // -1 says that no turn of this solve is running, so a turn begun elsewhere isn't cut short.
    m_TurnStarted = -1;
    if (!CubeIdle(*gm)) {
        // Only the celebration ends the solve here; for the other reasons it waits and looks again
        // on the next frame.
        if (gm->celebrating()) StopSolve();
        return;
    }
    // This is where the finished turn leaves the plan; without it the same turn would be played
    // again. An empty plan is the solve's normal end.
    if (!UpdatePlan(nullptr) || m_Plan.empty()) {
        StopSolve();
        return;
    }
    if (now < m_NextTurnAt) return;
    if (!gm->PlayNotation(solver::ToNotation(m_Plan.front(), gm->curRow))) {
        StopSolve();
        return;
    }
    // Counted when a turn starts, not when it ends, so the progress already says 1 during the
    // first turn.
    ++m_SolveDone;
    m_TurnStarted = now;
    m_NextTurnAt = now + perTurn;
    if (solveProgress) solveProgress->SetActive(true);
    SetText(solveProgressText,
            GameLocalization::GetFormat("txt_solve_progress",
                                        {std::to_string(m_SolveDone), std::to_string(m_SolveTotal)}));
}

void GameSolverAssist::ShowHint() {
    GameManager* gm = GameManager::Instance;
    // The arrow needs a plan made for exactly this size and state. One that has gone out of date
    // hides it until UpdatePlan catches up.
    const bool show = m_HintOn && gm && !m_Plan.empty() && !gm->isTurning() && !gm->isScrambling() &&
                      m_PlanSize == gm->curRow && m_PlanState == gm->FaceletText();
    // While a request is pending, the label is left to the table progress. In a 20-turn solve,
    // m_Plan still has 16 entries while the fifth turn runs, but 20 - 5 gives the 15 left to show.
    if (hintLabel && m_Pending == Pending::None) {
        // While a solve's turn runs, the plan still holds it.
        const size_t left =
            m_Solving ? static_cast<size_t>(std::max(0, m_SolveTotal - m_SolveDone)) : m_Plan.size();
        if (m_HintOn && gm && gm->curRow <= 3 && m_PlanSize == gm->curRow)
            SetText(hintLabel, GameLocalization::GetFormat("txt_hint_left", {std::to_string(left)}));
        else
            SetText(hintLabel, GameLocalization::Get("txt_hint"));
    }
    if (!hintArrow) return;
    if (hintArrow->activeSelf() != show) hintArrow->SetActive(show);
    if (show) PlaceArrow();
}

// Lays the arrow along the strip of stickers that the plan's first turn moves. It needs a
// GameManager and a non-empty m_Plan, both of which ShowHint has checked.
void GameSolverAssist::PlaceArrow() {
    GameManager* gm = GameManager::Instance;
    const eng::Camera* cam = gm->mainCam ? gm->mainCam : eng::Camera::main();
    if (!cam || !gm->cubesParent) return;
    const solver::Turn& t = m_Plan.front();
    const int n = gm->curRow;
    Vec3 axis(0.f);
    axis[t.axis] = 1.f;
    // Layer numbers start at 0 while the cube is centred on 0: for n = 3 the layers lie at -1, 0
    // and 1, and for n = 4 they begin at -1.5.
    const float c = static_cast<float>(t.layer) - static_cast<float>(n - 1) * 0.5f;
    // The face the layer crosses that looks most towards the viewer.
    const Vec3 toViewer = glm::normalize(gm->cubesParent->InverseTransformPoint(cam->node()->position()));
    Vec3 normal(0.f);
    // The dot product of two unit vectors is at least -1, so the first face tried replaces this
    // start value.
    float best = -2.f;
    for (int a = 0; a < 3; ++a) {
        // On the two faces across the turn's axis the stickers circle in place, so a straight
        // arrow has no direction to show there.
        if (a == t.axis) continue;
        for (float s : {1.f, -1.f}) {
            Vec3 d(0.f);
            d[a] = s;
            if (glm::dot(d, toViewer) > best) best = glm::dot(d, toViewer), normal = d;
        }
    }
    // Where that face's stickers go: +90 degrees about the axis moves them along axis x normal.
    Vec3 dir = glm::cross(axis, normal);
    // Three quarters forward end where one quarter back does, so the arrow points the short way.
    if (t.quarters == 3) dir = -dir;
    const float half = static_cast<float>(n) * 0.5f;
    // The path is centred on the layer's strip of the chosen face. For n = 3 half is 1.5 and reach
    // 1.05, so both ends stay inside the face's edges.
    const Vec3 mid = normal * half + axis * c;
    const float reach = half * 0.7f;
    auto screen = [&](const Vec3& local) {
        const Vec3 s = cam->WorldToScreenPoint(gm->cubesParent->TransformPoint(local));
        return eng::Vec2(s.x, s.y);
    };
    const eng::Vec2 a = screen(mid - dir * reach), b = screen(mid + dir * reach);
    const eng::Vec2 along = b - a;
    const float length = glm::length(along);
    // A path this short on the screen gives no usable angle, so the arrow keeps its last place.
    if (length < 1.f) return;
    // The arrow slides along its way, over and over.
    const float phase = static_cast<float>(std::fmod(world().time().time, 1.2) / 1.2);
    // Carries the arrow's centre from 35% to 65% of the path in 1.2 s, then starts over.
    const eng::Vec2 at = a + along * (0.35f + 0.3f * phase);
    KivFramework::SetUiWorldPosition(hintArrow, Vec3(at, 0.f));
    hintArrow->SetLocalEulerAngles(Vec3(0.f, 0.f, glm::degrees(std::atan2(along.y, along.x))));
    // Its size: a third of the way long, in the canvas's units.
    const eng::Node* parent = hintArrow->parent();
    // The length of the matrix's first column is the parent's scale on the screen. With a path of
    // 400 and a scale of 2 the arrow gets 170 wide and 85 high.
    const float unit = parent ? glm::length(glm::vec2(eng::UiLocalToScreen(parent)[0])) : 1.f;
    if (auto* rt = hintArrow->GetComponent<eng::RectTransform>()) {
        const float w = std::max(length * 0.85f / std::max(unit, 1e-3f), 60.f);
        rt->SetSize({w, std::clamp(w * 0.5f, 50.f, 110.f)});
    }
    world().KeepAwake();
}

void GameSolverSettings::Start() {
    KivFramework::KivEvents::uiButtonClickEvent.Add(this, &GameSolverSettings::OnButtonClicked);
    m_Subscribed = true;
    Show();
}

void GameSolverSettings::OnDestroy() {
    if (m_Subscribed)
        KivFramework::KivEvents::uiButtonClickEvent.Remove(this, &GameSolverSettings::OnButtonClicked);
}

void GameSolverSettings::OnButtonClicked(const std::string& name) {
    GameSolverAssist* a = GameSolverAssist::Instance;
    if (!a) return;
    // A button whose display isn't set is ignored, so no setting changes unseen. The speed steps
    // through 0, 1, 2 and 3 and then back to 0.
    if (name == "CompetitionToggleBtn" && (competitionOn || competitionOff))
        a->SetCompetitionScramble(!a->competitionScramble());
    else if (name == "SolveSpeedBtn" && speedText)
        a->SetSpeedIndex((a->speedIndex() + 1) % 4);
    else
        return;
    Show();
}

// Reads the stored settings back instead of trusting the tap, so the display shows what was kept.
// Without a GameSolverAssist the competition setting shows as off and the speed text is left as it
// is.
void GameSolverSettings::Show() {
    const GameSolverAssist* a = GameSolverAssist::Instance;
    const bool on = a && a->competitionScramble();
    if (competitionOn) competitionOn->SetActive(on);
    if (competitionOff) competitionOff->SetActive(!on);
    if (speedText && a) {
        const float v = GameSolverAssist::kSpeeds[a->speedIndex()];
        SetText(speedText, GameLocalization::GetFormat("txt_setting_speed_value",
                                                       {std::to_string(static_cast<int>(v))}));
    }
}
