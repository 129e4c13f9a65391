#pragma once
// The running world: every scene object, the lifecycle of their components, the frame loop,
// time, routines and delayed calls, and the services (physics, tweens, scenes, ...) that
// packages attach. One engine is current at a time; tests make a fresh one each.
//
// One frame: fixed steps (FixedUpdate, then each service's fixed step: physics and its events)
// -> Update -> routines and delayed calls due (Scheduler.h) -> services' update -> LateUpdate
// -> deferred destroys -> services' end of frame (a requested scene switch) -> services'
// FrameDone (the input service ends the frame's presses). OnGUI runs in Gui().
#include <deque>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace eng {

class Service {
  public:
    virtual ~Service() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void EndOfFrame() {}
    // The very last step of every frame, suspended frames included.
    virtual void FrameDone() {}
    // The objects of the old scene are gone; reset per-scene state.
    virtual void SceneUnloaded() {}
    // Services run in ascending order, ties in installation order.
    virtual int Order() const { return 0; }
    // While the engine is suspended only services that answer true get Update.
    virtual bool RunsWhileSuspended() const { return false; }
};

struct EngineOptions {
    float fixedDeltaTime = 0.02f;
    int maxFixedStepsPerFrame = 8;
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // ---- Frames -----------------------------------------------------------------------------
    // Advances one frame by unscaledDt real seconds (the injected clock).
    void Frame(float unscaledDt);
    void Gui();  // OnGUI of every live component, in order
    // A full-screen advert covers the game as the phone's own activity would: while suspended,
    // frames advance real time only; game time, hooks and routines stand still.
    void SetSuspended(bool on) { suspended_ = on; }
    // The platform's background: the window lost its focus or was minimised, the phone
    // switched to another app. The game holds as under an advert until it comes back.
    void SetInBackground(bool on) { background_ = on; }
    bool InBackground() const { return background_; }
    bool Suspended() const { return suspended_ || background_; }
    TimeState& Clock() { return time_; }
    const TimeState& Clock() const { return time_; }

    // ---- Objects ----------------------------------------------------------------------------
    // A live object joins the running scene at once; a staged one (live = false) waits for Commit.
    GameObject* CreateObject(std::string name, bool live = true);
    // Makes staged roots and their subtrees live: Awake and OnEnable of every active component,
    // then Start of all of them at the next frame.
    void Commit(const std::vector<GameObject*>& roots);
    void Destroy(GameObject* go);  // at the end of the frame
    void Destroy(Component* c);    // at the end of the frame
    void DestroyImmediate(GameObject* go);
    // A copy of the object with its components and children; references inside the copied
    // subtree point to the copies. Live and active as the original.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    void DontDestroyOnLoad(GameObject* go);
    // Destroys every live object not marked to survive, and every staged object, now. The
    // staged roots in keep (a scene built ahead of the switch) and their subtrees stay.
    void UnloadScene(const std::vector<GameObject*>& keep = {});
    void DiscardStaged();

