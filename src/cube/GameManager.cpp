#include "cube/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cube/CubeGeometry.h"
#include "cube/GameCubeHandler.h"
#include "cube/GameOperationControl.h"
#include "cube/PitchYawOrbit.h"
#include "framework/GamePolicyPopup.h"
#include "framework/KivDialogManager.h"
#include "framework/KivSoundManager.h"

using eng::Node;
using eng::Quat;
using eng::Vec2;
using eng::Vec3;

namespace {

// A sticker that faces into the cube is never seen: turns keep every sticker facing the way it faced
// relative to the shell, and a turning layer shows the dark bodies at its cut. Its renderer is turned
// off so it is neither drawn nor shaded. `lattice` is the cubie's place in cube units, `half` the
// centre of the outer layer (|lattice| of a face cubie on that axis).
void HideInwardStickers(Node* cube, Vec3 lattice, float half) {
    for (int k = 0; k < cube->childCount(); ++k) {
        Node* face = cube->GetChild(k);
        auto* r = face->GetComponent<eng::MeshRenderer>();
        if (!r) continue;
        const Vec3 p = face->localPosition;
        int axis = 0;
        for (int c = 1; c < 3; ++c)
            if (std::fabs(p[c]) > std::fabs(p[axis])) axis = c;
        const float side = p[axis] >= 0 ? 1.f : -1.f;
        if (std::fabs(lattice[axis] * side - half) > 0.01f) r->SetEnabled(false);
    }
}

}  // namespace

const std::array<Vec3, 6> GameManager::wordAxis = cubegeo::kDirections;
#ifdef NDEBUG
bool GameManager::modelCheck = false;
#else
bool GameManager::modelCheck = true;
#endif

