#pragma once
// Components hang on a GameObject. The engine calls their hooks; a component with an
// override of a hook is put on that hook's list, so hooks nobody overrides cost nothing.
#include <string>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;
struct Arg;

enum Hook : unsigned {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookOnGUI = 1u << 3,
};

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& o);  // copies designer state only; the copy is not attached
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const { return live_; }

    const TypeInfo& Type() const { return *type_; }
    const std::string& TypeName() const;

    // Timed routines, owned by this component: they end when its object is deactivated or
    // destroyed (not when the component is merely switched off).
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Calls of this component's own operations by name, in scaled time. They survive
    // deactivation; only CancelInvoke or destroying the component ends them.
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking(const std::string& operation) const;

    // Calls an operation by name now; an unknown name or a wrong argument logs one line.
    bool Call(const std::string& operation);
    bool Call(const std::string& operation, const Arg& arg);

    // Hooks. Public so that the engine and packages can dispatch them; game code overrides them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}

  private:
    friend class Engine;
    friend class Scheduler;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here: read on every hot path
    const TypeInfo* type_ = nullptr;
    unsigned hooks_ = 0;
    int hookIndex_[4] = {-1, -1, -1, -1};
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable was the last of OnEnable/OnDisable called
    bool pendingStart_ = false;
    bool destroyed_ = false;
    int routineCount_ = 0;
    int invokeCount_ = 0;
};

// The base of the game's scene scripts.
class Behaviour : public Component {};

template <class T>
unsigned HookMaskOf() {
    unsigned m = 0;
    using Plain = void (Component::*)();
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), Plain>) m |= kHookOnGUI;
    return m;
}

}  // namespace eng
