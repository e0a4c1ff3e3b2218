// Scene graph: transforms, re-parenting, lifecycle order, activation and destruction.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/system/SingleInstance.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace {
using namespace eng;
using testsupport::LogCapture;

// Compares each axis on its own with an absolute tolerance. Callers pass a larger eps where the
// compared values went through more arithmetic.
void ExpectVecNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// q and -q are the same rotation, so the sign of the dot product is dropped. For unit quaternions
// the dot is the cosine of half the angle between them, so an eps of 1e-4 accepts a difference of
// about 1.6 degrees.
void ExpectRotNear(Quat a, Quat b, float eps = 1e-4f) {
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.f, eps);
}

// Every call-in of every Recorder goes to one shared journal as "name:Event".
std::vector<std::string>* g_journal = nullptr;

// Writes its call-ins to the journal and lets a test run code inside Awake, Start or Update. The
// note always comes before the hook, so whatever the hook causes stands after the event it ran in,
// as in "A:Update", "B:OnDisable".
class Recorder : public Component {
public:
    std::string tag;
    std::function<void(Recorder&)> onUpdate, onStart, onAwake;
    // The same string is passed to RegisterComponent and used as "type" in the template test; the
    // three must agree.
    const char* typeName() const override { return "TestRecorder"; }

protected:
    // Falls back to the node's name while tag is empty. AddComponent has already run Awake and
    // OnEnable when it returns, so a tag set on its result only shows from Start on.
    void Note(const char* what) {
        if (g_journal) g_journal->push_back((tag.empty() ? node()->name : tag) + ":" + what);
    }
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Per-frame call-ins the passes must find or leave out, by what a class declares: LateUpdate only;
// none; Recorder's, inherited; FixedUpdate and OnGUI; and a subclass that adds an Update without
// declaring itself. Square is a component that is also a non-component interface.
void NoteOf(const Component& c, const char* what) {
    // Gives classes that don't derive from Recorder the same "name:Event" form, so one expected
    // list can mix both kinds.
    if (g_journal) g_journal->push_back(c.node()->name + ":" + what);
}
class LateOnly : public Component {
    ENG_COMPONENT(LateOnly)
protected:
    void LateUpdate() override { NoteOf(*this, "LateUpdate"); }
};
class Plain : public Component {
    ENG_COMPONENT(Plain)
};
// Overrides nothing itself: its entries in the journal prove that a pass also finds call-ins
// inherited from a base class.
class Inherits : public Recorder {
    ENG_COMPONENT(Inherits)
};
class FixedAndGui : public Component {
    ENG_COMPONENT(FixedAndGui)
protected:
    void FixedUpdate() override { NoteOf(*this, "FixedUpdate"); }
    void OnGUI() override { NoteOf(*this, "OnGUI"); }
};
// Has no ENG_COMPONENT of its own, yet must be reached in both passes: Update from here and
// LateUpdate from LateOnly.
class AddsUpdate : public LateOnly {
protected:
    void Update() override { NoteOf(*this, "Update"); }
};
// Unrelated to Component, so getting from a component to its Shape takes a conversion across the
// two bases, not a plain reinterpretation of the pointer.
struct Shape {
    virtual ~Shape() = default;
    virtual int sides() const = 0;
};
class Square : public Component, public Shape {
public:
    int sides() const override { return 4; }
};

class SceneTest : public testsupport::WorldTest {
protected:
    SceneTest() { g_journal = &journal; }
    // This body runs before the journal member is destroyed and before the base destructor. If the
    // world lasted until the base destructor, its OnDisable and OnDestroy notes would go through
    // g_journal into a dead vector.
    ~SceneTest() override {
        End();  // teardown call-ins still write to the journal
        g_journal = nullptr;
    }
    std::vector<std::string> journal;
    // Hands over the entries and leaves the journal empty, so each check sees only what happened
    // since the previous Take. A bare Take() throws away the notes of the setup.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST(Math, EulerIsZThenXThenYAndRoundTrips) {
    // Angles are in degrees. {350, 200, 5} has a pitch that is really -10, and {89, 10, 0} comes
    // close to the pole at 90, where the yaw and roll axes nearly line up.
    const Vec3 cases[] = {{0, 0, 0},    {30, 0, 0},    {0, 45, 0}, {0, 0, 60},
                          {10, 20, 30}, {350, 200, 5}, {89, 10, 0}};
    for (Vec3 e : cases) {
        Quat q = QuatFromEuler(e);
        // In a quaternion product the rightmost factor turns first: Z, then X, then Y.
        Quat expect = AngleAxis(e.y, {0, 1, 0}) * AngleAxis(e.x, {1, 0, 0}) * AngleAxis(e.z, {0, 0, 1});
        ExpectRotNear(q, expect);
        // Compares rotations, not angles, because several Euler triples can describe the same
        // rotation.
        ExpectRotNear(QuatFromEuler(EulerFromQuat(q)), q);
        Vec3 back = EulerFromQuat(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
        }
    }
    // Straight at the pole only a combination of yaw and roll is determined, so this also pins the
    // choice of zero for both. -90 comes back as 270 because angles are reported in [0, 360).
    ExpectVecNear(EulerFromQuat(QuatFromEuler({-90, 0, 0})), {270, 0, 0}, 1e-2f);
}

TEST_F(SceneTest, ReparentKeepsWorldTransform) {
    struct Case {
        Vec3 fromPos, fromEuler, fromScale, toPos, toEuler, toScale;
    };
    // A parent's non-uniform scale over a turned child normally gives a shear, which position,
    // rotation and scale can't express. The last case avoids it: the child's 90 degrees about Z
    // map axes onto axes. In the other cases the parents' scales are uniform.
    const Case cases[] = {
        {{1, 2, 3}, {0, 90, 0}, Vec3(2), {-4, 0, 1}, {30, 0, 45}, Vec3(0.5f)},
        {{0, 0, 0}, {10, 20, 30}, Vec3(1.3333334f), {5, 5, 5}, {0, 0, 0}, Vec3(1)},
        {{0, 1, 0}, {0, 0, 90}, {2, 1, 1}, {0, 0, 0}, {0, 0, 0}, Vec3(1)},  // non-uniform, child axis-aligned
    };
    for (const Case& c : cases) {
        Node* from = world().CreateNode("From");
        from->localPosition = c.fromPos;
        from->SetLocalEulerAngles(c.fromEuler);
        from->localScale = c.fromScale;
        Node* to = world().CreateNode("To");
        to->localPosition = c.toPos;
        to->SetLocalEulerAngles(c.toEuler);
        to->localScale = c.toScale;
        Node* child = world().CreateNode("Child", from);
        child->localPosition = {0.5f, -1, 2};
        child->SetLocalEulerAngles({0, 0, 90});
        child->localScale = {1, 3, 1};
        const Mat4 before = child->worldMatrix();
        const Quat rot = child->rotation();

        child->SetParent(to);
        EXPECT_EQ(child->parent(), to);
        EXPECT_EQ(to->GetChild(0), child);
        EXPECT_EQ(from->childCount(), 0);
        // Column 3 of the matrix holds the world position.
        ExpectVecNear(child->position(), Vec3(before[3]));
        ExpectRotNear(child->rotation(), rot);
        const Mat4 after = child->worldMatrix();
        // Columns 0 to 2 are the child's axes with their scale, so this catches a wrong scale that
        // the position and rotation checks would let through.
        for (int col = 0; col < 3; ++col) ExpectVecNear(Vec3(after[col]), Vec3(before[col]), 1e-3f);

        child->SetParent(nullptr);  // to the root: local == world
        ExpectVecNear(child->localPosition, Vec3(before[3]));
        // The child is a root again by now, so destroying the two former parents doesn't take it
        // along and the third call still gets a live node.
        world().DestroyImmediate(from);
        world().DestroyImmediate(to);
        world().DestroyImmediate(child);
    }
    EXPECT_TRUE(world().roots().empty());
}

TEST_F(SceneTest, ReparentRefusesCyclesAndLocalDirectionsIgnoreScale) {
    LogCapture log;
    Node* a = world().CreateNode("A");
    Node* b = world().CreateNode("B", a);
    // B is already below A, so this would close a loop. The call must leave A a root and log one
    // error.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    a->localScale = Vec3(4);
    a->SetLocalEulerAngles({0, 90, 0});
    // Turning 90 degrees about Y takes +Z to +X. The result has length 1, not 4, although the node
    // is scaled by 4.
    ExpectVecNear(a->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectVecNear(a->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectVecNear(a->InverseTransformPoint(a->TransformPoint({1, 2, 3})), {1, 2, 3});
    EXPECT_EQ(world().FindPath("A/B"), b);
    EXPECT_EQ(b->path(), "A/B");
}

TEST_F(SceneTest, CreationsPrecedeFirstFramesAndUpdatesRunInPhases) {
    Node* a = world().CreateNode("A");
    a->AddComponent<Recorder>();
    // No frame has run yet, so both call-ins came from inside AddComponent; Start waits for the
    // next Step.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:Awake", "A:OnEnable"}));
    Node* b = world().CreateNode("B");
    b->AddComponent<Recorder>();
    Take();
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:Start", "B:Start", "A:Update", "B:Update", "A:LateUpdate",
                                                "B:LateUpdate"}));
}

