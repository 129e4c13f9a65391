#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class Engine;

class GameObject : public Object {
  public:
    GameObject(Engine& engine, std::string name);
    GameObject(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int Layer() const { return layer_; }
    void SetLayer(int l) {
        if (l != layer_) ++structureStamp_;
        layer_ = l;
    }
    // Goes up whenever any object's components or layer change: systems that cache what they
    // learnt from those (who listens to collisions) look again only then.
    // Which object this is in the order the engine made them (1 for the first).
    uint64_t Serial() const { return serial_; }
    static uint64_t StructureStamp() { return structureStamp_; }
    // Goes up whenever the live scene's shape changes: an object made live or destroyed, shown
    // or hidden, moved to another parent or place among its siblings, a component added or
    // removed. What a walk over the active objects found holds until it moves
    // (ActiveComponents keeps such lists).
    static uint64_t HierarchyStamp() { return hierarchyStamp_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& GetEngine() const { return *engine_; }
    // False while the object sits in a scene being built and not yet shown.
    bool IsLive() const { return live_; }

    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);  // by registered type; null if it has no factory

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls the named operation on every component of this object that has it.
    // Returns false (and logs one line) when none has it.
    bool SendMessage(const std::string& operation, const Arg& arg);
    bool SendMessage(const std::string& operation);

    // Scene-wide look-ups, active objects only.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  private:
    friend class Engine;
    friend class Transform;
    Component* Attach(std::unique_ptr<Component> c, const TypeInfo& type);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool live_ = false;
    bool persistent_ = false;
    size_t storeIndex_ = 0;
    uint64_t serial_ = 0;
    bool destroyQueued_ = false;
    Transform transform_;
    inline static uint64_t structureStamp_ = 0;
    inline static uint64_t hierarchyStamp_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    const TypeInfo& type = EnsureType<T>();
    return static_cast<T*>(Attach(std::make_unique<T>(), type));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_.Children())
        if (auto* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* ch : transform_.Children())
        for (auto* t : ch->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace eng