namespace {
// The model check is on in debug builds, and wherever TWISTY_MODEL_CHECK is set (the test binaries set it).
bool ModelCheckOn() {
    static const bool env = std::getenv("TWISTY_MODEL_CHECK") != nullptr;
    return GameManager::modelCheck || env;
}
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Lifecycle

void GameManager::Awake() {
    if (!ClaimInstance()) return;
    ConnectTurns();
    RegisterDump();
    AwakePlayScreen();
}

void GameManager::Start() {
    if (Instance != this) return;
    if (!mainCam) mainCam = eng::Camera::main();
    if (!OpeCtrl) OpeCtrl = world().FindFirst<GameOperationControl>();
    if (!PitchYaw) PitchYaw = world().FindFirst<PitchYawOrbit>();
    ConnectInputSurface(OpeCtrl);
    StartPlayScreen();  // ends in the start routine, which builds the cube
}

void GameManager::OnDestroy() {
    if (Instance == this) DestroyPlayScreen();
    m_TurnTween.Kill(false);
    m_Turns.animate = nullptr;
    m_Turns.playerTurnDone = nullptr;
    for (int id : m_DumpIds) eng::DumpRegistry::Remove(id);
    m_DumpIds.clear();
    ReleaseInstance();
}

// ---------------------------------------------------------------------------------------------------
// Cube construction

void GameManager::InitCubes(bool pStrange) {
    if (!cubesParent) {
        eng::log::Error("GameManager -> InitCubes : no cubesParent");
        return;
    }
    // Rebuilds can come from paths that do not look at canRotateCubes: end a running turn and
    // scramble first, so no old routine turns the new cube. A rebuild ends the attempt: the turn
    // ended here is no solve.
    ArmSolve(false);
    EndCelebration();
    FinishRunningTurn();
    ArmSolve(false);
    lastScramble.clear();
    ++m_CubeGeneration;
    isOperateCubes = false;
    startDragCube = nullptr;

    curRow = std::clamp(curRow, minRow, maxRow);
    m_Strange = pStrange;
    const int n = curRow;
    const float a = -static_cast<float>(n) * 0.5f + 0.5f;
    const float b = std::fabs(a);

    CubeHandlerList.clear();
    ResumeCameraCubeRotation();

    std::vector<Node*> old;
    for (auto& child : cubesParent->children())
        if (child.get() != groupParent && !child->IsDestroying()) old.push_back(child.get());
    for (Node* c : old) {
        c->SetActive(false);  // out of ray casts and drawing until the end-of-frame destruction
        world().Destroy(c);
    }

    allCubes.clear();
    m_Turns.NewCube(cubegeo::CubeState::Solved(n, pStrange));

    const eng::Json* prefab = eng::LoadTemplateJson(world(), kCubePrefab);
    if (!prefab) eng::log::Error("GameManager -> InitCubes : missing template {}", kCubePrefab);

    int count = 0;
    allCubes.reserve(static_cast<size_t>(n) * n * n);
    // On the light rendering profile a big cube's cubies are a few pixels wide: their rounded bodies
    // become plain boxes (12 triangles instead of over a hundred each), which look the same there.
    eng::MeshPtr plainBody = world().system().lowDetail && n >= 5 ? eng::Mesh::Box() : nullptr;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            for (int k = 0; k < n; ++k) {
                const float fi = static_cast<float>(i), fj = static_cast<float>(j),
                            fk = static_cast<float>(k);
                if (b - std::fabs(a + fi) >= 1.f && b - std::fabs(a + fj) >= 1.f &&
                    b - std::fabs(a + fk) >= 1.f)
                    continue;
                Node* cube = prefab ? eng::Instantiate(world(), *prefab, cubesParent, kCubePrefab) : nullptr;
                if (!cube) continue;
                HideInwardStickers(cube, Vec3(a + fk, a + fi, a + fj), b);
                if (plainBody)
                    if (auto* body = cube->GetComponent<eng::MeshRenderer>()) body->mesh = plainBody;
                auto* handler = cube->AddComponent<GameCubeHandler>();
                handler->SetIndex(i, j, k, pStrange);
                CubeHandlerList.push_back(handler);
                cube->name = fmt::format("CubePrefab_{}[{}_{}_{}]", count++, a + fk, a + fi, a + fj);
                cube->SetParent(cubesParent, false);
                cube->localScale = Vec3(1.f);
                cube->SetLocalEulerAngles(Vec3(0.f));
                cube->localPosition = Vec3(a + fk, a + fi, a + fj);
                allCubes.push_back(cube);
            }
        }
    }
    if (allCubes.size() != m_Turns.state().cubies().size()) {
        // Without its template the scene has no cubies: nothing can turn then.
        eng::log::Error("GameManager -> InitCubes : {} cubies made of {}", allCubes.size(),
                        m_Turns.state().cubies().size());
        allCubes.clear();
        CubeHandlerList.clear();
    }
    if (groupParent) groupParent->SetAsLastSibling();

    ChangeSkins();
    if (pStrange)
        for (auto* h : CubeHandlerList) h->SetSkin();
    m_OneTexture = pStrange;

    ClearTimer();
}

int GameManager::curSkinIndex() const {
    return std::clamp(world().prefs().GetInt(curSkinSaveKey, 1), 1, 9999999);
}

void GameManager::SetCurSkinIndex(int value) {
    world().prefs().SetInt(curSkinSaveKey, value);
}

void GameManager::ChangeSkins() {
    auto& res = world().resources();
    eng::MaterialPtr base = res.LoadMaterial(kCubeMaterial);
    std::array<eng::MaterialPtr, 6> mats;
    for (int k = 1; k <= 6; ++k) {
        auto m = base ? base->Clone() : std::make_shared<eng::Material>();
        const std::string tex = fmt::format("skin_{:03}_{:03}", curSkinIndex(), k);
        m->name = tex;
        m->mainTexture = res.LoadTexture("Skins/" + tex);
        mats[k - 1] = std::move(m);
    }
    matGroup = std::move(mats);
    m_OneTexture = false;  // the skin's six textures are back on every face
    for (Node* cube : allCubes) {
        for (int k = 0; k < 6 && k < cube->childCount(); ++k)
            if (auto* r = cube->GetChild(k)->GetComponent<eng::MeshRenderer>())
                r->SetSharedMaterial(matGroup[k]);
    }
}

// ---------------------------------------------------------------------------------------------------
// Turns: the controller decides, the scene shows

