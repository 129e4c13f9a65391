// Scene files read into staged objects: every field kind, references, prefabs and their
// overrides, and the messages of a refused file.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneTestComponents.h"
#include "platform/scene/SceneWriter.h"

using namespace eng;

namespace {

// The name passed beside the scene text. The expected messages below start with it, so they are
// built from this constant instead of repeating the path.
const char* kLabel = "assets/scenes/Test.json";

// Googletest builds a fresh fixture for each test, so prefabs added to the catalog and objects
// staged in the engine by one test are gone in the next. Within one test they stay, which matters
// to the tests that load many texts in a loop.
class SceneLoaderTest : public ::testing::Test {
  protected:
    // Builds the text as a scene and hands back the whole result, refused or not, so a test can
    // look at errors and warnings. Nothing is committed here.
    SceneBuild Load(const std::string& text) { return SceneLoader::Build(e, catalog, {kLabel, text}); }
    // Loads a scene that must be sound.
    std::vector<GameObject*> LoadOk(const std::string& text) {
        // Joins the errors into the failure text, so a scene refused by mistake shows its reasons.
        // The check is EXPECT because googletest's ASSERT macros cannot be used in a function that
        // returns a value. The roots are therefore returned even after a failure, and callers
        // assert their count before indexing.
        SceneBuild b = Load(text);
        std::string all;
        for (auto& m : b.errors) all += m + "\n";
        EXPECT_TRUE(b.ok) << all;
        return b.roots;
    }
    // Follows a path of child names below g, as in At(g, "Rod/Tip"). Both a null g and a path that
    // finds nothing give null, so calls can be nested and the result can serve directly as a test
    // of presence.
    static GameObject* At(GameObject* g, std::string_view path) {
        Transform* t = g ? g->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }

    Engine e;
    // The path names no real directory, so the prefabs these tests use come from AddPrefab, which
    // has to run before the Load that needs them.
    SceneCatalog catalog{"/nonexistent-assets"};
};

// Numbers compared with a tolerance (rotations go through quaternions and back).
void ExpectJsonNear(const Json& a, const Json& b, const std::string& where = "") {
    // Numbers are handled ahead of the type comparison because Json gives integers, unsigned
    // integers and floats different types: 1 and 1.0 would fail that comparison although they are
    // equal. The tolerance is absolute, 0.001 whatever the size of the value.
    if (a.is_number() && b.is_number()) {
        EXPECT_NEAR(a.get<double>(), b.get<double>(), 1e-3) << where;
        return;
    }
    // A failing ASSERT leaves just this call of the function. The caller goes on with its
    // remaining members, so one run can report several differences, each with its own path in
    // where.
    ASSERT_EQ(a.type(), b.type()) << where;
    if (a.is_object()) {
        // Keys within an object are unique, so equal sizes plus finding each key of a in b prove
        // that both have the same keys.
        ASSERT_EQ(a.size(), b.size()) << where << ": " << a.dump() << " vs " << b.dump();
        for (auto it = a.begin(); it != a.end(); ++it) {
            // This has to come before b[it.key()]: b is const, and indexing a const Json object
            // with a key it lacks is undefined.
            ASSERT_TRUE(b.contains(it.key())) << where << "." << it.key();
            ExpectJsonNear(*it, b[it.key()], where + "." + it.key());
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (size_t i = 0; i < a.size(); ++i)
            ExpectJsonNear(a[i], b[i], where + "[" + std::to_string(i) + "]");
    } else {
        // Strings, booleans and nulls must match exactly.
        EXPECT_EQ(a, b) << where;
    }
}

// Builds a scene in code, writes it, destroys it and loads the text back. The loaded fields are
// then compared with the values set here, the loaded scene is written once more, and finally its
// bindings are invoked. A new field kind needs a value here and a matching check after the load.
TEST_F(SceneLoaderTest, EveryFieldKindRoundTripsThroughTheWriter) {
    GameObject* root = e.CreateObject("Route", false);
    GameObject* gate = e.CreateObject("Gate", false);
    gate->transform().SetParent(&root->transform(), false);
    // Tag, layer, active state and transform are given distinctive values, so that a property lost
    // on the way shows up in the checks after the load.
    gate->SetTag("point");
    gate->SetLayer(4);
    gate->SetActive(false);
    gate->transform().SetLocalPosition({1, 2, 3});
    gate->transform().SetLocalEulerAngles({0, 90, 0});
    gate->transform().SetLocalScale({2, 2, 2});
    auto* door = gate->AddComponent<ScnDoor>();
    // Must differ from the 42 that onOpen passes to SetCode; otherwise the check after Invoke
    // could not tell a call from the loaded value.
    door->code = 7;
    door->SetEnabled(false);
    gate->AddComponent<ScnLamp>()->colour = Color(1, 0.5f, 0.25f, 0.5f);

    auto* p = root->AddComponent<ScnProbe>();
    p->flag = true;
    p->number = -123456;
    // 0.375 is 3/8, which binary floating point holds exactly, so the value can be compared with
    // plain equality after the trip through text.
    p->amount = 0.375f;
    // Compared letter by letter with the same literal after the load, so the two have to change
    // together.
    p->text = "Transport the millitary supplies";
    p->weather = ScnWeather::Foggy;
    p->v2 = {1.5f, -2};
    p->v3 = {3, 4, 5};
    p->v4 = {6, 7, 8, 9};
    p->turn = math::Euler({10, 20, 30});
    p->tint = Color(0.1f, 0.2f, 0.3f, 0.4f);
    p->clip = AssetRef<ScnClip>("Beep");
    // The references cover an object, its transform, a component on another object and, in other,
    // the very component that holds the field.
    p->object = gate;
    p->place = &gate->transform();
    p->door = door;
    p->other = p;
    p->times = {1, 2.5f};
    p->names = {"a", "b"};
    // The null stands between two set entries to show that an empty entry keeps its place and does
    // not shift root from index 2 to index 1.
    p->objects = {gate, nullptr, root};
    p->stops = {{"first", 1.5f, gate, {1, 2}}, {"second", 0, nullptr, {}}};
    // The bindings together cover the argument kinds: an integer here, and in onClose none, a
    // string, a boolean, a float and an object.
    p->onOpen = {gate, "ScnDoor", "SetCode", Arg(42)};
    p->onClose = {{gate, "", "Open", Arg()},
                  {gate, "ScnDoor", "Say", Arg("hello")},
                  {gate, "", "Toggle", Arg(true)},
                  {gate, "", "Scale", Arg(2.5f)},
                  {gate, "", "Follow", Arg(root)}};

    SceneWriter writer;
    Json written = writer.WriteScene({root});
    // The original goes before the load, so what is checked below has to come from the text. From
    // here on gate, door and p point to destroyed things and must not be used.
    e.DestroyImmediate(root);

    // Dumping to a string sends the document through the text parser as well, as a scene file
    // would go.
    auto roots = LoadOk(written.dump(2));
    ASSERT_EQ(roots.size(), 1u);
    GameObject* r = roots[0];
    GameObject* g = At(r, "Gate");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Tag(), "point");
    EXPECT_EQ(g->Layer(), 4);
    EXPECT_FALSE(g->ActiveSelf());
    EXPECT_EQ(g->transform().LocalPosition(), Vector3(1, 2, 3));
    // The rotation is stored as a quaternion but written in a form that has to be converted, so it
    // is compared by the angle between the two rotations, not component by component.
    EXPECT_LT(math::Angle(g->transform().LocalRotation(), math::Euler({0, 90, 0})), 1e-3f);
    EXPECT_EQ(g->transform().LocalScale(), Vector3(2, 2, 2));
    auto* d = g->GetComponent<ScnDoor>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->code, 7);
    EXPECT_FALSE(d->Enabled());
    EXPECT_EQ(g->GetComponent<ScnLamp>()->colour, Color(1, 0.5f, 0.25f, 0.5f));