TEST_F(SceneTest, ComponentMadeDuringUpdateStartsNextFrameBeforeItsUpdate) {
    Node* a = world().CreateNode("A");
    auto* r = a->AddComponent<Recorder>();
    r->onUpdate = [this](Recorder& self) {
        // Limits the creation to the first Step. That frame's notes are dropped, and the second
        // Step must then show the new component's Start.
        if (world().time().frameCount == 1) {
            auto* made = self.node()->world().CreateNode("New")->AddComponent<Recorder>();
            (void)made;
        }
    };
    Step();
    Take();
    Step();
    auto j = Take();
    // An event that is missing gives the journal's size, so the ASSERT below is what proves that
    // New:Start happened at all.
    auto pos = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    ASSERT_LT(pos("New:Start"), static_cast<long>(j.size()));
    EXPECT_LT(pos("New:Start"), pos("New:Update"));
    EXPECT_LT(pos("New:Start"), pos("A:Update"));
}

// Sees, in Awake, whether the deepest node of its template already exists.
class LeafProbe : public Component {
public:
    // Static because Instantiate creates the component and the test holds no pointer to it. It
    // outlives a world, so the test clears it first.
    static inline std::vector<bool> saw;
    const char* typeName() const override { return "TestLeafProbe"; }

protected:
    void Awake() override { saw.push_back(node()->world().FindPath("Root/Mid/Leaf") != nullptr); }
};