void GameManager::ConnectTurns() {
    m_Turns.animate = [this](const cubegeo::LayerTurn& t, float seconds) { AnimateTurn(t, seconds); };
    m_Turns.newTurn = [this] {
        solveTimer.OnPlayerTurn(world().time().time);  // the speed timer starts with the first turn
        PlayRotateSound();
    };
    m_Turns.blocked = [this] { return !canOperate(); };
    m_Turns.playerTurnDone = [this] { OnPlayerTurnDone(); };
}

int GameManager::CubieIndex(const Node* pCube) const {
    const auto it = std::find(allCubes.begin(), allCubes.end(), pCube);
    return it == allCubes.end() ? -1 : static_cast<int>(it - allCubes.begin());
}

std::vector<Node*> GameManager::CollectLayer(const Vec3& pDir, const Node* pCube) const {
    std::vector<Node*> layer;
    const int ref = CubieIndex(pCube);
    const int axis = cubegeo::AxisOf(pDir);
    if (ref < 0 || axis < 0) return layer;
    const auto& s = m_Turns.state();
    const int l = s.LayerOf(static_cast<size_t>(ref), axis);
    for (size_t i = 0; i < allCubes.size(); ++i)
        if (s.LayerOf(i, axis) == l) layer.push_back(allCubes[i]);
    return layer;
}

void GameManager::AnimateTurn(const cubegeo::LayerTurn& t, float seconds) {
    m_TurnTween.Kill(false);
    const auto& s = m_Turns.state();
    m_TurnLayer.clear();
    for (size_t i = 0; i < allCubes.size(); ++i) {
        const int l = s.LayerOf(i, t.axis);
        if (l >= t.first && l <= t.last) m_TurnLayer.push_back(i);
    }
    const float degrees = t.Degrees();
    const Vec3 axis = t.AxisVector();
    m_TurnTween =
        world()
            .tweens()
            .Value(
                0.f, 1.f, seconds, [this, degrees, axis](float k) { ShowTurn(degrees * k, axis); }, this)
            .OnComplete([this] { OnRotateComplete(); });
}

void GameManager::ShowTurn(float pDegrees, const Vec3& pAxis) {
    // Each turning cubie: its place on the model, carried by the layer's angle so far.
    const Quat turn = glm::normalize(eng::AngleAxis(pDegrees, pAxis));
    const auto& s = m_Turns.state();
    for (size_t i : m_TurnLayer) {
        allCubes[i]->localPosition = turn * s.Position(i);
        allCubes[i]->localRotation = turn * s.Rotation(i);
    }
}

void GameManager::FinishRunningTurn() {
    if (!isTurning()) return;
    m_TurnTween.Kill(false);
    OnRotateComplete();
}

void GameManager::OnRotateComplete() {
    if (!isTurning()) return;
    m_TurnTween = {};
    // The controller applies the turn to the model (and, after a player's turn, looks for the
    // solve); the layer's cubies show their new places on the model exactly.
    const std::vector<size_t> layer = std::move(m_TurnLayer);
    m_TurnLayer.clear();
    cubegeo::CubeState after = m_Turns.state();
    after.Apply(*m_Turns.running());
    for (size_t i : layer) {
        allCubes[i]->localPosition = after.Position(i);
        allCubes[i]->localRotation = after.Rotation(i);
    }
    m_Turns.Complete();
    if (ModelCheckOn()) CheckModel();
}

bool GameManager::ShowState(const cubegeo::CubeState& pState) {
    if (!canRotateCubes() || pState.size() < minRow) return false;
    if (pState.size() != curRow || pState.strange() != m_Strange || allCubes.empty()) {
        curRow = pState.size();
        InitCubes(pState.strange());
    }
    if (allCubes.size() != pState.cubies().size()) return false;
    m_Turns.NewCube(pState);
    for (size_t i = 0; i < allCubes.size(); ++i) {
        allCubes[i]->localPosition = pState.Position(i);
        allCubes[i]->localRotation = pState.Rotation(i);
    }
    return true;
}