    auto* q = r->GetComponent<ScnProbe>();
    ASSERT_TRUE(q);
    EXPECT_TRUE(q->flag);
    EXPECT_EQ(q->number, -123456);
    EXPECT_EQ(q->amount, 0.375f);
    EXPECT_EQ(q->text, "Transport the millitary supplies");
    EXPECT_EQ(q->weather, ScnWeather::Foggy);
    EXPECT_EQ(q->v2, Vector2(1.5f, -2));
    EXPECT_EQ(q->v3, Vector3(3, 4, 5));
    EXPECT_EQ(q->v4, Vector4(6, 7, 8, 9));
    EXPECT_LT(math::Angle(q->turn, math::Euler({10, 20, 30})), 1e-2f);
    EXPECT_EQ(q->tint, Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(q->clip.Get(), Assets<ScnClip>::Find("Beep"));
    // References are compared with the objects found in the loaded tree, which shows that they
    // were resolved inside the new scene.
    EXPECT_EQ(q->object.Get(), g);
    EXPECT_EQ(q->place.Get(), &g->transform());
    EXPECT_EQ(q->door.Get(), d);
    EXPECT_EQ(q->other.Get(), q);
    EXPECT_EQ(q->times, (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(q->names, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(q->objects.size(), 3u);
    EXPECT_EQ(q->objects[0].Get(), g);
    EXPECT_EQ(q->objects[1].Get(), nullptr);
    EXPECT_EQ(q->objects[2].Get(), r);
    ASSERT_EQ(q->stops.size(), 2u);
    EXPECT_EQ(q->stops[0].label, "first");
    EXPECT_EQ(q->stops[0].wait, 1.5f);
    EXPECT_EQ(q->stops[0].marker.Get(), g);
    EXPECT_EQ(q->stops[0].codes, (std::vector<int>{1, 2}));
    EXPECT_EQ(q->stops[1].marker.Get(), nullptr);

    // Written again, the loaded scene gives the same document.
    SceneWriter again;
    ExpectJsonNear(again.WriteScene(roots), written);

    // The bindings call into the loaded objects.
    EXPECT_TRUE(q->onOpen.Invoke());
    // The door was loaded with code 7, so 42 can only have come from the binding. It arrives
    // although the door is disabled and its object inactive: a binding does not ask for either.
    EXPECT_EQ(d->code, 42);
    ASSERT_EQ(q->onClose.size(), 5u);
    EXPECT_TRUE(InvokeAll(q->onClose));
    EXPECT_EQ(d->said, "hello");
    EXPECT_TRUE(d->open);
    EXPECT_EQ(d->scale, 2.5f);
    // The object argument was written as a reference and has to lead to the loaded root, not the
    // destroyed one it was made from.
    EXPECT_EQ(d->followed.Get(), r);
}

// Uses the journal component to record the order of lifecycle calls through three stages: after
// the build nothing has run, Commit runs Awake and OnEnable, and the first Frame runs Start.
TEST_F(SceneLoaderTest, ObjectsStayStagedUntilCommittedThenWakeBeforeAnyStart) {
    // The journal is shared by all its components and outlives a test, so entries left by earlier
    // work must be cleared before the order is compared.
    ScnJournal::Calls().clear();
    auto roots = LoadOk(R"({"objects": [
        {"name": "A", "components": [{"type": "ScnJournal", "fields": {"label": "a"}}],
         "children": [{"name": "B", "components": [{"type": "ScnJournal", "fields": {"label": "b"}}]}]},
        {"name": "Off", "active": false, "components": [{"type": "ScnJournal", "fields": {"label": "off"}}]},
        {"name": "Quiet", "components": [{"type": "ScnJournal", "enabled": false, "fields": {"label": "quiet"}}]}
    ]})");
    ASSERT_EQ(roots.size(), 3u);
    // Building alone must not run component code; otherwise a file refused halfway would already
    // have had effects.
    EXPECT_TRUE(ScnJournal::Calls().empty());
    EXPECT_EQ(e.Find("A"), nullptr);  // staged objects are not part of the running scene
    e.Commit(roots);
    // The parent comes before its child, and each object's Awake is followed directly by its
    // OnEnable. The inactive object gets no call at all. The disabled component on an active
    // object still gets Awake, but no OnEnable.
    EXPECT_EQ(ScnJournal::Calls(),
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "quiet.Awake"}));
    // Cleared so that the next comparison holds nothing but the calls made during the frame.
    ScnJournal::Calls().clear();
    e.Frame(0.02f);
    // Start reaches just the two components that were enabled. "quiet" had its Awake but gets no
    // Start while it is disabled.
    EXPECT_EQ(ScnJournal::Calls(), (std::vector<std::string>{"a.Start", "b.Start"}));
    EXPECT_EQ(e.Find("A/B"), At(roots[0], "B"));
}

