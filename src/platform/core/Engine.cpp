/*
 * Runs the world: it owns the game objects, moves time forward, and calls component hooks and
 * services in a fixed order. An object is created either live or staged; Commit makes staged trees
 * live, and UpdateLiveState then decides when a component wakes, is enabled or is disabled. A
 * component joins the per-frame hook lists just before its Start and leaves them when it is
 * disabled or destroyed. Hooks may create, destroy or reparent objects while a loop is running, so
 * many loops here go by index or hold a Ref and test it again before use.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/core/Log.h"

namespace eng {

namespace {
// The engine made last; each one remembers its predecessor in previous_. Engines must therefore be
// destroyed in reverse order of creation.
Engine* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Engine::Engine(EngineOptions options) : options_(options) {
    time_.fixedDeltaTime = options.fixedDeltaTime;
    previous_ = g_current;
    // Set before the services are installed, so an installer can already call Current().
    g_current = this;
    for (auto install : StandardServices()) install(*this);
}

std::vector<void (*)(Engine&)>& Engine::StandardServices() {
    // A local static is built on first use, so the list can be filled from static initialisers in
    // other files. Additions affect only engines constructed afterwards.
    static std::vector<void (*)(Engine&)> list;
    return list;
}

Engine::~Engine() {
    ++GameObject::hierarchyStamp_;  // another engine may be made where this one was
    // Roots are gathered first because DestroyImmediate changes objects_. Services and the
    // current-engine pointer are let go after the objects, so OnDisable and OnDestroy can still
    // use them.
    std::vector<GameObject*> all;
    for (auto& o : objects_)
        if (!o->transform_.parent_) all.push_back(o.get());
    for (GameObject* g : all) DestroyImmediate(g);
    scheduler_.Clear();
    services_.clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine");
    return *g_current;
}

Engine* Engine::CurrentOrNull() {
    return g_current;
}

// ---- Frames ---------------------------------------------------------------------------------

void Engine::Frame(float dt) {
    if (dt < 0) dt = 0;
    // While suspended, only real time advances: no hooks, starts, scheduled work or queued
    // destroys run. Services that ask for it still update, and FrameDone reaches all of them.
    if (Suspended()) {
        time_.unscaledDeltaTime = dt;
        time_.deltaTime = 0;
        time_.realTime += dt;
        for (size_t i = 0; i < services_.size(); ++i)
            if (services_[i].second->RunsWhileSuspended()) services_[i].second->Update();
        for (size_t i = 0; i < services_.size(); ++i) services_[i].second->FrameDone();
        return;
    }
    inFrame_ = true;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.gameTime += time_.deltaTime;
    time_.realTime += dt;
    ++time_.frameCount;

    // Starts come first so that a component has had Start before its first FixedUpdate.
    RunPendingStarts();
    time_.accumulator += time_.deltaTime;
    int steps = 0;
    // Spends the frame's time in equal steps and carries the rest over: with a step of 0.02 and an
    // empty accumulator, a frame of 0.05 runs two steps and leaves 0.01.
    while (time_.accumulator + kTimeEpsilon >= time_.fixedDeltaTime) {
        // With a limit of 5 and a step of 0.02, a frame of 1 second runs five steps and drops the
        // remaining 0.9.
        if (steps >= options_.maxFixedStepsPerFrame) {
            time_.accumulator = 0;  // fall behind rather than spiral
            break;
        }
        time_.inFixedStep = true;
        RunHook(0);
        for (size_t i = 0; i < services_.size(); ++i) services_[i].second->FixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        time_.accumulator -= time_.fixedDeltaTime;
        // Advanced after the step, so FixedUpdate sees the time at which its step begins.
        time_.fixedTime += time_.fixedDeltaTime;
        ++steps;
        RunPendingStarts();
    }
    RunPendingStarts();
    RunHook(1);
    // Due scheduled work runs after the Update hooks and before the LateUpdate hooks.
    scheduler_.RunDue();
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->Update();
    RunHook(2);
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->LateUpdate();
    // Objects queued for destruction stay usable through LateUpdate and are gone by EndOfFrame.
    // Anything queued after this point waits for the next flush.
    FlushDestroys();
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->EndOfFrame();
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->FrameDone();
    inFrame_ = false;
}

void Engine::Gui() {
    RunHook(3);
}

void Engine::RunHook(int which) {
    HookList& l = hooks_[which];
    // The size is read again on each turn, so a component added during the pass is called in the
    // same pass. Removal leaves a null instead of shifting entries, which keeps i valid; the holes
    // are closed after the loop.
    for (size_t i = 0; i < l.items.size(); ++i) {
        Component* c = l.items[i];
        if (!c) continue;
        switch (which) {
            case 0:
                c->FixedUpdate();
                break;
            case 1:
                c->Update();
                break;
            case 2:
                c->LateUpdate();
                break;
            case 3:
                c->OnGUI();
                break;
        }
    }
    if (l.dirty) CompactHooks(l, which);
}

// Bit w of hooks_ belongs to list w, so kHookLateUpdate (1 << 2) means hooks_[2]. An index of 0 or
// more marks a component already listed, which makes a second call harmless.
void Engine::AddHooks(Component& c) {
    for (int w = 0; w < 4; ++w) {
        if (!(c.hooks_ & (1u << w)) || c.hookIndex_[w] >= 0) continue;
        c.hookIndex_[w] = int(hooks_[w].items.size());
        hooks_[w].items.push_back(&c);
    }
}

void Engine::RemoveHooks(Component& c) {
    for (int w = 0; w < 4; ++w) {
        if (c.hookIndex_[w] < 0) continue;
        hooks_[w].items[size_t(c.hookIndex_[w])] = nullptr;
        hooks_[w].dirty = true;
        c.hookIndex_[w] = -1;
    }
}

// Closes the holes, keeping call order and updating stored indices: [A, null, B] becomes [A, B],
// and B's index goes from 2 to 1.
void Engine::CompactHooks(HookList& l, int which) {
    size_t out = 0;
    for (size_t i = 0; i < l.items.size(); ++i) {
        Component* c = l.items[i];
        if (!c) continue;
        c->hookIndex_[which] = int(out);
        l.items[out++] = c;
    }
    l.items.resize(out);
    l.dirty = false;
}

void Engine::RunPendingStarts() {
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c) continue;
        // Cleared before the live test, so a component disabled while waiting can be queued again
        // when it is next enabled.
        c->pendingStart_ = false;
        if (!c->live_ || c->started_) continue;
        c->started_ = true;
        // Hooks are added before Start so that a Start which disables its own component takes them
        // off again. Adding them afterwards would leave a disabled component on the lists.
        AddHooks(*c);
        c->Start();
    }
    pendingStart_.clear();
}

// ---- Lifecycle ------------------------------------------------------------------------------

void Engine::UpdateLiveState(Component& c, bool objectActive) {
    if (c.destroyed_) return;
    // Awake runs once, the first time the object is active, even if the component itself is
    // disabled.
    if (objectActive && !c.awakened_) {
        c.awakened_ = true;
        c.Awake();
        if (c.destroyed_) return;
        // Awake may have changed the object's state, so the caller's value is out of date.
        objectActive = c.gameObject_->live_ && c.gameObject_->ActiveInHierarchy();
    }
    const bool should = objectActive && c.enabled_ && c.awakened_;
    if (should && !c.live_) {
        // Set before the hook, so a nested call from OnEnable sees the component as live and does
        // not enable it twice.
        c.live_ = true;
        c.OnEnable();
        if (!c.live_) return;  // OnEnable switched it off again
        // A component that has started goes straight back on the lists; a new one waits until
        // RunPendingStarts has called Start.
        if (c.started_) {
            AddHooks(c);
        } else if (!c.pendingStart_) {
            c.pendingStart_ = true;
            pendingStart_.emplace_back(&c);
        }
    } else if (!should && c.live_) {
        c.live_ = false;
        RemoveHooks(c);
        c.OnDisable();
    }
}

void Engine::AttachComponent(GameObject& go, Component& c) {
    // Components of a staged object stay asleep until Commit reaches them.
    if (go.live_) UpdateLiveState(c, go.ActiveInHierarchy());
}

// The new state is read from c.enabled_, which must be set before this call.
void Engine::SetComponentEnabled(Component& c, bool) {
    if (c.gameObject_ && c.gameObject_->live_) UpdateLiveState(c, c.gameObject_->ActiveInHierarchy());
}

// Applies a change of active state to a whole subtree, parents before children. Each entry carries
// its parent's state, so ActiveInHierarchy is asked only once, above the root.
void Engine::RefreshSubtree(GameObject& root) {
    if (!root.live_) return;
    struct Item {
        Ref<GameObject> go;
        bool parentActive;
    };
    const Transform* p = root.transform_.parent_;
    bool parentActive = !p || p->gameObject().ActiveInHierarchy();
    std::vector<Item> stack{{Ref<GameObject>(&root), parentActive}};
    while (!stack.empty()) {
        Item it = stack.back();
        stack.pop_back();
        GameObject* g = it.go.Get();
        if (!g || !g->live_) continue;
        const bool active = it.parentActive && g->activeSelf_;
        // Index loop: a hook may add components.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            UpdateLiveState(c, active);
            // Routines end when the object becomes inactive, not when only the component is
            // disabled.
            if (!active && c.routineCount_ > 0) StopRoutines(c);
        }
        const auto& ch = g->transform_.children_;
        // Pushed in reverse so that the first child is popped first.
        for (auto ci = ch.rbegin(); ci != ch.rend(); ++ci)
            stack.push_back({Ref<GameObject>(&(*ci)->gameObject()), active});
    }
}

// Runs after the parent link has changed. roots_ holds live objects without a parent, so gaining a
// first parent removes the object and losing its last one appends it.
void Engine::OnReparented(GameObject& go, Transform* oldParent) {
    ++GameObject::hierarchyStamp_;
    if (!go.live_) return;
    if (!oldParent && go.transform_.parent_) RemoveFromRoots(go);
    if (oldParent && !go.transform_.parent_) roots_.push_back(&go);
    RefreshSubtree(go);
}

// ---- Objects --------------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, bool live) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* g = go.get();
    // Remembers the slot in objects_ so that FreeObjects needs no search.
    g->storeIndex_ = objects_.size();
    g->serial_ = ++created_;
    objects_.push_back(std::move(go));
    if (live) {
        g->live_ = true;
        roots_.push_back(g);
        ++GameObject::hierarchyStamp_;
    }
    return g;
}

// Works in two passes: all the given trees are marked live before the first component wakes, so an
// Awake finds the others already live. Roots that are live already are skipped, which also covers
// duplicates.
void Engine::Commit(const std::vector<GameObject*>& roots) {
    ++GameObject::hierarchyStamp_;
    std::vector<GameObject*> order;
    for (GameObject* r : roots) {
        if (!r || r->live_) continue;
        if (!r->transform_.parent_) roots_.push_back(r);
        std::vector<Transform*> stack{&r->transform_};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->owner_->live_ = true;
            order.push_back(t->owner_);
            for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
        }
    }
    std::vector<Ref<GameObject>> refs(order.begin(), order.end());
    for (auto& ref : refs) {
        GameObject* g = ref.Get();
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size(); ++i)
            UpdateLiveState(*g->components_[i], g->ActiveInHierarchy());
    }
}

void Engine::Destroy(GameObject* go) {
    if (!go || go->destroyQueued_) return;
    // Keeps an object from being queued twice. Components have no such flag; a repeated entry
    // finds its Ref empty at the flush.
    go->destroyQueued_ = true;
    pendingDestroy_.emplace_back(go);
}

void Engine::Destroy(Component* c) {
    if (c) pendingComponentDestroy_.emplace_back(c);
}

void Engine::FlushDestroys() {
    // Hooks run here may queue more components, and the index loop handles those in the same
    // flush. A component queued during the object loop below waits for the next one.
    for (size_t i = 0; i < pendingComponentDestroy_.size(); ++i)
        if (Component* c = pendingComponentDestroy_[i].Get()) DestroyComponentNow(*c);
    pendingComponentDestroy_.clear();
    for (size_t i = 0; i < pendingDestroy_.size(); ++i)
        if (GameObject* g = pendingDestroy_[i].Get()) DestroyImmediate(g);
    pendingDestroy_.clear();
}

// Takes down a whole tree in phases: every live component gets OnDisable before the first
// OnDestroy, and only then is the tree unlinked and freed. Hooks thus still find the other objects
// of the tree in memory.
void Engine::DestroyImmediate(GameObject* go) {
    if (!go) return;
    std::vector<GameObject*> list;
    std::vector<Transform*> stack{&go->transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        list.push_back(t->owner_);
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
    std::vector<Ref<Component>> comps;
    for (GameObject* g : list)
        for (auto& c : g->components_) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.Get(); c && c->live_) {
            c->live_ = false;
            RemoveHooks(*c);
            c->OnDisable();
        }
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c) continue;
        StopRoutines(*c);
        CancelInvokes(*c, nullptr);
        // OnDestroy pairs with Awake, so a component that never woke does not get it. The flag is
        // set first to prevent a second call.
        if (c->awakened_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
        c->destroyed_ = true;
    }
    if (go->transform_.parent_)
        go->transform_.parent_->DetachChild(&go->transform_);
    else
        RemoveFromRoots(*go);
    ++GameObject::hierarchyStamp_;
    FreeObjects(list);
}

void Engine::FreeObjects(const std::vector<GameObject*>& list) {
    // Children first, so no destructor sees a freed parent.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        GameObject* g = *it;
        size_t idx = g->storeIndex_;
        // The slot is emptied and the last object moved into it before a destructor runs, so
        // objects_ is already consistent. Removing slot 1 from [A, B, C, D] gives [A, D, C], with
        // D's index set to 1.
        std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
        if (idx + 1 != objects_.size()) {
            objects_[idx] = std::move(objects_.back());
            objects_[idx]->storeIndex_ = idx;
        }
        objects_.pop_back();
        // Components go while their object still exists, so their destructors can reach it.
        owned->components_.clear();
        owned.reset();
    }
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.live_) {
        c.live_ = false;
        RemoveHooks(c);
        c.OnDisable();
    }
    StopRoutines(c);
    CancelInvokes(c, nullptr);
    if (c.awakened_ && !c.destroyed_) {
        c.destroyed_ = true;
        c.OnDestroy();
    }
    c.destroyed_ = true;
    auto& v = c.gameObject_->components_;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->get() == &c) {
            // Frees the component; c must not be touched after this.
            v.erase(it);
            ++GameObject::structureStamp_;
            ++GameObject::hierarchyStamp_;
            break;
        }
}

void Engine::RemoveFromRoots(GameObject& go) {
    auto it = std::find(roots_.begin(), roots_.end(), &go);
    if (it != roots_.end()) roots_.erase(it);
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The mark goes on the root because UnloadScene looks only at objects without a parent.
    go->transform_.Root()->owner_->persistent_ = true;
}

void Engine::UnloadScene(const std::vector<GameObject*>& keep) {
    const std::unordered_set<const GameObject*> kept(keep.begin(), keep.end());
    std::vector<Ref<GameObject>> doomed;
    for (auto& o : objects_) {
        // Live roots survive only if persistent. Staged roots survive only if listed in keep, so a
        // scene prepared in advance can outlast the old one.
        if (o->transform_.parent_ || (o->persistent_ && o->live_)) continue;
        if (!o->live_ && kept.count(o.get())) continue;
        doomed.emplace_back(o.get());
    }
    for (auto& r : doomed)
        if (GameObject* g = r.Get()) DestroyImmediate(g);
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->SceneUnloaded();
    time_.levelLoadTime = time_.gameTime;
}

void Engine::DiscardStaged() {
    std::vector<Ref<GameObject>> doomed;
    for (auto& o : objects_)
        if (!o->transform_.parent_ && !o->live_) doomed.emplace_back(o.get());
    for (auto& r : doomed)
        if (GameObject* g = r.Get()) DestroyImmediate(g);
}

// Builds a staged copy of the tree and records in map which copy stands for each original object,
// transform and component.
GameObject* Engine::CloneTree(const GameObject& src, RefMap& map) {
    GameObject* g = CreateObject(src.name_, false);
    g->tag_ = src.tag_;
    g->layer_ = src.layer_;
    g->activeSelf_ = src.activeSelf_;
    g->transform_.SetLocalPosition(src.transform_.localPosition_);
    g->transform_.SetLocalRotation(src.transform_.localRotation_);
    g->transform_.SetLocalScale(src.transform_.localScale_);
    map[&src] = g;
    map[&src.transform_] = &g->transform_;
    for (auto& c : src.components_) {
        // A skipped component gets no map entry, so copied references to it keep pointing at the
        // original.
        if (!c->type_->clone) {
            Log::Warning("Instantiate: " + c->type_->name + " on '" + src.name_ + "' cannot be copied");
            continue;
        }
        auto copy = c->type_->clone(*c);
        map[c.get()] = copy.get();
        g->Attach(std::move(copy), *c->type_);
    }
    for (Transform* ch : src.transform_.children_) {
        GameObject* gc = CloneTree(*ch->owner_, map);
        // Linked directly, since both objects are staged and have no live state to refresh.
        gc->transform_.parent_ = &g->transform_;
        g->transform_.children_.push_back(&gc->transform_);
    }
    return g;
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
    RefMap map;
    GameObject* copy = CloneTree(original, map);
    std::vector<GameObject*> stack{copy};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components_)
            for (auto& f : c->type_->fields) f.remap(static_cast<Component*>(c.get()), map);
        for (Transform* ch : g->transform_.children_) stack.push_back(ch->owner_);
    }
    copy->name_ += "(Clone)";
    if (parent) {
        copy->transform_.parent_ = parent;
        parent->children_.push_back(&copy->transform_);
        // Under a staged parent the copy stays staged too, and wakes when the parent's tree is
        // committed.
        if (!parent->owner_->live_) return copy;
    }
    Commit({copy});
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    GameObject* g = Instantiate(original, parent);
    // Under a live parent or none, Awake and OnEnable have already run by now, with the original's
    // local placement.
    g->transform_.SetPositionAndRotation(position, rotation);
    return g;
}

GameObject* Engine::Find(std::string_view name) const {
    // A path is split at its first slash: "Robot/Arm/Hand" finds "Robot" by name, then asks its
    // transform for "Arm/Hand". The result must be active in the hierarchy.
    if (size_t slash = name.find('/'); slash != std::string_view::npos) {
        GameObject* root = Find(name.substr(0, slash));
        if (!root) return nullptr;
        Transform* t = root->transform_.Find(name.substr(slash + 1));
        return t && t->owner_->ActiveInHierarchy() ? t->owner_ : nullptr;
    }
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& g) {
        if (g.name_ != name) return true;
        found = &g;
        // Returning false ends the walk, so the first match is kept.
        return false;
    });
    return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& g) {
        if (g.tag_ != tag) return true;
        found = &g;
        return false;
    });
    return found;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject& g) {
        if (g.tag_ == tag) out.push_back(&g);
        return true;
    });
    return out;
}

}  // namespace eng