TEST_F(SceneTest, TemplateAwakeComesAfterTheWholeTree) {
    RegisterComponent<Recorder>("TestRecorder", nullptr);
    RegisterComponent<LeafProbe>("TestLeafProbe", nullptr);
    LeafProbe::saw.clear();
    // The probe is the first component of the root, so its Awake is the earliest. If nodes woke
    // while the tree was being built, Leaf would not exist yet and the probe would record false.
    auto tree =
        Json::parse(R"({"name": "Root", "components": [{"type": "TestLeafProbe"}, {"type": "TestRecorder"}],
        "children": [{"name": "Mid", "components": [{"type": "TestRecorder"}],
                      "children": [{"name": "Leaf", "components": [{"type": "TestRecorder"}]}]}]})");
    Node* root = Instantiate(world(), tree, nullptr, "test");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(LeafProbe::saw, std::vector<bool>{true});
    EXPECT_EQ(Take(), (std::vector<std::string>{"Root:Awake", "Root:OnEnable", "Mid:Awake", "Mid:OnEnable",
                                                "Leaf:Awake", "Leaf:OnEnable"}));
    Step();
    auto j = Take();
    // Three Recorders with Start, Update and LateUpdate each make 9 entries: 0 to 2 are the
    // Starts, 3 to 5 the Updates. The probe writes nothing to the journal.
    ASSERT_EQ(j.size(), 9u);  // every Start before any Update
    EXPECT_EQ(j[2], "Leaf:Start");
    EXPECT_EQ(j[3], "Root:Update");
}