// An id may stand for an object or for a component, and the type of the field decides what is
// taken from it. The same id "gate" gives a door, a transform or the object itself, depending on
// the field.
TEST_F(SceneLoaderTest, ReferencesNameObjectsOrComponentsById) {
    auto roots = LoadOk(R"({"objects": [
        // Comments are allowed: designers write these by hand.
        {"id": "gate", "name": "Gate", "components": [
            {"type": "ScnLamp"},
            {"type": "ScnDoor", "id": "second", "fields": {"code": 2}},
            {"type": "ScnDoor", "fields": {"code": 3}}]},
        {"name": "Watcher", "components": [{"type": "ScnProbe", "fields": {
            "door": "gate", "other": null, "place": "gate",
            "objects": ["gate", null], "stops": [{"marker": "gate"}]}}]},
        {"name": "Second", "components": [{"type": "ScnProbe", "fields": {"door": "second"}}]}
    ]})");
    ASSERT_EQ(roots.size(), 3u);
    auto doors = roots[0]->GetComponents<ScnDoor>();
    auto* w = roots[1]->GetComponent<ScnProbe>();
    // The lamp is listed before the doors on this object and is passed over, because the field
    // asks for a ScnDoor.
    EXPECT_EQ(w->door.Get(), doors[0]);  // an object id: its first component of the type
    EXPECT_EQ(w->place.Get(), &roots[0]->transform());
    EXPECT_EQ(w->objects[0].Get(), roots[0]);
    EXPECT_EQ(w->stops[0].marker.Get(), roots[0]);
    EXPECT_EQ(roots[2]->GetComponent<ScnProbe>()->door.Get(), doors[0]);  // a component id: that one
    // Ties the ids to the text: the component called "second" follows the lamp in the list but is
    // the first door, so it is the one with code 2 and both door references meet in it.
    EXPECT_EQ(doors[0]->code, 2);
}

// A scene that leaves a required reference empty still loads, with one line per empty field
// naming the file, the object, the component and the field. Optional ones stay silent, a list
// counts as filled with one entry set, and a prefab file alone is not judged (its instances are).
TEST_F(SceneLoaderTest, EmptyRequiredReferencesAreNamedOnceWithoutRefusingTheScene) {
    // The probe on Empty fills none of its required fields, since a list holding just null counts
    // as empty. The probe on Full sets them all, with the object's own id serving for the object,
    // its transform and its door.
    const std::string text = R"({"objects": [
        {"name": "Route", "children": [
            {"name": "Empty", "components": [{"type": "ScnProbe", "fields": {"objects": [null]}}]}]},
        {"id": "full", "name": "Full", "components": [
            {"type": "ScnDoor"},
            {"type": "ScnProbe", "fields": {"object": "full", "place": "full", "door": "full",
                                            "objects": [null, "full"]}}]}
    ]})";
    // Load is used here instead of LoadOk because the warnings are needed, and LoadOk returns just
    // the roots.
    SceneBuild b = Load(text);
    ASSERT_TRUE(b.ok);
    ASSERT_EQ(b.roots.size(), 2u);
    std::string all;
    for (auto& w : b.warnings) all += w + "\n";
    const std::string at = std::string(kLabel) + ": Route/Empty: ScnProbe.";
    // The joined warnings are compared as a whole, so an extra line, a repeated one or a changed
    // order fails too. That is also how silence about the optional fields and about Full is
    // checked.
    EXPECT_EQ(all, at + "object: required reference is empty\n" + at +
                       "place: required reference is empty\n" + at + "door: required reference is empty\n" +
                       at + "objects: required reference is empty\n");
    for (GameObject* g : b.roots) e.DestroyImmediate(g);

    // The same kind of empty probe, built as a prefab file. The kind passed at the end is what
    // keeps the loader quiet about it.
    SceneBuild prefab = SceneLoader::Build(
        e, catalog, {"assets/prefabs/Test.json", R"({"name": "P", "components": [{"type": "ScnProbe"}]})"},
        SceneLoader::Kind::Prefab);
    EXPECT_TRUE(prefab.ok);
    EXPECT_TRUE(prefab.warnings.empty());
    for (GameObject* g : prefab.roots) e.DestroyImmediate(g);
}

