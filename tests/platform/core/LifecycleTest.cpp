// The order in which the engine calls component hooks.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

using namespace eng;

namespace {

// Runs an Engine by hand, one Frame at a time, and checks which hooks fire and in what order. Each
// Probe hook appends "label.Hook" to this shared list; SetUp empties it, and Take returns what has
// gathered and empties it again, so an expectation covers just the calls since the last Take.
// Tests build objects, often drop the set-up calls with a bare Take, then activate, destroy or
// step frames and compare. Other tests check handles, lookups and copies against the same engine.
std::vector<std::string> g_seen;

class Probe : public Behaviour {
  public:
    std::string label = "?";
    bool deactivateSelfInStart = false;
    void Awake() override { Seen("Awake"); }
    void OnEnable() override { Seen("OnEnable"); }
    void Start() override {
        Seen("Start");
        if (deactivateSelfInStart) gameObject().SetActive(false);
    }
    void FixedUpdate() override { Seen("FixedUpdate"); }
    void Update() override { Seen("Update"); }
    void LateUpdate() override { Seen("LateUpdate"); }
    void OnDisable() override { Seen("OnDisable"); }
    void OnDestroy() override { Seen("OnDestroy"); }

  private:
    void Seen(const char* hook) { g_seen.push_back(label + "." + hook); }
};

// Only Start: it must never be put on the per-frame lists.
class StartOnly : public Behaviour {
  public:
    int starts = 0;
    void Start() override { ++starts; }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_seen.clear(); }
    // The label is set only after AddComponent returns, so a hook that runs inside that call logs
    // under "?". Tests that compare Awake of a probe added here therefore create the object with
    // false and Commit it later.
    Probe* AddProbe(GameObject* go, const std::string& label) {
        auto* p = go->AddComponent<Probe>();
        p->label = label;
        return p;
    }
    std::vector<std::string> Take() {
        auto v = g_seen;
        g_seen.clear();
        return v;
    }
    Engine e;
};

using Seen = std::vector<std::string>;