TEST_F(SceneTest, DestroyTakesEffectAtEndOfFrameParentFirst) {
    Node* p = world().CreateNode("P");
    p->AddComponent<Recorder>();
    Node* c = world().CreateNode("C", p);
    c->AddComponent<Recorder>();
    Step();
    Take();
    world().Destroy(p);
    EXPECT_TRUE(p->IsDestroying());
    EXPECT_TRUE(c->IsDestroying());
    EXPECT_EQ(world().FindRoot("P"), p);  // still there until the end of the frame
    // The frame is run in two halves here, so that the journal can be read between the updates and
    // the end-of-frame destruction.
    world().BeginFrame(1 / 60.f);
    EXPECT_TRUE(Take().empty());  // no more Update for a destroying component
    world().EndFrame();
    // Two sweeps over the subtree: every OnDisable comes before the first OnDestroy, with the
    // parent ahead of the child in both.
    EXPECT_EQ(Take(), (std::vector<std::string>{"P:OnDisable", "C:OnDisable", "P:OnDestroy", "C:OnDestroy"}));
    EXPECT_EQ(world().FindRoot("P"), nullptr);
    EXPECT_TRUE(world().FindAll<Recorder>(true).empty());
}

TEST_F(SceneTest, DestroyingOneComponentLeavesTheNode) {
    Node* n = world().CreateNode("N");
    auto* a = n->AddComponent<Recorder>();
    a->tag = "a";
    auto* b = n->AddComponent<Recorder>();
    b->tag = "b";
    Step();
    Take();
    world().Destroy(a);
    // Both components have the same class and a comes first, so getting b shows that the lookup
    // skips a as soon as it is marked.
    EXPECT_EQ(n->GetComponent<Recorder>(), b);  // a destroying component is not found any more
    Step();
    auto j = Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:OnDestroy"), 1);
    EXPECT_EQ(n->components().size(), 1u);
    EXPECT_EQ(world().FindRoot("N"), n);
}

TEST_F(SceneTest, ActivationPropagatesAndDelaysStart) {
    Node* p = world().CreateNode("P");
    Node* c = world().CreateNode("C", p);
    p->SetActive(false);
    // Awake doesn't depend on activity: it runs at once even below an inactive parent. OnEnable
    // and Start wait for activation.
    c->AddComponent<Recorder>();
    EXPECT_EQ(Take(), std::vector<std::string>{"C:Awake"});  // no OnEnable while inactive
    Step(2);
    EXPECT_TRUE(Take().empty());
    // OnEnable follows inside this call, while Start is left to the next frame.
    p->SetActive(true);
    EXPECT_EQ(Take(), std::vector<std::string>{"C:OnEnable"});
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"C:Start", "C:Update", "C:LateUpdate"}));
    c->SetActive(false);
    p->SetActive(false);  // already inactive below: nothing more
    EXPECT_EQ(Take(), std::vector<std::string>{"C:OnDisable"});
    EXPECT_FALSE(c->activeInHierarchy());
}