// A reference is set as it is read when its target is built already, else at the end: both
// kinds, and references to the object's own later component, end up alike.
TEST_F(SceneLoaderTest, ReferencesBackwardForwardAndToTheirOwnObjectEndUpAlike) {
    // In First, object and other point ahead to the second object, place points to the object
    // being read, and ownDoor is a component listed after the probe. In Last, object, door and the
    // binding's target point back to First.
    auto roots = LoadOk(R"({"objects": [
        {"id": "first", "name": "First", "components": [
            {"type": "ScnProbe", "fields": {"object": "last", "place": "first", "door": "ownDoor",
                                            "other": "lastProbe", "objects": ["last", "first", null]}},
            {"type": "ScnDoor", "id": "ownDoor"}]},
        {"id": "last", "name": "Last", "components": [
            {"type": "ScnProbe", "id": "lastProbe", "fields": {"object": "first", "door": "first",
             "other": "last", "onOpen": {"target": "first", "component": "ScnDoor", "operation": "Open"}}}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    auto* first = roots[0]->GetComponent<ScnProbe>();
    auto* last = roots[1]->GetComponent<ScnProbe>();
    auto* door = roots[0]->GetComponent<ScnDoor>();
    EXPECT_EQ(first->object.Get(), roots[1]);
    EXPECT_EQ(first->place.Get(), &roots[0]->transform());
    EXPECT_EQ(first->door.Get(), door);
    EXPECT_EQ(first->other.Get(), last);
    ASSERT_EQ(first->objects.size(), 3u);
    EXPECT_EQ(first->objects[0].Get(), roots[1]);
    EXPECT_EQ(first->objects[1].Get(), roots[0]);
    EXPECT_EQ(first->objects[2].Get(), nullptr);
    EXPECT_EQ(last->object.Get(), roots[0]);
    EXPECT_EQ(last->door.Get(), door);
    // "last" is the id of the object, and its first ScnProbe is the one that holds this field, so
    // the reference leads back to its own component.
    EXPECT_EQ(last->other.Get(), last);
    EXPECT_EQ(last->onOpen.target.Get(), roots[0]);
}

// Messages about references come after those about values, in the order the references
// were read, whether their targets came before them or not.
TEST_F(SceneLoaderTest, ReferenceMessagesKeepTheOrderTheyWereReadIn) {
    // B's bad number is read after A's bad references but is reported first, as it is an error
    // about a value. Within A, door comes before object although the text has them the other way
    // round, because the members of a JSON object are walked in key order. The door targets cover
    // both cases: "later" is built after its reference, "lamp" before it.
    SceneBuild b = Load(R"({"objects": [
        {"id": "a", "name": "A", "components": [
            {"type": "ScnLamp", "id": "lamp"},
            {"type": "ScnProbe", "fields": {"object": "nobody", "door": "later"}}]},
        {"name": "B", "components": [{"type": "ScnProbe", "fields": {"door": "lamp", "number": "x", "other": "a"}}]},
        {"id": "later", "name": "C"}
    ]})");
    EXPECT_FALSE(b.ok);
    const std::vector<std::string> want = {
        "B: ScnProbe.number: expected an integer",
        "A: ScnProbe.door: 'later' (C) has no ScnDoor component",
        "A: ScnProbe.object: unknown id 'nobody'",
        "B: ScnProbe.door: 'lamp' is a ScnLamp, not a ScnDoor",
    };
    // The exact count also shows that B's reference to "a" gives no message: A does have a
    // ScnProbe.
    ASSERT_EQ(b.errors.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NE(b.errors[i].find(want[i]), std::string::npos) << i << ": " << b.errors[i];
}

// ---- Prefabs ---------------------------------------------------------------------------

const char* kGatePrefab = R"({
    "name": "Gate", "tag": "point",
    "components": [
        {"type": "ScnDoor", "id": "door", "fields": {"code": 1}},
        {"type": "ScnProbe", "fields": {"object": "lamp", "door": "door", "text": "gate"}}],
    "children": [
        {"id": "lamp", "name": "Lamp", "components": [
            {"type": "ScnLamp", "fields": {"range": 5}}, {"type": "ScnLamp", "fields": {"range": 6}}]},
        {"name": "Rod", "children": [{"name": "Tip"}]}]
})";