TEST_F(LifecycleTest, SceneLoadWakesEveryoneBeforeAnyStart) {
    GameObject* a = e.CreateObject("a", false);
    GameObject* b = e.CreateObject("b", false);
    b->transform().SetParent(&a->transform());
    GameObject* off = e.CreateObject("off", false);
    off->SetActive(false);
    AddProbe(a, "a");
    AddProbe(b, "b");
    AddProbe(off, "off");
    // Only roots are handed over: b is reached through its parent a. The inactive root is
    // committed too, yet none of its hooks run.
    e.Commit({a, off});
    // Awake and OnEnable come as a pair per object, parent before child, rather than all Awakes
    // first.
    EXPECT_EQ(Take(), (Seen{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    e.Frame(0.02f);
    // Each phase passes over all objects before the next phase begins. A frame of 0.02 s holds
    // exactly one fixed step.
    EXPECT_EQ(Take(), (Seen{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                            "a.LateUpdate", "b.LateUpdate"}));
    // An inactive object wakes when it is first activated; Start comes at the next frame.
    off->SetActive(true);
    EXPECT_EQ(Take(), (Seen{"off.Awake", "off.OnEnable"}));
    e.Frame(0.02f);
    EXPECT_EQ(Take().front(), "off.Start");
}

TEST_F(LifecycleTest, FixedStepsPerFrameFollowScaledTime) {
    GameObject* a = e.CreateObject("a");
    AddProbe(a, "a");
    e.Frame(0.01f);  // Start, no fixed step yet
    // Drops whatever was logged before, runs one frame and counts the fixed steps of that frame
    // alone.
    auto count = [&](float dt) {
        Take();
        e.Frame(dt);
        auto v = Take();
        return std::count(v.begin(), v.end(), "a.FixedUpdate");
    };
    // The rows run in order on one engine, and each inherits the time the last one left over. The
    // opening frame leaves 0.01 s, so 0.01 more makes one step of 0.02; later 0.05 gives two steps
    // and leaves 0.01, and 0.1 on top of that gives five. The capped row must drop its backlog, or
    // the row at scale 0 would still run steps. Reordering the rows changes the expected counts.
    struct Case {
        float timeScale, dt;
        long steps;
    } cases[] = {{1, 0.01f, 1}, {1, 0.02f, 1},    {1, 0.05f, 2},   {1, 0.1f, 5}, {1, 1.0f, 8} /* capped */,
                 {0, 1.0f, 0},  {0.01f, 1.0f, 0}, {0.01f, 1.0f, 1} /* 0.02 s of game time after two */};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        EXPECT_EQ(count(c.dt), c.steps) << "scale " << c.timeScale << " dt " << c.dt;
    }
}

TEST_F(LifecycleTest, DeactivationDisablesSubtreeAndActivationReenables) {
    GameObject* a = e.CreateObject("a");
    GameObject* b = e.CreateObject("b");
    b->transform().SetParent(&a->transform());
    AddProbe(a, "a");
    AddProbe(b, "b");
    e.Frame(0.02f);
    Take();
    // Only a is switched: b keeps its own active flag, which is why it comes back by itself when a
    // does. The hooks run inside SetActive, with no frame needed, parent first.
    a->SetActive(false);
    EXPECT_EQ(Take(), (Seen{"a.OnDisable", "b.OnDisable"}));
    EXPECT_FALSE(b->ActiveInHierarchy());
    e.Frame(0.02f);
    EXPECT_EQ(Take(), Seen{});
    a->SetActive(true);
    // Waking is once only as well: reactivation brings OnEnable without another Awake.
    EXPECT_EQ(Take(), (Seen{"a.OnEnable", "b.OnEnable"}));
    e.Frame(0.02f);
    auto v = Take();
    EXPECT_EQ(std::count(v.begin(), v.end(), "a.Start"), 0) << "Start runs once only";
}

TEST_F(LifecycleTest, DisabledComponentSkipsHooksButStillAwakes) {
    GameObject* a = e.CreateObject("a", false);
    Probe* p = AddProbe(a, "a");
    // Must come before Commit, so that the component is already disabled when its object wakes.
    p->SetEnabled(false);
    e.Commit({a});
    EXPECT_EQ(Take(), Seen{"a.Awake"});
    e.Frame(0.02f);
    EXPECT_EQ(Take(), Seen{});
    // Enabling calls OnEnable at once, but the Start held back until now waits for the next frame.
    p->SetEnabled(true);
    EXPECT_EQ(Take(), Seen{"a.OnEnable"});
    e.Frame(0.02f);
    EXPECT_EQ(Take().front(), "a.Start");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* a = e.CreateObject("a");
    GameObject* b = e.CreateObject("b");
    b->transform().SetParent(&a->transform());
    AddProbe(a, "a");
    AddProbe(b, "b");
    e.Frame(0.02f);
    Take();
    // Refs rather than plain pointers, because these can still be asked about their object once it
    // has been freed.
    Ref<GameObject> ra(a), rb(b);
    // Only the parent is named; the child goes with it, as rb shows below.
    e.Destroy(a);
    EXPECT_TRUE(ra) << "still there until the frame ends";
    e.Frame(0.02f);
    auto v = Take();
    // This frame still updates it, then it goes: disable all, then destroy all.
    Seen tail(v.end() - 4, v.end());
    EXPECT_EQ(tail, (Seen{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_EQ(e.Find("a"), nullptr);
}

// StartOnly is added before the probe, so its Start has already run when the probe's Start
// switches their object off. OnDisable follows inside that SetActive call, and the rest of the
// frame's hooks are skipped for the object.
TEST_F(LifecycleTest, StartRunsOnlyWhileEnabledAndHooksCostNothingWhenNotOverridden) {
    GameObject* a = e.CreateObject("a");
    auto* s = a->AddComponent<StartOnly>();
    Probe* p = AddProbe(a, "a");
    p->deactivateSelfInStart = true;
    Take();
    e.Frame(0.02f);
    EXPECT_EQ(s->starts, 1);
    EXPECT_EQ(Take(), (Seen{"a.Start", "a.OnDisable"}));
    EXPECT_EQ(HookMaskOf<StartOnly>(), 0u);
    // Probe overrides every hook used here, yet its mask holds just the three per-frame ones; that
    // is why StartOnly's mask is 0.
    EXPECT_EQ(HookMaskOf<Probe>(), unsigned(kHookFixedUpdate | kHookUpdate | kHookLateUpdate));
}

TEST_F(LifecycleTest, LookupsSeeActiveObjectsOnly) {
    GameObject* root = e.CreateObject("root");
    GameObject* a = e.CreateObject("car");
    a->SetTag("Bus");
    a->transform().SetParent(&root->transform());
    EXPECT_EQ(e.Find("car"), a);
    EXPECT_EQ(e.Find("root/car"), a);
    EXPECT_EQ(e.FindWithTag("Bus"), a);
    // The car's own flag stays on; an inactive ancestor is enough to hide it from lookups by name
    // and by tag.
    root->SetActive(false);
    EXPECT_EQ(e.Find("car"), nullptr);
    EXPECT_EQ(e.FindWithTag("Bus"), nullptr);
    EXPECT_TRUE(e.FindAllWithTag("Bus").empty());
}

// Carries one reference into the copied tree, one out of it and a plain value, so the copy test
// can tell remapping from plain copying.
class Holder : public Behaviour {
  public:
    Ref<GameObject> child;
    Ref<GameObject> outside;
    int value = 0;
    static void Describe(Schema<Holder>& s) {
        s.Field("child", &Holder::child).Field("outside", &Holder::outside).Field("value", &Holder::value);
    }
};
SR_REGISTER_COMPONENT(Holder)

TEST_F(LifecycleTest, InstantiateCopiesComponentsAndRemapsInnerReferences) {
    GameObject* outside = e.CreateObject("outside");
    GameObject* src = e.CreateObject("boom");
    GameObject* child = e.CreateObject("spark");
    child->transform().SetParent(&src->transform());
    auto* h = src->AddComponent<Holder>();
    h->child = child;
    h->outside = outside;
    h->value = 7;
    AddProbe(child, "spark");
    Take();
    GameObject* copy = e.Instantiate(*src, Vector3(1, 2, 3), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(copy->Name(), "boom(Clone)");
    auto* hc = copy->GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->value, 7);
    ASSERT_TRUE(hc->child);
    EXPECT_NE(hc->child.Get(), child);
    // A reference to the original spark would fail here, since that one's parent is the source
    // object. The handle must lead to the spark made for this copy.
    EXPECT_EQ(hc->child->transform().Parent(), &copy->transform());
    EXPECT_EQ(hc->outside.Get(), outside) << "references outside the copy stay";
    // The copied probe already logs as "spark" in Awake, so its fields are filled in before its
    // first hook runs.
    EXPECT_EQ(Take(), (Seen{"spark.Awake", "spark.OnEnable"}));
    EXPECT_FLOAT_EQ(copy->transform().Position().y, 2);
}

TEST_F(LifecycleTest, HandlesReadNullAfterDestroy) {
    GameObject* a = e.CreateObject("a");
    Probe* p = AddProbe(a, "a");
    Ref<Probe> rp(p);
    Ref<Transform> rt(&a->transform());
    // Frees the object inside the call, unlike Destroy, which waits for the end of a frame.
    e.DestroyImmediate(a);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rt);
    // The slot is reused by a new object; the old handle still reads null.
    GameObject* b = e.CreateObject("b");
    AddProbe(b, "b");
    EXPECT_FALSE(rp);
}

TEST_F(LifecycleTest, SurvivorsKeepTheirHierarchyAcrossUnload) {
    GameObject* keep = e.CreateObject("consent");
    GameObject* kid = e.CreateObject("kid");
    kid->transform().SetParent(&keep->transform());
    e.DontDestroyOnLoad(kid);  // marks its root
    GameObject* gone = e.CreateObject("level");
    AddProbe(gone, "level");
    e.Frame(0.02f);
    Take();
    // Hooks of the unloaded objects run within this call; no frame follows before the check.
    e.UnloadScene();
    EXPECT_EQ(Take(), (Seen{"level.OnDisable", "level.OnDestroy"}));
    // Finding the kid by its path proves that the parent survived and that the link between them
    // is intact.
    EXPECT_EQ(e.Find("consent/kid"), kid);
    EXPECT_EQ(e.Find("level"), nullptr);
}

}  // namespace