TEST_F(SceneTest, ExceptionInOneUpdateIsLoggedAndOthersRun) {
    LogCapture log;
    Node* a = world().CreateNode("A");
    // A is created first, so its Update throws before B's turn comes.
    a->AddComponent<Recorder>()->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    world().CreateNode("B")->AddComponent<Recorder>();
    Step();
    auto j = Take();
    EXPECT_NE(std::find(j.begin(), j.end(), "B:Update"), j.end());
    EXPECT_EQ(log.Count("boom"), 1);
}

TEST_F(SceneTest, DestroyImmediateInsideACallInIsDeferred) {
    LogCapture log;
    Node* victim = world().CreateNode("Victim");
    victim->AddComponent<Recorder>();
    // The victim must outlast this call-in: the world puts the destruction off to the end of the
    // frame and logs a warning. The test steps just once, since a second call would use a pointer
    // to a node that is gone.
    world().CreateNode("K")->AddComponent<Recorder>()->onUpdate = [&](Recorder& r) {
        r.node()->world().DestroyImmediate(victim);
        EXPECT_EQ(victim->name, "Victim");  // still valid
    };
    Step();
    EXPECT_EQ(world().FindRoot("Victim"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// A manager kept once per world: the first one claims the instance, a second destroys itself, and
// the world's end clears the instance for the next world.
class OneManager : public Component, public SingleInstance<OneManager> {
public:
    bool claimed = false;
    const char* typeName() const override { return "TestOneManager"; }

protected:
    void Awake() override { claimed = ClaimInstance(); }
    // Runs for a refused duplicate too, so releasing must leave Instance alone unless this
    // component holds it.
    void OnDestroy() override { ReleaseInstance(); }
};

TEST_F(SceneTest, OneInstancePerWorld) {
    auto* first = world().CreateNode("First")->AddComponent<OneManager>();
    auto* second = world().CreateNode("Second")->AddComponent<OneManager>();
    EXPECT_TRUE(first->claimed);
    EXPECT_FALSE(second->claimed);
    // Marked during its own Awake, inside AddComponent. The pointer stays usable until the Step
    // below ends the frame.
    EXPECT_TRUE(second->IsDestroying());
    EXPECT_EQ(OneManager::Instance, first);
    Step();
    EXPECT_EQ(OneManager::Instance, first) << "the duplicate's end leaves the instance";
    End();
    EXPECT_EQ(OneManager::Instance, nullptr);
    Restart();
    auto* next = world().CreateNode("Next")->AddComponent<OneManager>();
    EXPECT_TRUE(next->claimed);
    world().Destroy(next);
    Step();
    EXPECT_EQ(OneManager::Instance, nullptr);
}

TEST_F(SceneTest, TeardownDestroysEverythingAndRunsHooks) {
    world().CreateNode("A")->AddComponent<Recorder>();
    int hooks = 0;
    world().OnTeardown([&] { ++hooks; });
    EXPECT_EQ(World::current(), &world());
    Take();
    End();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:OnDisable", "A:OnDestroy"}));
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(World::current(), nullptr);
    Restart();  // leave a world for the fixture
}

TEST_F(SceneTest, PassesReachWhatEachClassHasInCreationOrder) {
    world().CreateNode("A")->AddComponent<Recorder>();
    world().CreateNode("B")->AddComponent<Plain>();
    world().CreateNode("C")->AddComponent<LateOnly>();
    world().CreateNode("D")->AddComponent<Inherits>();
    world().CreateNode("E")->AddComponent<AddsUpdate>();
    world().CreateNode("F")->AddComponent<FixedAndGui>();
    Step();
    Take();
    // The first Step left 1/60 s on the fixed clock, less than one step of 0.02 s. Adding 0.02
    // makes about 0.037, which is one fixed step and not two.
    Step(1, world().time().fixedDeltaTime);  // one fixed step
    // Step doesn't run OnGUI; the single F:OnGUI in the list comes from this call.
    world().GuiPass();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"F:FixedUpdate", "A:Update", "D:Update", "E:Update", "A:LateUpdate",
                                        "C:LateUpdate", "D:LateUpdate", "E:LateUpdate", "F:OnGUI"}));
    // Made later: each in the passes it has, after the older ones.
    world().CreateNode("G")->AddComponent<LateOnly>();
    world().CreateNode("H")->AddComponent<Recorder>();
    Take();
    // With no time added the fixed clock stays at about 0.017 s, below 0.02, so F:FixedUpdate is
    // absent. Update and LateUpdate run all the same.
    Step(1, 0.f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"H:Start", "A:Update", "D:Update", "E:Update", "H:Update",
                                                "A:LateUpdate", "C:LateUpdate", "D:LateUpdate",
                                                "E:LateUpdate", "G:LateUpdate", "H:LateUpdate"}));
}