void GameManager::CheckModel() const {
    const auto& s = m_Turns.state();
    const std::string scene = cubegeo::Facelets(CubiePoses(), s.size());
    const std::string model = s.Facelets();
    if (scene == model) return;
    eng::log::Error("GameManager -> CheckModel : the model shows {} where the scene shows {}", model, scene);
    std::abort();
}

bool GameManager::AddNewRotateOperation(const Vec3& pAxis, const Node* pCube) {
    const int ref = CubieIndex(pCube);
    const int axis = cubegeo::AxisOf(pAxis);
    if (ref < 0 || axis < 0) return false;
    const int l = m_Turns.state().LayerOf(static_cast<size_t>(ref), axis);
    return m_Turns.Turn(cubegeo::LayerTurn::About(pAxis, l, l, +1));
}

void GameManager::SetRotateStep(bool pForward) {
    if (pForward)
        m_Turns.Redo();
    else
        m_Turns.Undo();
}

void GameManager::PlayRotateSound() {
    // Through the sound manager, so the effects switch of the settings mutes it.
    if (auto* sound = KivFramework::KivSoundManager::Instance) {
        sound->PlaySound("Sounds/rotate_audio", KivFramework::SoundLayer::Main, false, nullptr, 1.f, 0.f);
        return;
    }
    // A bare cube scene without the start-up services still clacks.
    if (!rotateAudio) rotateAudio = GetComponent<eng::AudioSource>();
    if (!rotateAudio) rotateAudio = node()->AddComponent<eng::AudioSource>();
    if (auto clip = world().resources().LoadAudioClip("Sounds/rotate_audio"))
        rotateAudio->PlayOneShot(clip, 1.f);
}

// ---------------------------------------------------------------------------------------------------
// Swipes

void GameManager::ConnectInputSurface(GameOperationControl* pCtrl) {
    OpeCtrl = pCtrl;
    if (OpeCtrl)
        OpeCtrl->OnDragEvent = [this](DragState s, eng::PointerEventData& d) { ProcessDragEvent(s, d); };
}

void GameManager::ProcessDragEvent(DragState pState, eng::PointerEventData& pData) {
    const bool refused = !m_Turns.MayTurn() || world().time().time <= PinchTime;
    if (pState == DragState::Begin) {
        // A refused begin disarms the previous drag, so its cubie cannot turn from this drag's end.
        m_DragIgnored = refused;
        isOperateCubes = false;
        startDragCube = nullptr;
        if (refused) return;
        m_StartPos = Vec3(pData.position.x, pData.position.y, 0.f);
        if (!mainCam) mainCam = eng::Camera::main();
        if (!mainCam) return;
        auto hit = world().physics().Raycast(mainCam->ScreenPointToRay(pData.position), 100.f);
        if (hit && hit->node && hit->node->tag == "Player") {
            isOperateCubes = true;
            startDragCube = hit->node;
        }
        return;
    }
    if (refused || m_DragIgnored) return;
    if (pState == DragState::Drag) {
        if (!isOperateCubes && PitchYaw) PitchYaw->Rotate(pData.delta);
        return;
    }
    if (pState == DragState::End && isOperateCubes) {
        Node* cube = startDragCube;
        isOperateCubes = false;
        startDragCube = nullptr;
        // The cubie may have gone with a rebuild since the drag began.
        if (cube && CubieIndex(cube) >= 0) ProcessStartEndPos(cube, Vec2(m_StartPos), pData.position);
    }
}