    const std::vector<GameObject*>& Roots() const { return roots_; }
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // Visits live objects depth-first in scene order; return false from fn to stop.
    template <class Fn>
    void ForEachObject(Fn&& fn, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    size_t ObjectCount() const { return objects_.size(); }
    // How many objects were ever made: the newest object's Serial().
    uint64_t ObjectsCreated() const { return created_; }

    // ---- Services ---------------------------------------------------------------------------
    template <class S>
    S& Get();
    template <class S>
    S* TryGet() const;
    template <class S>
    S& Install(std::unique_ptr<S> s);
    // Every engine made from now on starts with a fresh S. A module that must see every frame
    // whether or not anyone asked for it registers here from a static initialiser.
    template <class S>
    static bool InstallInEveryEngine();

    // ---- Routines and delayed calls (see Scheduler.h) -----------------------------------------
    RoutineId StartRoutine(Component& owner, Routine r) { return scheduler_.Start(owner, std::move(r)); }
    void StopRoutine(RoutineId id) { scheduler_.Stop(id); }
    void StopRoutines(const Component& owner) { scheduler_.StopAll(owner); }
    void AddInvoke(Component& owner, const std::string& op, float delay, float period) {
        scheduler_.AddInvoke(owner, op, delay, period);
    }
    void CancelInvokes(const Component& owner, const std::string* op) { scheduler_.CancelInvokes(owner, op); }
    bool IsInvoking(const Component& owner, const std::string& op) const {
        return scheduler_.IsInvoking(owner, op);
    }
    size_t RoutineCount() const { return scheduler_.RoutineCount(); }

    // Internal: called by GameObject, Component and Transform.
    void AttachComponent(GameObject& go, Component& c);
    void RefreshSubtree(GameObject& go);
    void SetComponentEnabled(Component& c, bool on);
    void OnReparented(GameObject& go, Transform* oldParent);

  private:
    static std::vector<void (*)(Engine&)>& StandardServices();

    struct HookList {
        std::vector<Component*> items;
        bool dirty = false;
    };
    struct RefreshItem {
        Ref<GameObject> go;
        bool parentActive;
    };
    // RefreshSubtree's stacks, one per nesting depth (an OnEnable may show or hide objects),
    // kept between calls so that a blinking lamp allocates nothing.
    std::deque<std::vector<RefreshItem>> refreshStacks_;
    size_t refreshDepth_ = 0;

    void UpdateLiveState(Component& c, bool objectActive);
    void AddHooks(Component& c);
    void RemoveHooks(Component& c);
    void CompactHooks(HookList& l, int which);
    void RunHook(int which);
    void RunPendingStarts();
    void FlushDestroys();
    void DestroyNow(GameObject& go, bool topLevel);
    void DestroyComponentNow(Component& c);
    void RemoveFromRoots(GameObject& go);
    void FreeObjects(const std::vector<GameObject*>& list);
    GameObject* CloneTree(const GameObject& src, RefMap& map);

    EngineOptions options_;
    TimeState time_;
    Engine* previous_ = nullptr;

    uint64_t created_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;  // ownership, unordered
    std::vector<GameObject*> roots_;                    // live roots in scene order
    HookList hooks_[4];
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    Scheduler scheduler_{time_};

    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
    bool inFrame_ = false;
    bool suspended_ = false;
    bool background_ = false;
};

template <class Fn>
void Engine::ForEachObject(Fn&& fn, bool includeInactive) const {
    // Depth-first by recursion (the loader caps the depth), so that a visit allocates nothing;
    // by index, so that objects created by fn are visited too and nothing dangles.
    auto visit = [&](auto& self, const Transform& t) -> bool {
        GameObject& g = t.gameObject();
        if (!includeInactive && !g.ActiveSelf()) return true;
        if (!fn(g)) return false;
        for (size_t i = 0; i < t.Children().size(); ++i)
            if (!self(self, *t.Children()[i])) return false;
        return true;
    };
    for (size_t i = 0; i < roots_.size(); ++i)
        if (!visit(visit, roots_[i]->transform())) return;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& g) {
            for (auto& c : g.Components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && (includeInactive || t->Enabled())) {
                    found = t;
                    return false;
                }
            return true;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& g) {
            for (auto& c : g.Components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && (includeInactive || t->Enabled()))
                    out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

template <class S>
S& Engine::Get() {
    if (S* s = TryGet<S>()) return *s;
    return Install(std::make_unique<S>());
}

template <class S>
S* Engine::TryGet() const {
    for (auto& [k, v] : services_)
        if (k == std::type_index(typeid(S))) return static_cast<S*>(v.get());
    return nullptr;
}

template <class S>
S& Engine::Install(std::unique_ptr<S> s) {
    S& ref = *s;
    for (auto& [k, v] : services_)
        if (k == std::type_index(typeid(S))) {
            v = std::move(s);
            return ref;
        }
    auto at = services_.begin();
    while (at != services_.end() && at->second->Order() <= ref.Order()) ++at;
    services_.emplace(at, std::type_index(typeid(S)), std::move(s));
    return ref;
}

template <class S>
bool Engine::InstallInEveryEngine() {
    StandardServices().push_back([](Engine& e) { e.Install(std::make_unique<S>()); });
    return true;
}

// Shorthands for game code.
inline GameObject* CreateObject(std::string name) {
    return Engine::Current().CreateObject(std::move(name));
}
inline void Destroy(GameObject* g) {
    if (g) Engine::Current().Destroy(g);
}
inline void Destroy(Component* c) {
    if (c) Engine::Current().Destroy(c);
}
inline GameObject* Instantiate(const GameObject& g, Transform* parent = nullptr) {
    return Engine::Current().Instantiate(g, parent);
}
inline GameObject* Instantiate(const GameObject& g, const Vector3& p, const Quaternion& r,
                               Transform* parent = nullptr) {
    return Engine::Current().Instantiate(g, p, r, parent);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace eng