TEST_F(SceneTest, ChangesDuringAPassTakeEffectAtOnceAndKeepTheOrder) {
    // A's Update (first in the pass) does something to B (second) in one frame; C comes last.
    struct Case {
        const char* what;
        // act runs inside A's Update and undo between two frames. A null undo means that the
        // change stays.
        std::function<void(World&, Node*b)> act, undo;
        std::vector<std::string> frame, next;
    };
    const std::vector<std::string> all = {"A:Update",     "B:Update",     "C:Update",
                                          "A:LateUpdate", "B:LateUpdate", "C:LateUpdate"};
    const std::vector<std::string> withoutB = {"A:Update", "C:Update", "A:LateUpdate", "C:LateUpdate"};
    // Disabling sends OnDisable at once, in the middle of the pass. Destroying silences B at once
    // but leaves OnDisable and OnDestroy to the end of the frame. An added component wakes at once
    // and joins the passes in the next frame.
    const Case cases[] = {
        {"disable B",
         [](World&, Node* b) { b->GetComponent<Recorder>()->SetEnabled(false); },
         [](World&, Node* b) { b->GetComponent<Recorder>()->SetEnabled(true); },
         {"A:Update", "B:OnDisable", "C:Update", "A:LateUpdate", "C:LateUpdate"},
         all},
        {"deactivate B's parent",
         [](World&, Node* b) { b->parent()->SetActive(false); },
         [](World&, Node* b) { b->parent()->SetActive(true); },
         {"A:Update", "B:OnDisable", "C:Update", "A:LateUpdate", "C:LateUpdate"},
         all},
        {"destroy B",
         [](World& w, Node* b) { w.Destroy(b->GetComponent<Recorder>()); },
         nullptr,
         {"A:Update", "C:Update", "A:LateUpdate", "C:LateUpdate", "B:OnDisable", "B:OnDestroy"},
         withoutB},
        {"destroy B's parent",
         [](World& w, Node* b) { w.Destroy(b->parent()); },
         nullptr,
         {"A:Update", "C:Update", "A:LateUpdate", "C:LateUpdate", "B:OnDisable", "B:OnDestroy"},
         withoutB},
        {"add N",
         [](World& w, Node*) { w.CreateNode("N")->AddComponent<Recorder>(); },
         nullptr,
         {"A:Update", "N:Awake", "N:OnEnable", "B:Update", "C:Update", "A:LateUpdate", "B:LateUpdate",
          "C:LateUpdate"},
         {"N:Start", "A:Update", "B:Update", "C:Update", "N:Update", "A:LateUpdate", "B:LateUpdate",
          "C:LateUpdate", "N:LateUpdate"}},
    };
    for (const Case& c : cases) {
        Restart();
        bool acted = false;
        Node* holder = world().CreateNode("HoldsB");
        Node* b = nullptr;
        // b is captured by reference because it is still null here: A has to be created before B
        // to update first. The captured locals end with this iteration, so no further frame may
        // run on this world after it.
        world().CreateNode("A")->AddComponent<Recorder>()->onUpdate = [&](Recorder& self) {
            // Acts once, so the following frame shows the lasting result and not a second change.
            if (!std::exchange(acted, true)) c.act(self.world(), b);
        };
        b = world().CreateNode("B", holder);
        b->AddComponent<Recorder>();
        world().CreateNode("C")->AddComponent<Recorder>();
        // Holds the action back during the frame that runs the Starts; it is armed again just
        // before the frame under test.
        acted = true;
        Step();  // Start
        acted = false;
        Take();
        Step();
        EXPECT_EQ(Take(), c.frame) << c.what;
        if (c.undo) c.undo(world(), b);
        // Drops the OnEnable that undo causes. B must then be back between A and C, without a
        // second Start.
        Take();
        Step();
        EXPECT_EQ(Take(), c.next) << c.what;
    }
}