// Places the same prefab three times: once with just a transform, once with overrides and
// additions, and once bare. The first instance serves as the control for the second, since
// whatever is overridden in Gate2 must still have the prefab's value in Gate1.
TEST_F(SceneLoaderTest, PrefabInstancesTakeTheirOverridesAndKeepTheirOwnReferences) {
    catalog.AddPrefab("Gate", kGatePrefab);
    auto roots = LoadOk(R"({"objects": [
        {"id": "route", "name": "Route", "children": [
            {"prefab": "Gate", "id": "gate1", "name": "Gate1", "transform": {"position": [0, 0, 10]}},
            {"prefab": "Gate", "id": "gate2", "name": "Gate2", "active": false,
             "transform": {"position": [0, 0, 20]},
             "overrides": {
                 "": {"ScnDoor": {"code": 2}, "ScnProbe": {"object": "route"}},
                 "Lamp": {"active": false, "ScnLamp[1]": {"range": 9}},
                 "Rod/Tip": {"name": "Point", "transform": {"scale": [2, 2, 2]}}},
             "components": [{"type": "ScnJournal", "fields": {"label": "extra"}}],
             "children": [{"name": "Sign"}]},
            {"prefab": "Gate"}]},
        {"name": "Watcher", "components": [{"type": "ScnProbe", "fields": {
            "object": "gate2/lamp", "door": "gate1/door", "objects": ["gate1", "gate2"]}}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    GameObject* g1 = At(roots[0], "Gate1");
    GameObject* g2 = At(roots[0], "Gate2");
    ASSERT_TRUE(g1 && g2);
    EXPECT_TRUE(At(roots[0], "Gate")) << "an instance without a name takes the prefab's";

    // Each instance's inner references point into that instance.
    auto* p1 = g1->GetComponent<ScnProbe>();
    // The prefab's id "lamp" is used by three instances in this scene without clashing, because it
    // is looked up within its own instance.
    EXPECT_EQ(p1->object.Get(), At(g1, "Lamp"));
    EXPECT_EQ(p1->door.Get(), g1->GetComponent<ScnDoor>());
    EXPECT_EQ(g1->GetComponent<ScnDoor>()->code, 1);
    EXPECT_EQ(g1->Tag(), "point");
    EXPECT_EQ(g1->transform().LocalPosition().z, 10);
    auto lamps1 = At(g1, "Lamp")->GetComponents<ScnLamp>();
    EXPECT_EQ(lamps1[0]->range, 5);
    EXPECT_EQ(lamps1[1]->range, 6) << "an override of one instance leaks into another";
    // Gate2 renames this child to Point, while here it keeps the prefab's name.
    EXPECT_TRUE(At(g1, "Rod/Tip"));

    // Overrides: values, an override reference resolved in the scene, children by path.
    auto* p2 = g2->GetComponent<ScnProbe>();
    // The prefab sets this field to its own "lamp". The override replaces it with "route", an id
    // that exists in the scene and not in the prefab.
    EXPECT_EQ(p2->object.Get(), roots[0]);
    // An override touches the fields it names and nothing else in the component: door and text
    // keep what the prefab gave them.
    EXPECT_EQ(p2->door.Get(), g2->GetComponent<ScnDoor>());
    EXPECT_EQ(p2->text, "gate");
    EXPECT_EQ(g2->GetComponent<ScnDoor>()->code, 2);
    EXPECT_FALSE(g2->ActiveSelf());
    EXPECT_EQ(g2->transform().LocalPosition().z, 20);
    EXPECT_FALSE(At(g2, "Lamp")->ActiveSelf());
    auto lamps2 = At(g2, "Lamp")->GetComponents<ScnLamp>();
    // The index in ScnLamp[1] counts from zero among the components of that type, so the second
    // lamp goes from 6 to 9 and the first stays at 5.
    EXPECT_EQ(lamps2[0]->range, 5);
    EXPECT_EQ(lamps2[1]->range, 9);
    // The override finds the child by its prefab name, Rod/Tip, and renames it, so afterwards it
    // is reached as Rod/Point.
    ASSERT_TRUE(At(g2, "Rod/Point"));
    EXPECT_EQ(At(g2, "Rod/Point")->transform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(g2->GetComponent<ScnJournal>());
    // Children added by the instance follow those of the prefab. After Lamp and Rod, Sign is at
    // index 2, the last one.
    EXPECT_EQ(g2->transform().GetChild(g2->transform().ChildCount() - 1)->gameObject().Name(), "Sign");

    // The scene reaches inside instances with instance/inner ids.
    auto* w = roots[1]->GetComponent<ScnProbe>();
    // The reference goes by ids, "gate2/lamp", while the check goes by names, Gate2 and Lamp. The
    // two ways in must meet at the same object.
    EXPECT_EQ(w->object.Get(), At(g2, "Lamp"));
    EXPECT_EQ(w->door.Get(), g1->GetComponent<ScnDoor>());
    EXPECT_EQ(w->objects[1].Get(), g2);
}

// Stacks overrides from three files: RedGate varies Gate, Post holds a RedGate, and the scene
// places a Post. Each layer changes a different value, so the checks can tell which one was lost.
TEST_F(SceneLoaderTest, PrefabsNestAndVary) {
    catalog.AddPrefab("Gate", kGatePrefab);
    // A variant: the gate with a red lamp.
    catalog.AddPrefab("RedGate", R"({"prefab": "Gate", "name": "RedGate",
        "overrides": {"Lamp": {"ScnLamp": {"colour": "#ff0000"}}}})");
    catalog.AddPrefab("Post", R"({"name": "Post", "children": [
        {"prefab": "RedGate", "id": "gate", "overrides": {"": {"ScnDoor": {"code": 5}}}}]})");
    auto roots = LoadOk(R"({"objects": [
        {"prefab": "Post", "id": "post", "overrides": {"RedGate/Lamp": {"ScnLamp[1]": {"range": 1}}}},
        {"name": "Watcher", "components": [{"type": "ScnProbe", "fields": {"object": "post/gate/lamp"}}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    // The variant's own name replaces the one it takes from Gate, and the scene's override path
    // RedGate/Lamp depends on that.
    GameObject* gate = At(roots[0], "RedGate");
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->GetComponent<ScnDoor>()->code, 5);
    auto lamps = At(gate, "Lamp")->GetComponents<ScnLamp>();
    // A component name without an index means the first of its type. The colour has no alpha
    // digits and comes out opaque: ff is 255/255, so red is 1 and alpha is 1.
    EXPECT_EQ(lamps[0]->colour, Color(1, 0, 0, 1));
    // Set by the scene from outside, through Post into the gate nested in it; the Gate prefab
    // itself says 6.
    EXPECT_EQ(lamps[1]->range, 1);
    EXPECT_EQ(gate->GetComponent<ScnProbe>()->object.Get(), At(gate, "Lamp"));
    // The path post/gate/lamp has one id for each instance placed inside another. The step from
    // RedGate to Gate adds none, because a variant is the same object and not a child.
    EXPECT_EQ(roots[1]->GetComponent<ScnProbe>()->object.Get(), At(gate, "Lamp"));
}

// ---- Refused files ---------------------------------------------------------------------

struct BadCase {
    const char* what;
    std::string text;
    std::vector<std::string> expected;  // each must appear in one message
};

std::string Nested(int depth) {
    // Nested(2) gives "[[]]": brackets that are well formed at any depth, so a refusal is due to
    // the depth alone.
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

// Wraps a component in Level1/Route/Gate2, next to an object "other" with a lamp "lampId".
std::string Gate(const std::string& component) {
    // The text is pasted between the brackets of the components list, so it may hold several
    // components separated by commas. The cases that need a door on Gate2 itself make use of that.
    return R"({"objects": [{"name": "Level1", "children": [{"name": "Route", "children": [
        {"id": "gate", "name": "Gate2", "components": [)" +
           component + R"(]},
        {"id": "other", "name": "Other", "components": [{"type": "ScnLamp", "id": "lampId"}]}]}]}]})";
}

