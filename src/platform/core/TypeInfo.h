#pragma once
// What the engine knows of a component class: its name, factory, fields and operations, and
// the registry of every registered class by name. This is the light half of reflection that
// headers include; JSON itself appears here only as a declared name. A .cpp that describes a
// class (Describe, SR_REGISTER_COMPONENT) includes platform/core/Reflection.h.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"
#include "platform/core/Operation.h"

namespace eng {

class Component;
class GameObject;
class Transform;

using Json = nlohmann::json;

// ---- Field reading and writing (the scene loader implements these) -------------------------

class FieldReader {
  public:
    virtual ~FieldReader() = default;
    virtual void Error(const std::string& message) = 0;
    // References are resolved after every object of the file exists.
    virtual void ObjectRefLater(const Json& value, std::function<void(GameObject*)> set) = 0;
    virtual void ComponentRefLater(const Json& value, const std::type_info& type,
                                   std::function<bool(Component*)> set) = 0;
    // Runs fn once every reference of the file is resolved (for checks that need the targets).
    // fn returns an error message, or an empty string when all is well.
    virtual void Later(std::function<std::string()> fn) = 0;
    // Path of the value being read, for messages ("weathers[2].skybox").
    std::string path;
};

class FieldWriter {
  public:
    virtual ~FieldWriter() = default;
    virtual Json IdOf(const Object* target) = 0;  // null when the target is not in the file
};

// Instantiate maps references into the copied subtree onto the copies.
using RefMap = std::unordered_map<const Object*, Object*>;

// ---- Enumerations --------------------------------------------------------------------------

template <class E>
struct EnumTable {
    static std::vector<std::pair<std::string, int>>& Entries() {
        static std::vector<std::pair<std::string, int>> e;
        return e;
    }
};
template <class E>
bool RegisterEnum(std::initializer_list<std::pair<const char*, E>> entries) {
    auto& t = EnumTable<E>::Entries();
    t.clear();
    for (auto& [n, v] : entries) t.emplace_back(n, int(v));
    return true;
}

template <class T>
struct Schema;

template <class T>
concept Describable = requires(Schema<T>& s) {
    T::Describe(s);
};

// How one value kind reads from and writes to JSON: platform/core/Codec.h.
template <class T, class = void>
struct Codec;  // undefined: a field of an unsupported kind fails to compile

struct FieldInfo {
    std::string name;
    std::string kind;
    // obj is the owner: a Component* for components, the record itself for records.
    std::function<bool(void* obj, const Json&, FieldReader&)> read;
    std::function<Json(const void* obj, FieldWriter&)> write;
    std::function<void(void* obj, const RefMap&)> remap;
    // Reference fields only (an object or component reference, or a list of them): appends
    // `path` when it is empty (a list: when no entry is set).
    std::function<void(const void* obj, const std::string& path, std::vector<std::string>& empty)> emptyRefs;
    // Why an empty reference is fine here, in a word ("spare", "per level"); empty: the scene
    // must fill it, and the loader reports it when it does not.
    std::string optional;
};

struct TypeInfo {
    std::string name;
    const std::type_info* cppType = nullptr;
    std::function<std::unique_ptr<Component>()> factory;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    unsigned hooks = 0;
    bool registered = false;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view n) const;
    const OperationInfo* FindOperation(std::string_view n) const;
};

// Every registered component type by name.
class Registry {
  public:
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
    static void Add(TypeInfo& t);
    static void Remove(const TypeInfo& t);  // tests: takes a registration back
    // What makes a name ambiguous: two classes registered under one name, or two fields or two
    // operations of one class with the same name. One message each, naming the class and the
    // name; empty when all is well. The program refuses to start otherwise.
    static std::vector<std::string> Problems();
};

// The repeated field and operation names of one description.
std::vector<std::string> DuplicateNames(const TypeInfo& t);

template <class T>
TypeInfo& TypeOf() {
    static TypeInfo t;
    return t;
}

template <class T>
unsigned HookMaskOf();

template <class T>
const TypeInfo& EnsureType() {
    TypeInfo& t = TypeOf<T>();
    if (!t.cppType) {
        t.cppType = &typeid(T);
        if (t.name.empty()) t.name = typeid(T).name();
        if constexpr (std::is_default_constructible_v<T>) t.factory = [] { return std::make_unique<T>(); };
        if constexpr (std::is_copy_constructible_v<T>)
            t.clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
        t.hooks = HookMaskOf<T>();
    }
    return t;
}

namespace detail {
template <class T>
T& Member(void* obj) {
    if constexpr (std::is_base_of_v<Component, T>)
        return *static_cast<T*>(static_cast<Component*>(obj));
    else
        return *static_cast<T*>(obj);
}
}  // namespace detail

}  // namespace eng
