/*
 * Covers what an object does at run time: its active flag, the attaching of components and
 * operations called by name. Both ways of adding a component meet in Attach, which fills in the
 * component before handing it to the engine. Changes made here bump the shared stamps, so caches
 * elsewhere know to look again.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    ++hierarchyStamp_;
    // A staged object only records the flag; waking its components is left to Commit.
    if (live_) engine_->RefreshSubtree(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->transform_ = &transform_;
    ++structureStamp_;
    ++hierarchyStamp_;
    raw->type_ = &type;
    raw->hooks_ = type.hooks;
    components_.push_back(std::move(c));
    // Comes last, so the engine sees a component that already knows its object, type and hooks.
    engine_->AttachComponent(*this, *raw);
    return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.factory) return nullptr;
    return Attach(type.factory(), type);
}

bool GameObject::SendMessage(const std::string& op) {
    return SendMessage(op, Arg{});
}

bool GameObject::SendMessage(const std::string& op, const Arg& arg) {
    bool any = false;
    // Copy: an operation may add components.
    std::vector<Ref<Component>> targets;
    for (auto& c : components_)
        if (c->Type().FindOperation(op)) targets.emplace_back(c.get());
    // The call stands left of ||, so later targets still run after one has returned true.
    for (auto& t : targets)
        if (Component* c = t.Get()) any = c->Call(op, arg) || any;
    // Judged by targets, not by any: receivers that all return false give no warning.
    if (targets.empty()) Log::Warning("SendMessage " + op + " has no receiver on '" + name_ + "'");
    return any;
}

GameObject* GameObject::Find(std::string_view name) {
    return Engine::Current().Find(name);
}
GameObject* GameObject::FindWithTag(std::string_view tag) {
    return Engine::Current().FindWithTag(tag);
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Engine::Current().FindAllWithTag(tag);
}

}  // namespace eng