TEST_F(SceneLoaderTest, BadFilesAreRefusedWithMessagesThatSayWhere) {
    // The file label and the path of object names that messages about Gate2 start with. It has to
    // match the names used in Gate().
    const std::string at = std::string(kLabel) + ": Level1/Route/Gate2: ";
    const std::vector<BadCase> cases = {
        {"unknown component",
         Gate(R"({"type": "ScnDorr"})"),
         {at + "ScnDorr: unknown component type (did you mean 'ScnDoor'?)"}},
        {"unknown field",
         Gate(R"({"type": "ScnDoor", "fields": {"cod": 3}})"),
         {at + "ScnDoor.cod: unknown field (did you mean 'code'?)"}},
        {"wrong kind",
         Gate(R"({"type": "ScnDoor", "fields": {"code": "three"}})"),
         {at + "ScnDoor.code: expected an integer"}},
        {"wrong kind in a list",
         Gate(R"({"type": "ScnProbe", "fields": {"times": [1, "x"]}})"),
         {at + "ScnProbe.times[1]: expected a number"}},
        {"wrong kind in a record",
         Gate(R"({"type": "ScnProbe", "fields": {"stops": [{"wait": "long"}]}})"),
         {at + "ScnProbe.stops[0].wait: expected a number"}},
        {"unknown enum name",
         Gate(R"({"type": "ScnProbe", "fields": {"weather": "Snowy"}})"),
         {at + "ScnProbe.weather: expected one of Sunny (0), Rainy (1), Foggy (2)"}},
        {"dangling reference",
         Gate(R"({"type": "ScnProbe", "fields": {"object": "nobody"}})"),
         {at + "ScnProbe.object: unknown id 'nobody'"}},
        {"dangling reference in a list",
         Gate(R"({"type": "ScnProbe", "fields": {"objects": ["gate", "gaet"]}})"),
         {at + "ScnProbe.objects[1]: unknown id 'gaet' (did you mean 'gate'?)"}},
        {"reference to a component of another type",
         Gate(R"({"type": "ScnProbe", "fields": {"door": "lampId"}})"),
         {at + "ScnProbe.door: 'lampId' is a ScnLamp, not a ScnDoor"}},
        {"object without the component",
         Gate(R"({"type": "ScnProbe", "fields": {"door": "other"}})"),
         {at + "ScnProbe.door: 'other' (Level1/Route/Other) has no ScnDoor component"}},
        {"object reference given a component id",
         Gate(R"({"type": "ScnProbe", "fields": {"object": "lampId"}})"),
         {at + "ScnProbe.object: 'lampId' is the id of a component"}},
        {"reference into something that is no instance",
         Gate(R"({"type": "ScnProbe", "fields": {"object": "other/x"}})"),
         {"'other' is not a prefab instance"}},
        {"unknown operation in a binding",
         Gate(R"({"type": "ScnProbe", "fields": {"onOpen": {"target": "gate", "operation": "Opne"}}})"),
         {at + "ScnProbe.onOpen: unknown operation 'Opne' on 'Gate2'"}},
        {"binding argument of the wrong kind",
         Gate(R"({"type": "ScnDoor"}, {"type": "ScnProbe", "fields": {"onClose": [
              {"target": "gate", "component": "ScnDoor", "operation": "SetCode", "argument": "x"}]}})"),
         {at + "ScnProbe.onClose[0]: ScnDoor.SetCode takes int, the binding gives string"}},
        {"binding argument out of range",
         Gate(R"({"type": "ScnDoor"}, {"type": "ScnProbe", "fields": {"onOpen":
              {"target": "gate", "operation": "SetCode", "argument": 99999999999}}})"),
         {at + "ScnProbe.onOpen.argument: integer out of 32-bit range"}},
        {"huge float",
         Gate(R"({"type": "ScnLamp", "fields": {"range": 1e300}})"),
         {at + "ScnLamp.range: number out of range"}},
        {"huge vector",
         Gate(R"({"type": "ScnProbe", "fields": {"v3": [1e300, 0, 0]}})"),
         {at + "ScnProbe.v3: expected a vector3"}},
        {"huge integer",
         Gate(R"({"type": "ScnDoor", "fields": {"code": 123456789012345678901234567890}})"),
         {at + "ScnDoor.code: expected an integer"}},
        {"unknown component key",
         Gate(R"({"type": "ScnDoor", "feilds": {}})"),
         {at + "ScnDoor: unknown key 'feilds' (did you mean 'fields'?)"}},
        {"duplicate id",
         R"({"objects": [{"id": "a", "name": "A"}, {"name": "B", "children": [{"id": "a", "name": "C"}]}]})",
         {std::string(kLabel) + ": B/C: duplicate id 'a' (already used by A)"}},
        {"id with a slash",
         R"({"objects": [{"id": "a/b", "name": "A"}]})",
         {"A: id 'a/b': an id has no '/'"}},
        {"unknown object key",
         R"({"objects": [{"name": "A", "compnents": []}]})",
         {"objects[0]: unknown key 'compnents' (did you mean 'components'?)"}},
        {"layer out of range",
         R"({"objects": [{"name": "A", "layer": 40}]})",
         {"A: layer: expected an integer from 0 to 31"}},
        {"transform out of range",
         R"({"objects": [{"name": "A", "transform": {"position": [1e39, 0, 0]}}]})",
         {"A: transform.position: expected [x, y, z]"}},
        {"not an object", R"({"objects": [5]})", {"objects[0]: expected an object"}},
        {"not a scene", "[]", {std::string(kLabel) + ": expected a scene"}},
        {"no objects", "{}", {"a scene needs \"objects\""}},
        {"unknown top-level key",
         R"({"objects": [], "setings": {}})",
         {"unknown key 'setings' (did you mean 'settings'?)"}},
        {"overrides without a prefab",
         R"({"objects": [{"name": "A", "overrides": {}}]})",
         {"\"overrides\" belong to a prefab instance"}},
        {"unknown settings block",
         R"({"objects": [], "settings": {"lightning": {}}})",
         {std::string(kLabel) + ": settings.lightning: unknown settings block"}},
        {"malformed JSON",
         "{\"objects\": [\n  {\"name\": \"A\",,}\n]}",
         {std::string(kLabel) + ": line 2, column 16: syntax error"}},
        {"truncated JSON", R"({"objects": [{"name": )", {std::string(kLabel) + ": line 1, column"}},
        {"duplicate key", R"({"objects": [{"name": "A", "name": "B"}]})", {"objects[0].name: duplicate key"}},
        {"deep nesting",
         R"({"objects": [{"name": "A", "components": [{"type": "ScnProbe", "fields": {"times": )" +
             Nested(500) + "}}]}]}",
         {"nesting deeper than 128 levels"}},
        {"empty file", "", {std::string(kLabel) + ": line 1, column 1"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        SceneBuild b = Load(c.text);
        // EXPECT keeps the loop going after a failure, so one run shows the state of each case.
        EXPECT_FALSE(b.ok);
        EXPECT_TRUE(b.roots.empty());
        // The engine is shared by the cases of this loop, so an object left behind by one refused
        // text would be counted in those after it.
        EXPECT_EQ(e.ObjectCount(), 0u) << "a refused file leaves staged objects behind";
        std::string all;
        for (auto& m : b.errors) all += m + "\n";
        // The wanted text is searched for in the joined messages, so a case may produce further
        // messages without failing.
        for (auto& want : c.expected)
            EXPECT_NE(all.find(want), std::string::npos) << "want: " << want << "\ngot:\n" << all;
    }
}

