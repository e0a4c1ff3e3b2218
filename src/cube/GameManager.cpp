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
    // scramble first, so no cubie is left under the pivot and no old routine turns the new cube.
    // A rebuild ends the attempt: the turn ended here is no solve.
    ArmSolve(false);
    EndCelebration();
    FinishRunningTurn();
    ArmSolve(false);
    lastScramble.clear();
    ++m_CubeGeneration;
    m_Scrambling = false;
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
    ClearHistory();
    m_Model = cubegeo::CubeState::Solved(n, pStrange);

    const eng::Json* prefab = eng::LoadTemplateJson(world(), kCubePrefab);
    if (!prefab) eng::log::Error("GameManager -> InitCubes : missing template {}", kCubePrefab);

    int count = 0;
    allCubes.reserve(static_cast<size_t>(n * n * n));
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
    if (groupParent) groupParent->SetAsLastSibling();

    ChangeSkins();
    if (pStrange)
        for (auto* h : CubeHandlerList) h->SetSkin();
    m_OneTexture = pStrange;

    ClearTimer();
    canRotateCubes = true;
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
// Turns and history

void GameManager::ClearHistory() {
    userRotateOperation.clear();
    userOpeIndex = 0;
}

std::vector<Node*> GameManager::CollectLayer(const Vec3& pDir, const Node* pCube, float pTolerance) const {
    std::vector<Node*> layer;
    if (!pCube) return layer;
    std::vector<Vec3> positions;
    positions.reserve(allCubes.size());
    for (const Node* n : allCubes) positions.push_back(CubeLocalPosition(n));
    for (size_t i : cubegeo::LayerOf(positions, pDir, CubeLocalPosition(pCube), pTolerance))
        layer.push_back(allCubes[i]);
    return layer;
}

void GameManager::RotateCubesGroup(const RotateOperation& pOpe, int pDir, float pAnimTime) {
    if (!groupParent || !cubesParent) return;
    // The pivot must never hold two layers: a turn still running is ended on its angle first.
    FinishRunningTurn();
    groupParent->localRotation = Quat(1.f, 0.f, 0.f, 0.f);
    m_TurnGroup = pOpe.cubeGroup;
    // With the pivot at the cube parent's origin, unrotated and unscaled, keeping the world transform
    // leaves the local values as they are: no matrix work needed.
    const bool direct = PivotAtCubesOrigin();
    for (Node* n : m_TurnGroup) n->SetParent(groupParent, !direct);
    canRotateCubes = false;
    m_TurnRunning = true;
    ++turnCount;
    // The same turn on the model: the layers the group spans along its axis.
    const int axis = std::max(cubegeo::AxisOf(pOpe.rotateAxis), 0);
    const int built = m_Model.size();
    int lo = built, hi = -1;
    for (const Node* n : m_TurnGroup) {
        const auto l = static_cast<int>(std::lround(CubeLocalPosition(n)[axis] + static_cast<float>(built - 1) * 0.5f));
        lo = std::min(lo, l);
        hi = std::max(hi, l);
    }
    m_TurnModel = cubegeo::LayerTurn::About(pOpe.rotateAxis, lo, hi, pDir);
    const float degrees = static_cast<float>(pDir) * 90.f;
    m_TurnEnd = eng::AngleAxis(degrees, pOpe.rotateAxis);
    m_TurnTween =
        world()
            .tweens()
            .LocalRotateAxis(groupParent, pOpe.rotateAxis, degrees, pAnimTime)
            .OnComplete([this] { OnRotateComplete(); })
            .SetOwner(this);
}

bool GameManager::PivotAtCubesOrigin() const {
    return groupParent->parent() == cubesParent && groupParent->localPosition == Vec3(0.f) &&
           groupParent->localScale == Vec3(1.f);
}

void GameManager::FinishRunningTurn() {
    if (!m_TurnRunning) return;
    m_TurnTween.Kill(false);
    groupParent->localRotation = m_TurnEnd;
    OnRotateComplete();
}

void GameManager::SnapToLattice(Node* cube) const {
    cube->localPosition = cubegeo::SnapPosition(cube->localPosition, m_Model.size());
    cube->localRotation = cubegeo::SnapQuarterTurns(cube->localRotation);
    cube->localScale = Vec3(1.f);
}