void GameManager::ProcessStartEndPos(Node* pCube, Vec2 pStarScreenPos, Vec2 pEndScreenPos) {
    if (!pCube) return;
    if (!mainCam) mainCam = eng::Camera::main();
    if (!mainCam) return;
    auto& physics = world().physics();
    auto hit = physics.Raycast(mainCam->ScreenPointToRay(pStarScreenPos), 100.f);
    // The start ray must still meet the cubie the drag began on (the view may have moved).
    if (!hit || !hit->node || hit->node->tag != "Player" || hit->node != pCube) return;
    auto* collider = pCube->GetComponent<eng::BoxCollider>();
    if (!collider) return;
    const Vec3 p0 = hit->point;
    const Vec3 n = hit->normal;
    const Vec3 q = pCube->InverseTransformPoint(p0);

    // A slab through the touched face, reaching far beyond the cube, catches the end ray.
    Vec3 slab;
    for (int i = 0; i < 3; ++i) slab[i] = std::fabs(std::fabs(q[i]) - 0.5f) < 0.0001f ? 1.f : 1000.f;
    collider->size = slab;
    auto end = physics.Raycast(mainCam->ScreenPointToRay(pEndScreenPos), 100.f, 1);
    collider->size = Vec3(1.f);

    // A missed end ray and a zero swipe give no direction: no turn.
    if (!end) return;
    const Vec3 d = end->point - p0;
    const float len = glm::length(d);
    if (len <= 0.00001f) return;
    TryRotateCubesByAxis(pCube, d / len, n);
}

void GameManager::TryRotateCubesByAxis(Node* pCube, const Vec3& pDragDir, const Vec3& pNormal) {
    if (!m_Turns.MayTurn() || !pCube || !scaleParent) return;
    const Vec3 v = scaleParent->InverseTransformDirection(glm::cross(pNormal, pDragDir));
    if (glm::length(v) < 1e-6f) return;            // a swipe along the normal names no axis
    const int best = cubegeo::ChooseDirection(v);  // on equal scores the later direction wins
    AddNewRotateOperation(wordAxis[best], pCube);
}

// ---------------------------------------------------------------------------------------------------
// Scramble

eng::Routine GameManager::StartRandomCubes() {
    const int generation = m_CubeGeneration;
    int pRandomTimes = 5 * curRow;
    ArmSolve(false);
    m_Turns.BeginScramble();
    std::vector<cubegeo::NotationMove> scramble;
    lastScramble.clear();
    ClearTimer();
    auto& sys = world().system();
    // The competition scramble: quarter turns to a random state drawn by the solver.
    const std::vector<cubegeo::LayerTurn> chosen = CompetitionScramble();
    if (!chosen.empty()) pRandomTimes = static_cast<int>(chosen.size());
    while (pRandomTimes > 0 && !allCubes.empty()) {
        // Never start a turn over one whose completion has not run yet.
        while (isTurning()) {
            co_await eng::NextFrame{};
            if (generation != m_CubeGeneration) co_return;
        }
        cubegeo::LayerTurn t;
        if (chosen.empty()) {
            const int direction = sys.RandomRange(0, 6);
            const auto ref = static_cast<size_t>(sys.RandomRange(0, static_cast<int>(allCubes.size())));
            const int sense = sys.RandomRange(0.f, 1.f) > 0.5f ? 1 : -1;
            t = cubegeo::ScrambleTurn(m_Turns.state(), direction, ref, sense);
        } else {
            t = chosen[chosen.size() - static_cast<size_t>(pRandomTimes)];
        }
        scramble.push_back(cubegeo::FromLayerTurn(t, curRow));
        lastScramble = cubegeo::ToString(scramble, curRow);
        m_Turns.ScrambleTurn(t);
        --pRandomTimes;
        co_await eng::WaitSeconds{0.2f};
        co_await eng::WaitEndOfFrame{};
        if (generation != m_CubeGeneration) co_return;  // a rebuild took over
    }
    while (isTurning()) {
        co_await eng::NextFrame{};
        if (generation != m_CubeGeneration) co_return;
    }
    m_Turns.EndScramble();
    ArmSolve(true);
}

