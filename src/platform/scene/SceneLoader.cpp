/*
 * Builds the game objects of a scene or prefab from its JSON text, in steps small enough to spread
 * over many frames. Begin sets up a fresh State, and each Step runs one phase: parse the text,
 * plan the objects, build a batch of them, then resolve what had to wait. State is also the
 * FieldReader passed to the field codecs, which report errors and hand in references through it.
 * Errors pile up so that one load can report many of them, and any error ends in a failed load
 * whose objects are destroyed. After a good load the caller must take the roots, or the loader
 * destroys those that are not live.
 */
#include "platform/scene/SceneLoader.h"
#include "platform/core/Reflection.h"

#include <cxxabi.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/scene/JsonTree.h"
#include "platform/scene/ScenePlan.h"

namespace eng {

using namespace scene_detail;

namespace {

// Phases run in this order; a failure jumps straight to Done.
enum class Phase { Idle, Parse, Plan, Build, Resolve, Done };

// Gives the name to show for a C++ type in messages. The registered name is preferred; otherwise
// the demangled name is cut after its last "::", so "eng::ui::Button" gives "Button".
std::string TypeNameOf(const std::type_info& type) {
    for (const TypeInfo* t : Registry::All())
        if (t->cppType && *t->cppType == type) return t->name;
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : type.name();
    // __cxa_demangle returns a malloc'ed buffer that the caller must free, after the name was
    // copied out of it. Freeing null, when it failed, does nothing.
    std::free(d);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace

// All state of one load, replaced as a whole by Begin so that nothing carries over from an earlier
// load. The plan's objects, built and components share one index: entry i of each is about the
// same object.
struct SceneLoader::State : FieldReader {
    State(Engine& e, const SceneCatalog& c) : engine(e), catalog(c) {}

    Engine& engine;
    const SceneCatalog& catalog;
    SceneText source;
    Kind kind = Kind::Scene;
    Phase phase = Phase::Idle;
    bool failed = false;
    ErrorList errors;
    std::vector<std::string> warnings;
    JsonTree doc;
    std::unique_ptr<ScenePlan> plan;
    std::vector<Ref<GameObject>> built;                   // per plan object
    std::vector<std::vector<Ref<Component>>> components;  // per plan object, per plan component
    // Index of the next plan object to build; it keeps the place between Build steps.
    size_t next = 0;
    SceneSettings::Values settings;

    // Where a value was read: a field of a component, or a settings block (object -1).
    struct Site {
        int file = 0;
        int object = -1;
        const TypeInfo* type = nullptr;
    };
    // A reference that names its target by id. One of the two setters is filled, and type goes
    // with setComponent. Scope, site and path are copied at reading time because the reader has
    // moved on by the time a waiting reference is resolved or reported.
    struct PendingRef {
        int scope = 0;
        std::string id;
        std::function<void(GameObject*)> setObject;    // an object reference, or
        std::function<bool(Component*)> setComponent;  // a component reference
        const std::type_info* type = nullptr;
        Site site;
        std::string path;
    };
    // A check that a codec wants run after the references are set. It returns an empty string when
    // all is well, else a message.
    struct PendingCheck {
        Site site;
        std::function<std::string()> fn;
    };
    std::vector<PendingRef> refs;
    std::vector<PendingCheck> checks;

    // What is being read, for messages (built only when there is one to give).
    Site site;
    int scope = 0;
    Json value;  // the field value being read, made from the file's tree

    void Add(int f, const std::string& at, const std::string& message) {
        errors.Add(plan->Label(f) + ": " + at + ": " + message);
    }
    // Gives "settings" for a settings block, else the object's path and the component type, such
    // as "Room/Door: SceneLink". The other overload appends the field path after a dot.
    std::string Where(const Site& at) const {
        if (at.object < 0) return "settings";
        return plan->objects[size_t(at.object)].path + ": " + (at.type ? at.type->name : std::string("?"));
    }
    std::string Where(const Site& at, const std::string& p) const {
        return Where(at) + (p.empty() ? "" : "." + p);
    }

    // ---- FieldReader ---------------------------------------------------------------------
    void Error(const std::string& message) override { Add(site.file, Where(site, path), message); }

    // Fills r from the id and the current reading position. Returns false when there is nothing to
    // resolve: null leaves the field as it is, and a value of another kind is reported here.
    bool Pending(const Json& value, PendingRef& r) {
        if (value.is_null()) return false;
        if (!value.is_string()) {
            Error("expected an id (string) or null");
            return false;
        }
        r.scope = scope;
        r.id = value.get<std::string>();
        r.site = site;
        r.path = path;
        return true;
    }
    void ObjectRefLater(const Json& value, std::function<void(GameObject*)> set) override {
        PendingRef r;
        if (!Pending(value, r)) return;
        r.setObject = std::move(set);
        // Tries the target at once and queues the reference if that fails. ResolveNow reports no
        // errors; the queued entry does so in DoResolve.
        if (!ResolveNow(r, Complete())) refs.push_back(std::move(r));
    }
    void ComponentRefLater(const Json& value, const std::type_info& type,
                           std::function<bool(Component*)> set) override {
        PendingRef r;
        if (!Pending(value, r)) return;
        r.setComponent = std::move(set);
        r.type = &type;
        if (!ResolveNow(r, Complete())) refs.push_back(std::move(r));
    }
    void Later(std::function<std::string()> fn) override { checks.push_back({site, std::move(fn)}); }

    // ---- Steps ---------------------------------------------------------------------------
    void DoParse() {
        std::string error;
        plan = std::make_unique<ScenePlan>(catalog, errors);
        plan->files = {source.label};
        if (!ParseJsonText(source.text, doc, error)) {
            errors.Add(source.label + ": " + error);
            failed = true;
        }
        // The tree has its own text block, so the source text can be released before building
        // starts. The label stays for messages and Label().
        source.text.clear();
        source.text.shrink_to_fit();
    }

    // Lays out the objects and sizes the lists that run parallel to them. For a prefab the plan is
    // also given its own name, the stem of the label: "prefabs/door.json" gives "door".
    void DoPlan() {
        std::string self;
        if (kind == Kind::Prefab) self = std::filesystem::path(source.label).stem().string();
        plan->Read(doc.Root(), source.label, kind == Kind::Prefab ? FileKind::Prefab : FileKind::Scene, self);
        built.resize(plan->objects.size());
        components.resize(plan->objects.size());
        refs.reserve(plan->objects.size());  // most are set as they are read
        checks.reserve(plan->objects.size());
    }

    // Creates plan object i with its transform and components, then reads the component fields.
    // Its parent must have a lower index, so that it is already in built; Step checks this before
    // calling.
    void BuildObject(size_t i) {
        const PlanObject& po = plan->objects[i];
        GameObject* g = engine.CreateObject(po.name, false);
        built[i] = g;
        if (po.tag != "Untagged") g->SetTag(po.tag);
        g->SetLayer(po.layer);
        if (!po.active) g->SetActive(false);
        Transform& t = g->transform();
        if (po.parent >= 0)
            if (GameObject* p = built[size_t(po.parent)].Get()) t.SetParent(&p->transform(), false);
        // The local values are set after the parent, so they have the last word over anything
        // SetParent does to the transform.
        t.SetLocalPosition(po.position);
        t.SetLocalEulerAngles(po.rotation);
        t.SetLocalScale(po.scale);
        auto& made = components[i];
        made.reserve(po.components.size());
        const size_t firstRef = refs.size();
        for (const PlanComponent& pc : po.components) {
            Component* c = g->AddComponent(*pc.type);
            // A null component is stored too, so that components[i][k] keeps matching
            // po.components[k]. Targets and FindEmptyRequired index by that k.
            made.emplace_back(c);
            if (!c) {
                Add(pc.file, po.path + ": " + pc.type->name, "this component type cannot be created");
                continue;
            }
            if (!pc.enabled) c->SetEnabled(false);
            // Besides naming the place in messages, this tells Complete() that objects before i
            // are finished while i itself is not.
            site.object = int(i);
            site.type = pc.type;
            for (const PlanField& f : pc.fields) {
                const FieldInfo* info = pc.type->FindField(f.name);
                if (!info) continue;  // reported by the plan
                site.file = f.file;
                scope = f.scope;
                path = f.name;
                value = f.value.ToJson();
                info->read(static_cast<void*>(c), value, *this);
            }
            path.clear();
        }
        // Now that the object is complete, references to its own later components can be set.
        size_t keep = firstRef;
        // Retries the references this object queued and closes the gaps in place. If entries 10 to
        // 14 were queued and 11 and 13 resolve, 12 moves to 11 and 14 to 12, and the erase starts
        // at 13. The order of the rest is kept, and with it the order of messages.
        for (size_t k = firstRef; k < refs.size(); ++k) {
            if (ResolveNow(refs[k], i + 1)) continue;
            if (keep != k) refs[keep] = std::move(refs[k]);
            ++keep;
        }
        refs.erase(refs.begin() + std::ptrdiff_t(keep), refs.end());
    }

    // Reads the settings blocks after the last object is built. An unknown block is an error, but
    // the others are still read so that their errors show up too.
    void ReadSettings() {
        if (!plan->settings) return;
        // Clears the object index left by the last BuildObject. With object -1, Complete() counts
        // all objects as finished, so a settings reference can be set at once.
        site = Site{};
        scope = 0;
        for (JsonNode block : plan->settings) {
            path = block.key();
            const SceneSettings::Handler* h = SceneSettings::Find(block.key());
            if (!h) {
                std::string known;
                for (auto& k : SceneSettings::Keys()) known += (known.empty() ? "" : ", ") + k;
                Error("unknown settings block" + Suggest(block.key(), SceneSettings::Keys()) +
                      (known.empty() ? " (none are registered)" : " (known: " + known + ")"));
                continue;
            }
            std::shared_ptr<void> record = h->make();
            value = block.ToJson();
            h->read(record.get(), value, *this);
            settings.blocks.emplace_back(std::string(block.key()), std::move(record));
        }
        path.clear();
    }

    // Looks for an id in scope s, then outward along the base scopes until the index goes
    // negative. The first hit wins, so an id in a scope hides the same id in its bases.
    const Target* Find(int s, std::string_view id) const {
        for (int at = s; at >= 0; at = plan->scopes[size_t(at)].base) {
            if (const Target* t = plan->scopes[size_t(at)].ids.Find(id)) return t;
        }
        return nullptr;
    }

    // The target of "a" or "instance/inner/a", or an error message (when explain is set).
    const Target* Lookup(int s, const std::string& id, std::string& error, bool explain = true) const {
        // A plain id, with no slash, is found without building strings. If that fails, the loop
        // repeats the search and makes the message.
        if (id.find('/') == std::string::npos)
            if (const Target* t = Find(s, id)) return t;
        size_t start = 0;
        const Target* t = nullptr;
        std::string sofar;
        for (;;) {
            size_t slash = id.find('/', start);
            std::string seg =
                id.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            t = Find(s, seg);
            if (!t) {
                if (!explain) return nullptr;
                const std::vector<std::string>& known = plan->scopes[size_t(s)].ids.Names();
                error = sofar.empty() ? "unknown id '" + id + "'" + Suggest(seg, known)
                                      : "'" + sofar + "' has no id '" + seg + "'" + Suggest(seg, known);
                return nullptr;
            }
            sofar += (sofar.empty() ? "" : "/") + seg;
            if (slash == std::string::npos) return t;
            start = slash + 1;
            // Only a whole object (component -1) that is a prefab instance has an inner scope to
            // go on in. For "door/handle", "door" is found in s, s becomes that object's
            // innerScope, and "handle" is looked up there. If "door" has no inner scope, the
            // message says it is not a prefab instance.
            int inner = t->component == -1 ? plan->objects[size_t(t->object)].innerScope : -1;
            if (inner < 0) {
                if (!explain) return nullptr;
                error = "'" + sofar + "' is not a prefab instance, so '" + id + "' names nothing";
                return nullptr;
            }
            s = inner;
        }
    }

    // Objects before this index have all their components: those before the one being read.
    size_t Complete() const { return site.object < 0 ? built.size() : size_t(site.object); }

    // A reference whose target is built already is set as it is read, while both are in the
    // cache, instead of waiting in a list as long as the scene for the last step. Any that would
    // give a message waits, so that messages keep their order. Objects from `complete` on may
    // lack components (the one being read exists), so only references to objects are taken
    // there. True when it was set.
    bool ResolveNow(PendingRef& r, size_t complete) {
        std::string unused;
        const Target* t = Lookup(r.scope, r.id, unused, false);
        if (!t) return false;
        // Returning true makes the caller drop the reference without setting it, so no second
        // error follows from the same broken component.
        if (t->component == -2) return true;  // a broken component, reported already
        const size_t o = size_t(t->object);
        if (r.setObject) {
            // An id that names a component is wrong for an object reference; it is left for
            // ResolveRef, which explains it.
            if (t->component >= 0 || o > complete || o >= built.size()) return false;
            GameObject* g = built[o].Get();
            if (!g) return false;
            r.setObject(g);
            return true;
        }
        if (o >= complete) return false;
        if (t->component >= 0) {
            Component* c = components[o][size_t(t->component)].Get();
            return c && r.setComponent(c);  // a mismatch is tried again, and reported, at the end
        }
        // The id names an object, so the first of its components that the setter accepts is taken,
        // in plan order.
        for (auto& ref : components[o])
            if (Component* c = ref.Get(); c && r.setComponent(c)) return true;
        return false;
    }

    // The last attempt at a reference that ResolveNow could not set. It follows the same rules,
    // but here a failure becomes an error at the place where the reference was read.
    void ResolveRef(PendingRef& r) {
        std::string error;
        const Target* t = Lookup(r.scope, r.id, error);
        if (t && t->component == -2) return;  // a broken component, reported already
        if (t) {
            const PlanObject& po = plan->objects[size_t(t->object)];
            GameObject* g = built[size_t(t->object)].Get();
            if (r.setObject) {
                if (t->component >= 0)
                    error = "'" + r.id + "' is the id of a component (" +
                            po.components[size_t(t->component)].type->name + " on " + po.path +
                            "); give the id of an object";
                else if (g)
                    r.setObject(g);
            } else if (t->component >= 0) {
                Component* c = components[size_t(t->object)][size_t(t->component)].Get();
                if (c && !r.setComponent(c))
                    error = "'" + r.id + "' is a " + c->TypeName() + ", not a " + TypeNameOf(*r.type);
            } else {
                bool found = false;
                for (auto& ref : components[size_t(t->object)])
                    if (Component* c = ref.Get(); c && r.setComponent(c)) {
                        found = true;
                        break;
                    }
                if (!found) {
                    // No component fits, so the setter is told so with null, after the others were
                    // tried.
                    r.setComponent(nullptr);
                    error = "'" + r.id + "' (" + po.path + ") has no " + TypeNameOf(*r.type) + " component";
                }
            }
        }
        if (!error.empty()) Add(r.site.file, Where(r.site, r.path), error);
    }

    // Finishes the load once all objects are built. References are resolved before the checks run,
    // so a check sees the final links, and both come before the search for empty required
    // references.
    void DoResolve() {
        // Objects can be destroyed from outside between steps. One missing object fails the whole
        // load, before any reference to it is resolved.
        for (auto& b : built)
            if (!b) {
                errors.Add(plan->Label(0) +
                           ": the objects being built were destroyed before the load finished");
                failed = true;
                return;
            }
        for (auto& r : refs) ResolveRef(r);
        refs.clear();
        for (auto& c : checks) {
            // The check's message starts with the field's path.
            std::string e = c.fn();
            if (!e.empty()) errors.Add(plan->Label(c.site.file) + ": " + Where(c.site) + "." + e);
        }
        checks.clear();
        if (kind == Kind::Scene) FindEmptyRequired();
    }

    // Warns about references left empty in fields that support the test and are not marked
    // optional. Warnings do not fail the load, and DoResolve asks for them only for scenes, not
    // prefabs.
    void FindEmptyRequired() {
        std::vector<std::string> empty;
        for (size_t i = 0; i < plan->objects.size(); ++i) {
            const PlanObject& po = plan->objects[i];
            for (size_t k = 0; k < po.components.size(); ++k) {
                const Component* c = components[i][k].Get();
                if (!c) continue;
                const PlanComponent& pc = po.components[k];
                for (const FieldInfo& f : pc.type->fields) {
                    if (!f.emptyRefs || !f.optional.empty()) continue;
                    empty.clear();
                    f.emptyRefs(static_cast<const void*>(c), f.name, empty);
                    for (const std::string& at : empty)
                        warnings.push_back(plan->Label(pc.file) + ": " + po.path + ": " + pc.type->name +
                                           "." + at + ": required reference is empty");
                }
            }
        }
    }

    // Destroys the built roots that are not live and forgets the rest. It works in any phase: plan
    // may be null before parsing, and built may be shorter than the roots need or already emptied
    // by TakeRoots. Errors and warnings are kept.
    void Discard() {
        for (int root : plan ? plan->roots : std::vector<int>{})
            if (size_t(root) < built.size())
                if (GameObject* g = built[size_t(root)].Get(); g && !g->IsLive()) engine.DestroyImmediate(g);
        built.clear();
        components.clear();
        refs.clear();
        checks.clear();
    }

    void Fail() {
        failed = true;
        Discard();
        phase = Phase::Done;
    }
};

SceneLoader::SceneLoader(Engine& engine, const SceneCatalog& catalog)
    : s_(std::make_unique<State>(engine, catalog)) {}

// State does not destroy its objects by itself, so what was built but not taken must be discarded
// here.
SceneLoader::~SceneLoader() {
    s_->Discard();
}

// Starts a new load and drops any earlier one, finished or not. The old objects are discarded
// first, because the new State no longer knows them.
void SceneLoader::Begin(SceneText source, Kind kind) {
    s_->Discard();
    // These refer to the engine and catalog themselves, not to members of the old State, so they
    // stay valid when it is replaced.
    Engine& e = s_->engine;
    const SceneCatalog& c = s_->catalog;
    s_ = std::make_unique<State>(e, c);
    s_->source = std::move(source);
    s_->kind = kind;
    s_->phase = Phase::Parse;
}

// Runs one phase, or one batch of the Build phase, and returns true once the load is over, whether
// it worked or not. With 25 objects and a budget of 10, parse and plan take one call each, the
// batches of 10, 10 and 5 take three, and resolve is the sixth, which returns true.
bool SceneLoader::Step(int objectBudget) {
    State& s = *s_;
    try {
        switch (s.phase) {
            case Phase::Idle:
            case Phase::Done:
                return true;
            case Phase::Parse:
                s.DoParse();
                if (s.failed)
                    s.Fail();
                else
                    s.phase = Phase::Plan;
                break;
            case Phase::Plan:
                s.DoPlan();
                // Set before the test below, since Fail() moves the phase to Done and must not be
                // overwritten. The Resolve case keeps the same order.
                s.phase = Phase::Build;
                if (s.plan->Full()) s.Fail();  // not worth building
                break;
            case Phase::Build: {
                // A budget of zero or less still builds one object, so repeated calls do reach the
                // end.
                for (int n = std::max(1, objectBudget); n > 0 && s.next < s.plan->objects.size();
                     --n, ++s.next) {
                    // A parent destroyed from outside between steps ends the load.
                    const PlanObject& po = s.plan->objects[s.next];
                    if (po.parent >= 0 && !s.built[size_t(po.parent)]) {
                        s.errors.Add(s.plan->Label(0) +
                                     ": the objects being built were destroyed before the load finished");
                        s.Fail();
                        return true;
                    }
                    s.BuildObject(s.next);
                }
                // Settings are read in the same call as the last batch. A plan with no objects
                // gets here at once.
                if (s.next >= s.plan->objects.size()) {
                    s.ReadSettings();
                    s.phase = Phase::Resolve;
                }
                break;
            }
            case Phase::Resolve:
                s.DoResolve();
                s.phase = Phase::Done;
                // Errors from planning, building and settings are judged only here, so a bad field
                // does not hide the errors after it.
                if (s.failed || s.errors.Any()) s.Fail();
                break;
        }
    } catch (const std::exception& e) {
        // Nothing in the codecs should throw; if something does, the file is refused, the game goes on.
        s.errors.Add((s.plan ? s.plan->Label(0) : s.source.label) +
                     ": internal error while loading: " + e.what());
        s.Fail();
    }
    return s.phase == Phase::Done;
}

// The budget covers any object count, so parse, plan, build and resolve take at most four calls.
// Without a Begin the first Step returns true and nothing happens.
void SceneLoader::Finish() {
    while (!Step(INT_MAX)) {
    }
}

bool SceneLoader::Done() const {
    return s_->phase == Phase::Done;
}
// False while the load is still running and before Begin, not just after a failure.
bool SceneLoader::Ok() const {
    return s_->phase == Phase::Done && !s_->failed;
}

float SceneLoader::Progress() const {
    const State& s = *s_;
    switch (s.phase) {
        case Phase::Idle:
        case Phase::Parse:
            return 0.f;
        case Phase::Plan:
            return 0.1f;
        case Phase::Build: {
            size_t n = s.plan->objects.size();
            // Building fills the range 0.2 to 0.9: with 50 of 200 objects made this is 0.2 + 0.7 *
            // 0.25 = 0.375. An empty plan counts as fully built, which also avoids dividing by
            // zero.
            return 0.2f + 0.7f * (n ? float(s.next) / float(n) : 1.f);
        }
        case Phase::Resolve:
            return 0.9f;
        case Phase::Done:
            // Also 1 for a failed load; Ok() tells the two apart.
            return 1.f;
    }
    return 0.f;
}

std::vector<std::string> SceneLoader::Errors() const {
    // Take works on a copy, so the loader's own list stays as it is and the errors can be asked
    // for again.
    ErrorList copy = s_->errors;
    return copy.Take();
}

const std::vector<std::string>& SceneLoader::Warnings() const {
    return s_->warnings;
}

const std::string& SceneLoader::Label() const {
    return s_->source.label;
}

// Hands the built roots to the caller; a failed or unfinished load gives an empty list. Clearing
// built is what passes them on: Discard and the destructor no longer find them to destroy.
std::vector<GameObject*> SceneLoader::TakeRoots() {
    std::vector<GameObject*> roots;
    if (!Ok()) return roots;
    for (int r : s_->plan->roots)
        if (GameObject* g = s_->built[size_t(r)].Get()) roots.push_back(g);
    s_->built.clear();
    s_->components.clear();
    return roots;
}

SceneSettings::Values SceneLoader::TakeSettings() {
    return std::move(s_->settings);
}

void SceneLoader::Discard() {
    s_->Discard();
    // A load that was begun now counts as failed, even if it had succeeded, so Ok() is false and
    // TakeRoots gives nothing. An idle loader stays idle.
    if (s_->phase != Phase::Idle) {
        s_->failed = true;
        s_->phase = Phase::Done;
    }
}

SceneBuild SceneLoader::Build(Engine& engine, const SceneCatalog& catalog, SceneText source, Kind kind) {
    SceneLoader loader(engine, catalog);
    loader.Begin(std::move(source), kind);
    loader.Finish();
    SceneBuild b;
    b.ok = loader.Ok();
    b.errors = loader.Errors();
    b.warnings = loader.Warnings();
    // Must happen before loader goes out of scope, since its destructor destroys roots that were
    // not taken and are not live.
    b.roots = loader.TakeRoots();
    b.settings = loader.TakeSettings();
    return b;
}

}  // namespace eng