void GameManager::OnRotateComplete() {
    if (!m_TurnRunning) return;
    m_TurnTween = {};
    // Re-parenting leaves float error on every turn; over a long session it grows past the layer
    // tolerance, so each cubie goes back exactly onto its lattice place.
    const bool direct = PivotAtCubesOrigin();
    const Quat turn = groupParent->localRotation;
    for (Node* n : m_TurnGroup) {
        if (direct) {
            // The world transform kept by hand: the pivot's rotation applied to the local values.
            const Vec3 p = turn * n->localPosition;
            const Quat r = turn * n->localRotation;
            n->SetParent(cubesParent, false);
            n->localPosition = p;
            n->localRotation = r;
        } else {
            n->SetParent(cubesParent, true);
        }
        SnapToLattice(n);
    }
    m_TurnGroup.clear();
    groupParent->localRotation = Quat(1.f, 0.f, 0.f, 0.f);
    m_TurnRunning = false;
    m_Model.Apply(m_TurnModel);
    if (ModelCheckOn()) CheckModel();
    if (!m_Scrambling) {
        canRotateCubes = true;
        OnPlayerTurnDone();
    }
}

void GameManager::CheckModel() const {
    const std::string scene = cubegeo::Facelets(CubiePoses(), m_Model.size());
    const std::string model = m_Model.Facelets();
    if (scene == model) return;
    eng::log::Error("GameManager -> CheckModel : the model shows {} where the scene shows {}", model, scene);
    std::abort();
}

void GameManager::AddNewRotateOperation(const Vec3& pAxis, std::vector<Node*> pLayer) {
    while (static_cast<int>(userRotateOperation.size()) > userOpeIndex + 1) userRotateOperation.pop_back();
    RotateOperation op;
    op.rotateAxis = pAxis;
    op.cubeGroup = std::move(pLayer);
    userRotateOperation.push_back(std::move(op));
    userOpeIndex = static_cast<int>(userRotateOperation.size()) - 1;
    solveTimer.OnPlayerTurn(world().time().time);  // the speed timer starts with the first turn
    PlayRotateSound();
    RotateCubesGroup(userRotateOperation.back(), +1, 0.2f);
}