bool GameManager::TryStartRandomCubes() {
    if (!canRotateCubes()) return false;
    StartRoutine(StartRandomCubes());
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Camera

void GameManager::ResumeCameraCubeRotation() {
    if (cubesParent)
        cubesParent->localScale = Vec3(minSize * static_cast<float>(maxRow) / static_cast<float>(curRow));
    if (scaleParent) scaleParent->localScale = Vec3(0.75f);
    if (PitchYaw) {
        PitchYaw->targetYaw = 45.f;
        PitchYaw->targetPitch = 30.f;
        PitchYaw->SetClampPitch(rotateByCamera());
    }
}

void GameManager::ProcessPinchEvent(float pDelta) {
    if (!canOperate() || !scaleParent) return;
    float s = scaleParent->localScale.x + (pDelta - 1.f) * world().time().deltaTime * pinchScaleSpeed;
    s = std::clamp(s, minScaleFactor, maxScaleFactor);
    scaleParent->localScale = Vec3(s);
    PinchTime = world().time().time + 0.1;
    // The pinching fingers' drags are not swipes, even when one of them lifts more than 0.1 s later.
    isOperateCubes = false;
    startDragCube = nullptr;
    m_DragIgnored = true;
}

bool GameManager::rotateByCamera() const {
    return world().prefs().GetInt(kRotateByCameraKey, -1) == 0;
}

void GameManager::SetRotateByCamera(bool value) {
    world().prefs().SetInt(kRotateByCameraKey, value ? 0 : -1);
}

// ---------------------------------------------------------------------------------------------------
// Reset, sizes, timer

void GameManager::ResetCubes() {
    if (!canRotateCubes()) return;
    ArmSolve(false);
    for (auto* h : CubeHandlerList) h->Reset(curRow);
    m_Turns.ResetToSolved();
    ClearTimer();
    ClearSavedPuzzle();
}

bool GameManager::ChangeRow(int row) {
    if (!canRotateCubes()) return false;
    return ConfirmRow(std::clamp(row, minRow, maxRow));
}

// ---------------------------------------------------------------------------------------------------
// Automation dump

bool GameManager::canOperate() const {
    if (hasPopup && hasPopup()) return false;
    if (KivFramework::GamePolicyPopup::Instance) return false;  // the consent takes all input
    auto* dialogs = KivFramework::KivDialogManager::Instance;
    return !(dialogs && dialogs->hasPopup());
}

void GameManager::RegisterDump() {
    using eng::Json;
    m_DumpIds.push_back(eng::DumpRegistry::Add("curRow", [this](Json& j) { j = curRow; }));
    m_DumpIds.push_back(eng::DumpRegistry::Add("cubies", [this](Json& j) {
        j = Json::array();
        for (size_t i = 0; i < allCubes.size(); ++i) {
            const Node* n = allCubes[i];
            const GameCubeHandler* h = i < CubeHandlerList.size() ? CubeHandlerList[i] : nullptr;
            const Vec3 p = n->localPosition;
            const Quat r = n->localRotation;
            Json c;
            c["name"] = n->name;
            c["X"] = h ? h->X : 0;
            c["Y"] = h ? h->Y : 0;
            c["Z"] = h ? h->Z : 0;
            c["pos"] = {p.x, p.y, p.z};
            c["rot"] = {r.x, r.y, r.z, r.w};
            j.push_back(std::move(c));
        }
    }));
    m_DumpIds.push_back(
        eng::DumpRegistry::Add("historyCount", [this](Json& j) { j = m_Turns.history().count(); }));
    m_DumpIds.push_back(eng::DumpRegistry::Add("userOpeIndex", [this](Json& j) { j = userOpeIndex(); }));
    m_DumpIds.push_back(eng::DumpRegistry::Add("canRotateCubes", [this](Json& j) { j = canRotateCubes(); }));
    m_DumpIds.push_back(eng::DumpRegistry::Add("curSkinIndex", [this](Json& j) { j = curSkinIndex(); }));
    m_DumpIds.push_back(eng::DumpRegistry::Add(
        "zoom", [this](Json& j) { j = scaleParent ? scaleParent->localScale.x : 0.f; }));
    m_DumpIds.push_back(
        eng::DumpRegistry::Add("yaw", [this](Json& j) { j = PitchYaw ? PitchYaw->targetYaw : 0.f; }));
    m_DumpIds.push_back(
        eng::DumpRegistry::Add("pitch", [this](Json& j) { j = PitchYaw ? PitchYaw->targetPitch : 0.f; }));
    m_DumpIds.push_back(eng::DumpRegistry::Add("recordTime", [this](Json& j) { j = recordTime(); }));
    RegisterSolveDump();
    RegisterTimerDump();
    RegisterContinueDump();
}