TEST_F(SceneLoaderTest, PrefabMistakesAreReportedWhereTheyStand) {
    catalog.AddPrefab("Gate", kGatePrefab);
    // Loop and Ring contain each other. The cycle is reported when a scene places one of them, and
    // the message lists the way round from that one: Loop -> Ring -> Loop.
    catalog.AddPrefab("Loop", R"({"name": "Loop", "children": [{"prefab": "Ring"}]})");
    catalog.AddPrefab("Ring", R"({"name": "Ring", "children": [{"prefab": "Loop"}]})");
    catalog.AddPrefab("Twins", R"({"name": "Twins", "children": [{"name": "T"}, {"name": "T"}]})");
    // Thirty levels of children, twice over: deeper than a scene may be.
    auto chain = [](const std::string& inner) {
        // Wraps the given object from the inside out, so the result is thirty objects named "n"
        // with inner at the bottom. A level costs two levels of JSON nesting, an object and a
        // list, which makes about 60 and stays below the parser's limit of 128.
        std::string s = inner;
        for (int i = 0; i < 30; ++i) s = R"({"name": "n", "children": [)" + s + "]}";
        return s;
    };
    // Neither file is too deep by itself. Placed inside Deep, Deeper brings the hierarchy to 30 +
    // 30 + 1 = 61 objects, over the limit of 50, so the depth has to be counted across prefab
    // borders.
    catalog.AddPrefab("Deep", chain(R"({"prefab": "Deeper"})"));
    catalog.AddPrefab("Deeper", chain(R"({"name": "leaf"})"));
    catalog.AddPrefab(
        "Broken", R"({"name": "Broken", "components": [{"type": "ScnLamp", "fields": {"range": "far"}}]})");
    // The messages name the place to correct. A wrong override is reported against the scene, with
    // the prefab's name standing in for a missing instance name. A mistake within a prefab names
    // the prefab file first, then the scene that uses it, then the instance.
    const std::vector<BadCase> cases = {
        {"cycle",
         R"({"objects": [{"prefab": "Loop", "name": "L"}]})",
         {"prefab cycle: Loop -> Ring -> Loop"}},
        {"unknown prefab",
         R"({"objects": [{"name": "Route", "children": [{"prefab": "Gaet", "name": "G"}]}]})",
         {std::string(kLabel) + ": Route/G: unknown prefab 'Gaet'"}},
        {"override of a missing child",
         R"({"objects": [{"prefab": "Gate", "overrides": {"Rod/Tipp": {"active": false}}}]})",
         {"'Gate/Rod' has no child 'Tipp' (did you mean 'Tip'?)"}},
        {"override of an ambiguous child",
         R"({"objects": [{"prefab": "Twins", "overrides": {"T": {"active": false}}}]})",
         {"'T' names 2 children"}},
        {"override of a missing component",
         R"({"objects": [{"prefab": "Gate", "overrides": {"Lamp": {"ScnDoor": {}}}}]})",
         {"'Gate/Lamp' has no ScnDoor component (it has ScnLamp, ScnLamp)"}},
        {"override past the last component",
         R"({"objects": [{"prefab": "Gate", "overrides": {"Lamp": {"ScnLamp[2]": {}}}}]})",
         {"has no component ScnLamp[2]"}},
        {"override of an unknown field",
         R"({"objects": [{"prefab": "Gate", "overrides": {"": {"ScnDoor": {"cose": 1}}}}]})",
         {std::string(kLabel) +
          ": Gate: overrides[\"\"].ScnDoor.cose: unknown field (did you mean 'code'?)"}},
        {"override of an id",
         R"({"objects": [{"prefab": "Gate", "overrides": {"Lamp": {"id": "x"}}}]})",
         {"'id' cannot be overridden"}},
        {"hierarchy too deep", R"({"objects": [{"prefab": "Deep"}]})", {"objects nested more than 50 deep"}},
        {"error inside the prefab file",
         R"({"objects": [{"prefab": "Broken", "name": "B1"}]})",
         {"prefabs/Broken.json (in " + std::string(kLabel) + "): B1: ScnLamp.range: expected a number"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        SceneBuild b = Load(c.text);
        EXPECT_FALSE(b.ok);
        EXPECT_EQ(e.ObjectCount(), 0u);
        std::string all;
        for (auto& m : b.errors) all += m + "\n";
        for (auto& want : c.expected)
            EXPECT_NE(all.find(want), std::string::npos) << "want: " << want << "\ngot:\n" << all;
    }
}

TEST_F(SceneLoaderTest, EveryErrorOfAFileIsReportedAtOnceUpToACap) {
    SceneBuild b = Load(R"({"objects": [
        {"name": "A", "components": [{"type": "Nope"}]},
        {"name": "B", "components": [{"type": "ScnDoor", "fields": {"code": true}}]},
        {"name": "C", "components": [{"type": "ScnProbe", "fields": {"object": "missing"}}]}]})");
    // One mistake per object: an unknown type, a wrong value and an unknown id. A failure in one
    // object does not stop the reading of the next. The count is asserted first because the lines
    // below index into the list.
    ASSERT_EQ(b.errors.size(), 3u);
    EXPECT_NE(b.errors[0].find("A: Nope"), std::string::npos);
    EXPECT_NE(b.errors[1].find("B: ScnDoor.code"), std::string::npos);
    EXPECT_NE(b.errors[2].find("C: ScnProbe.object"), std::string::npos);

    std::string many = R"({"objects": [)";
    // A layer of -1 is below the allowed 0 to 31, so the 150 objects give one error apiece.
    for (int i = 0; i < 150; ++i) many += std::string(i ? "," : "") + R"({"name": "X", "layer": -1})";
    b = Load(many + "]}");
    // The first 100 messages are kept and one closing line counts the rest: 150 - 100 = 50.
    ASSERT_EQ(b.errors.size(), 101u);
    EXPECT_EQ(b.errors.back(), "... and 50 more errors");
}