void GameManager::SetRotateStep(bool pForward) {
    if (!canRotateCubes) return;
    const int count = static_cast<int>(userRotateOperation.size());
    if (pForward) {
        if (userOpeIndex < count - 1) {
            ++userOpeIndex;
            RotateCubesGroup(userRotateOperation[userOpeIndex], +1, 0.2f);
        }
        return;
    }
    if (userOpeIndex >= count) userOpeIndex = count - 1;
    if (userOpeIndex >= 0) {
        RotateCubesGroup(userRotateOperation[userOpeIndex], -1, 0.2f);
        --userOpeIndex;
    }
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

Vec3 GameManager::CubeLocalPosition(const Node* cube) const {
    if (cube->parent() == cubesParent || !cubesParent) return cube->localPosition;
    return cubesParent->InverseTransformPoint(cube->position());
}

Quat GameManager::CubeLocalRotation(const Node* cube) const {
    if (cube->parent() == cubesParent || !cubesParent) return cube->localRotation;
    return glm::normalize(glm::inverse(cubesParent->rotation()) * cube->rotation());
}

// ---------------------------------------------------------------------------------------------------
// Swipes

void GameManager::ConnectInputSurface(GameOperationControl* pCtrl) {
    OpeCtrl = pCtrl;
    if (OpeCtrl) OpeCtrl->OnDragEvent = [this](DragState s, eng::PointerEventData& d) { ProcessDragEvent(s, d); };
}

void GameManager::ProcessDragEvent(DragState pState, eng::PointerEventData& pData) {
    const bool refused = !canOperate() || !canRotateCubes || world().time().time <= PinchTime;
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
        if (cube && std::find(allCubes.begin(), allCubes.end(), cube) != allCubes.end())
            ProcessStartEndPos(cube, Vec2(m_StartPos), pData.position);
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
    if (!canRotateCubes || !pCube || !scaleParent) return;
    const Vec3 v = scaleParent->InverseTransformDirection(glm::cross(pNormal, pDragDir));
    if (glm::length(v) < 1e-6f) return;  // a swipe along the normal names no axis
    const int best = cubegeo::ChooseDirection(v);  // on equal scores the later direction wins
    auto layer = CollectLayer(wordAxis[best], pCube, 0.01f);
    if (layer.empty()) return;
    AddNewRotateOperation(wordAxis[best], std::move(layer));
}

// ---------------------------------------------------------------------------------------------------
// Scramble

eng::Routine GameManager::StartRandomCubes() {
    const int generation = m_CubeGeneration;
    int pRandomTimes = 5 * curRow;
    canRotateCubes = false;
    m_Scrambling = true;
    ArmSolve(false);
    std::vector<cubegeo::NotationMove> scramble;
    lastScramble.clear();
    ClearHistory();
    ClearTimer();
    auto& sys = world().system();
    // The competition scramble: quarter turns to a random state drawn by the solver.
    const std::vector<cubegeo::LayerTurn> chosen = CompetitionScramble();
    if (!chosen.empty()) pRandomTimes = static_cast<int>(chosen.size());
    while (pRandomTimes > 0 && !allCubes.empty()) {
        // Never start a turn over one whose completion has not run yet.
        while (m_TurnRunning) {
            co_await eng::NextFrame{};
            if (generation != m_CubeGeneration) co_return;
        }
        RotateOperation op;
        size_t refIndex = 0;
        int sense = 1;
        if (chosen.empty()) {
            op.rotateAxis = wordAxis[sys.RandomRange(0, 6)];
            refIndex = static_cast<size_t>(sys.RandomRange(0, static_cast<int>(allCubes.size())));
            sense = sys.RandomRange(0.f, 1.f) > 0.5f ? 1 : -1;
        } else {
            const cubegeo::LayerTurn& t = chosen[chosen.size() - static_cast<size_t>(pRandomTimes)];
            op.rotateAxis = t.AxisVector();
            sense = t.quarters == 3 ? -1 : 1;
            while (refIndex + 1 < allCubes.size() && m_Model.LayerOf(refIndex, t.axis) != t.first) ++refIndex;
        }
        Node* ref = allCubes[refIndex];
        op.cubeGroup = CollectLayer(op.rotateAxis, ref, 0.09f);
        const int layer = m_Model.LayerOf(refIndex, cubegeo::AxisOf(op.rotateAxis));
        scramble.push_back(
            cubegeo::FromLayerTurn(cubegeo::LayerTurn::About(op.rotateAxis, layer, layer, sense), curRow));
        lastScramble = cubegeo::ToString(scramble, curRow);
        RotateCubesGroup(op, sense, 0.2f);
        --pRandomTimes;
        co_await eng::WaitSeconds{0.2f};
        co_await eng::WaitEndOfFrame{};
        if (generation != m_CubeGeneration) co_return;  // a rebuild took over
    }
    while (m_TurnRunning) {
        co_await eng::NextFrame{};
        if (generation != m_CubeGeneration) co_return;
    }
    m_Scrambling = false;
    canRotateCubes = true;
    ArmSolve(true);
}

bool GameManager::TryStartRandomCubes() {
    if (!canRotateCubes || m_Scrambling) return false;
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
    if (!canRotateCubes) return;
    ArmSolve(false);
    for (auto* h : CubeHandlerList) h->Reset(curRow);
    ClearHistory();
    m_Model = cubegeo::CubeState::Solved(curRow, m_Strange);
    ClearTimer();
    ClearSavedPuzzle();
}

bool GameManager::ChangeRow(int row) {
    if (!canRotateCubes) return false;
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
            const Vec3 p = CubeLocalPosition(n);
            const Quat r = CubeLocalRotation(n);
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
    m_DumpIds.push_back(eng::DumpRegistry::Add(
        "historyCount", [this](Json& j) { j = static_cast<int>(userRotateOperation.size()); }));
    m_DumpIds.push_back(eng::DumpRegistry::Add("userOpeIndex", [this](Json& j) { j = userOpeIndex; }));
    m_DumpIds.push_back(eng::DumpRegistry::Add("canRotateCubes", [this](Json& j) { j = canRotateCubes; }));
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