TEST_F(SceneTest, ListsByClassFollowComponentsAsTheyComeAndGo) {
    Node* n = world().CreateNode("N");
    EXPECT_TRUE(world().FindAll<Recorder>(true).empty());  // asked before any exists
    auto* plain = n->AddComponent<Plain>();
    auto* a = n->AddComponent<Recorder>();
    auto* square = n->AddComponent<Square>();
    auto* d = world().CreateNode("M")->AddComponent<Inherits>();
    // The list for a class includes its subclasses, in order of creation across nodes.
    EXPECT_EQ(world().FindAll<Recorder>(true), (std::vector<Recorder*>{a, d}));
    EXPECT_EQ(world().ComponentsOf<Plain>().size(), 1u);  // first asked after it was made
    EXPECT_EQ(n->GetComponent<Recorder>(), a);
    EXPECT_EQ(plain->As<Recorder>(), nullptr);
    // A component found as an interface it also is: the pointer is the interface's own.
    Shape* shape = square;
    // Both sides are Shape pointers, so the comparison holds only if the lookup converted the
    // component to its Shape base.
    EXPECT_EQ(world().FindFirst<Shape>(), shape);
    EXPECT_EQ(n->GetComponent<Shape>(), shape);
    EXPECT_EQ(square->As<Shape>()->sides(), 4);

    world().Destroy(a);
    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world().FindAll<Recorder>(true), std::vector<Recorder*>{d});
    // FindAll leaves out a component being destroyed, but ComponentsOf still lists it, so both a
    // and d count here.
    EXPECT_EQ(world().ComponentsOf<Recorder>().size(), 2u);  // listed until the end of the frame
    Step();
    EXPECT_EQ(world().ComponentsOf<Recorder>().size(), 1u);
    d->SetEnabled(false);
    EXPECT_TRUE(world().FindAll<Recorder>().empty());
    EXPECT_EQ(world().FindFirst<Recorder>(true), d);
    // A view held while a class nobody asked about before gets its list.
    const auto recorders = world().ComponentsOf<Recorder>();
    // Local to this test, so its first query is the one below. That query must not disturb the
    // view already held in recorders.
    struct AskedLast : Component {};
    EXPECT_TRUE(world().FindAll<AskedLast>(true).empty());
    ASSERT_EQ(recorders.size(), 1u);
    EXPECT_EQ(recorders[0], d);
}

TEST_F(SceneTest, SiblingOrderAndFind) {
    Node* p = world().CreateNode("P");
    Node* a = world().CreateNode("a", p);
    Node* b = world().CreateNode("b", p);
    Node* c = world().CreateNode("c", b);
    // The order becomes b, a, which puts a at index 1.
    b->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // A negative index is clamped to 0.
    a->SetSiblingIndex(-5);
    EXPECT_EQ(a->GetSiblingIndex(), 0);
    // Find follows a path relative to p and gives null when a part is missing, whereas FindDeep
    // looks for a bare name at any depth.
    EXPECT_EQ(p->Find("b/c"), c);
    EXPECT_EQ(p->Find("b/x"), nullptr);
    EXPECT_EQ(p->FindDeep("c"), c);
    // p has two children, and an index past the end gives null.
    EXPECT_EQ(p->GetChild(7), nullptr);
}

}  // namespace