TEST_F(SceneLoaderTest, APrefabThatMultipliesWithoutEndIsCutOff) {
    // Ten of the level below at each of six levels: a million objects if nothing stops it.
    for (int level = 0; level < 6; ++level) {
        std::string kids;
        for (int i = 0; i < 10; ++i)
            kids += std::string(i ? "," : "") + R"({"prefab": "L)" + std::to_string(level + 1) + R"("})";
        // L0 to L5 each hold ten instances of the next level, so the files stay tiny while the
        // scene would grow to 10^6 leaves, with 111111 objects above them.
        catalog.AddPrefab("L" + std::to_string(level), R"({"name": "n", "children": [)" + kids + "]}");
    }
    // The last level has to exist; otherwise an unknown prefab would be an error of its own. The
    // hierarchy is just seven deep, so the limit on the number of objects is the one that gets
    // reached.
    catalog.AddPrefab("L6", R"({"name": "leaf"})");
    SceneBuild b = Load(R"({"objects": [{"prefab": "L0"}]})");
    EXPECT_FALSE(b.ok);
    ASSERT_FALSE(b.errors.empty());
    // The limit has to be the first message, and it comes at 200000 objects, well before the full
    // million is built.
    EXPECT_NE(b.errors[0].find("more than 200000 objects"), std::string::npos) << b.errors[0];
    // What had been staged up to the cut-off is removed again, as with other refused files.
    EXPECT_EQ(e.ObjectCount(), 0u);
}

}  // namespace
