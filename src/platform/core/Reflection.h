#pragma once
// Fields and operations by name. Each component class describes itself once:
//
//   void ParkingScript::Describe(Schema<ParkingScript>& s) {
//       s.Field("isParked", &ParkingScript::isParked)
//        .Operation("LevelComplete", &ParkingScript::LevelComplete);
//   }
//   SR_REGISTER_COMPONENT(ParkingScript)
//
// Scene files fill the fields by these names; buttons, animation events, delayed calls and
// tween callbacks call the operations by these names.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {

class Component;
class GameObject;
class Transform;

using Json = nlohmann::json;

// ---- Operation arguments -------------------------------------------------------------------

enum class ArgKind { None, Int, Float, Bool, String, Object };
const char* ArgKindName(ArgKind k);

struct Arg {
    std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>> value;
    Arg() = default;
    Arg(int v) : value(v) {}
    Arg(float v) : value(v) {}
    Arg(bool v) : value(v) {}
    Arg(std::string v) : value(std::move(v)) {}
    Arg(const char* v) : value(std::string(v)) {}
    Arg(GameObject* v);
    ArgKind Kind() const { return ArgKind(value.index()); }
};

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

// ---- Codecs: how one value kind reads from and writes to JSON ------------------------------

namespace detail {
Transform& TransformOf(GameObject& g);
}

template <class T, class = void>
struct Codec;  // undefined: a field of an unsupported kind fails to compile

bool ReadBool(const Json& j, bool& out, FieldReader& r);
bool ReadInt(const Json& j, int& out, FieldReader& r);
bool ReadFloat(const Json& j, float& out, FieldReader& r);
bool ReadString(const Json& j, std::string& out, FieldReader& r);
bool ReadFloats(const Json& j, float* out, int n, FieldReader& r, const char* what);
bool ReadColor(const Json& j, Color& out, FieldReader& r);
bool ReadEnum(const Json& j, int& out, const std::vector<std::pair<std::string, int>>& table, FieldReader& r);

template <>
struct Codec<bool> {
    static constexpr const char* kKind = "bool";
    static bool Read(const Json& j, bool& v, FieldReader& r) { return ReadBool(j, v, r); }
    static Json Write(const bool& v, FieldWriter&) { return v; }
    static void Remap(bool&, const RefMap&) {}
};
template <>
struct Codec<int> {
    static constexpr const char* kKind = "int";
    static bool Read(const Json& j, int& v, FieldReader& r) { return ReadInt(j, v, r); }
    static Json Write(const int& v, FieldWriter&) { return v; }
    static void Remap(int&, const RefMap&) {}
};
template <>
struct Codec<float> {
    static constexpr const char* kKind = "float";
    static bool Read(const Json& j, float& v, FieldReader& r) { return ReadFloat(j, v, r); }
    static Json Write(const float& v, FieldWriter&) { return v; }
    static void Remap(float&, const RefMap&) {}
};
template <>
struct Codec<std::string> {
    static constexpr const char* kKind = "string";
    static bool Read(const Json& j, std::string& v, FieldReader& r) { return ReadString(j, v, r); }
    static Json Write(const std::string& v, FieldWriter&) { return v; }
    static void Remap(std::string&, const RefMap&) {}
};
template <>
struct Codec<Vector2> {
    static constexpr const char* kKind = "vector2";
    static bool Read(const Json& j, Vector2& v, FieldReader& r) { return ReadFloats(j, &v.x, 2, r, kKind); }
    static Json Write(const Vector2& v, FieldWriter&) { return Json::array({v.x, v.y}); }
    static void Remap(Vector2&, const RefMap&) {}
};
template <>
struct Codec<Vector3> {
    static constexpr const char* kKind = "vector3";
    static bool Read(const Json& j, Vector3& v, FieldReader& r) { return ReadFloats(j, &v.x, 3, r, kKind); }
    static Json Write(const Vector3& v, FieldWriter&) { return Json::array({v.x, v.y, v.z}); }
    static void Remap(Vector3&, const RefMap&) {}
};
template <>
struct Codec<Vector4> {
    static constexpr const char* kKind = "vector4";
    static bool Read(const Json& j, Vector4& v, FieldReader& r) { return ReadFloats(j, &v.x, 4, r, kKind); }
    static Json Write(const Vector4& v, FieldWriter&) { return Json::array({v.x, v.y, v.z, v.w}); }
    static void Remap(Vector4&, const RefMap&) {}
};
// Rotations are written as Euler degrees.
template <>
struct Codec<Quaternion> {
    static constexpr const char* kKind = "rotation (Euler degrees)";
    static bool Read(const Json& j, Quaternion& q, FieldReader& r) {
        Vector3 e;
        if (!ReadFloats(j, &e.x, 3, r, kKind)) return false;
        q = math::Euler(e);
        return true;
    }
    static Json Write(const Quaternion& q, FieldWriter&) {
        Vector3 e = math::ToEuler(q);
        return Json::array({e.x, e.y, e.z});
    }
    static void Remap(Quaternion&, const RefMap&) {}
};
template <>
struct Codec<Color> {
    static constexpr const char* kKind = "colour";
    static bool Read(const Json& j, Color& c, FieldReader& r) { return ReadColor(j, c, r); }
    static Json Write(const Color& c, FieldWriter&) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void Remap(Color&, const RefMap&) {}
};
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kKind = "enumeration";
    static bool Read(const Json& j, E& v, FieldReader& r) {
        int n = 0;
        if (!ReadEnum(j, n, EnumTable<E>::Entries(), r)) return false;
        v = E(n);
        return true;
    }
    static Json Write(const E& v, FieldWriter&) {
        for (auto& [name, n] : EnumTable<E>::Entries())
            if (n == int(v)) return name;
        return int(v);
    }
    static void Remap(E&, const RefMap&) {}
};

// Reference to an object (by id), to its transform, or to a component (by id, or an object id
// whose first component of the type is meant).
template <class T>
struct Codec<Ref<T>> {
    static constexpr const char* kKind = "reference";
    static bool Read(const Json& j, Ref<T>& ref, FieldReader& r);
    static Json Write(const Ref<T>& ref, FieldWriter& w) { return w.IdOf(ref.Get()); }
    static void Remap(Ref<T>& ref, const RefMap& m) {
        if (!ref) return;
        auto it = m.find(static_cast<const Object*>(ref.Get()));
        if (it != m.end()) ref = static_cast<T*>(it->second);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static constexpr const char* kKind = "array";
    static bool Read(const Json& j, std::vector<T>& v, FieldReader& r) {
        if (!j.is_array()) {
            r.Error("expected an array");
            return false;
        }
        v.clear();
        v.resize(j.size());  // sized first: later reference fix-ups keep element addresses
        std::string base = r.path;
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            r.path = base + "[" + std::to_string(i) + "]";
            ok = Codec<T>::Read(j[i], v[i], r) && ok;
        }
        r.path = base;
        return ok;
    }
    static Json Write(const std::vector<T>& v, FieldWriter& w) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(Codec<T>::Write(e, w));
        return a;
    }
    static void Remap(std::vector<T>& v, const RefMap& m) {
        for (auto& e : v) Codec<T>::Remap(e, m);
    }
};

// ---- Descriptions of types -----------------------------------------------------------------

struct FieldInfo {
    std::string name;
    std::string kind;
    // obj is the owner: a Component* for components, the record itself for records.
    std::function<bool(void* obj, const Json&, FieldReader&)> read;
    std::function<Json(const void* obj, FieldWriter&)> write;
    std::function<void(void* obj, const RefMap&)> remap;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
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
};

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
template <class A>
struct ArgOf;
template <>
struct ArgOf<int> {
    static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgOf<float> {
    static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgOf<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgOf<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
};
template <>
struct ArgOf<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
};
template <class A>
A ArgValue(const Arg& a) {
    if constexpr (std::is_same_v<A, GameObject*>)
        return std::get<Ref<GameObject>>(a.value).Get();
    else
        return std::get<A>(a.value);
}
void StartOwned(Component& c, Routine r);
}  // namespace detail

template <class T>
struct Schema {
    TypeInfo& type;
    explicit Schema(TypeInfo& t) : type(t) {}

    template <class V>
    Schema& Field(const char* name, V T::*member) {
        FieldInfo f;
        f.name = name;
        f.kind = Codec<V>::kKind;
        f.read = [member](void* o, const Json& j, FieldReader& r) {
            return Codec<V>::Read(j, detail::Member<T>(o).*member, r);
        };
        f.write = [member](const void* o, FieldWriter& w) {
            return Codec<V>::Write(detail::Member<T>(const_cast<void*>(o)).*member, w);
        };
        f.remap = [member](void* o, const RefMap& m) { Codec<V>::Remap(detail::Member<T>(o).*member, m); };
        type.fields.push_back(std::move(f));
        return *this;
    }

    // Operations: no argument or one int, float, bool, string or object; a routine that an
    // operation returns is started on the component.
    template <class R, class C>
    Schema& Operation(const char* name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        return AddOp(name, ArgKind::None, [fn](Component& c, const Arg&) {
            T& t = static_cast<T&>(c);
            if constexpr (std::is_same_v<R, Routine>)
                detail::StartOwned(c, (t.*fn)());
            else
                (t.*fn)();
        });
    }
    template <class R, class C, class A>
    Schema& Operation(const char* name, R (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Plain = std::remove_cvref_t<A>;
        return AddOp(name, detail::ArgOf<Plain>::kind, [fn](Component& c, const Arg& a) {
            T& t = static_cast<T&>(c);
            if constexpr (std::is_same_v<R, Routine>)
                detail::StartOwned(c, (t.*fn)(detail::ArgValue<Plain>(a)));
            else
                (t.*fn)(detail::ArgValue<Plain>(a));
        });
    }

    // Takes over the fields and operations of a described base class.
    template <class B>
    Schema& Base() {
        static_assert(std::is_base_of_v<B, T>);
        TypeInfo tmp;
        Schema<B> sb(tmp);
        B::Describe(sb);
        for (auto& f : tmp.fields) type.fields.push_back(f);
        for (auto& o : tmp.operations) type.operations.push_back(o);
        return *this;
    }

  private:
    Schema& AddOp(const char* name, ArgKind kind, std::function<void(Component&, const Arg&)> fn) {
        OperationInfo op;
        op.name = name;
        op.arg = kind;
        op.call = std::move(fn);
        type.operations.push_back(std::move(op));
        return *this;
    }
};

// Plain records (Weather, Bonus, ...) are read from JSON objects through their Describe.
template <class T>
struct Codec<T, std::enable_if_t<std::is_class_v<T> && Describable<T> && !std::is_base_of_v<Component, T>>> {
    static constexpr const char* kKind = "record";
    static const TypeInfo& Info() {
        static TypeInfo t = [] {
            TypeInfo ti;
            Schema<T> s(ti);
            T::Describe(s);
            return ti;
        }();
        return t;
    }
    static bool Read(const Json& j, T& v, FieldReader& r);
    static Json Write(const T& v, FieldWriter& w) {
        Json o = Json::object();
        for (auto& f : Info().fields) o[f.name] = f.write(&v, w);
        return o;
    }
    static void Remap(T& v, const RefMap& m) {
        for (auto& f : Info().fields) f.remap(&v, m);
    }
};

bool ReadRecord(const Json& j, void* obj, const TypeInfo& info, FieldReader& r);

template <class T>
bool Codec<T, std::enable_if_t<std::is_class_v<T> && Describable<T> && !std::is_base_of_v<Component, T>>>::
    Read(const Json& j, T& v, FieldReader& r) {
    return ReadRecord(j, &v, Info(), r);
}

template <class T>
bool Codec<Ref<T>>::Read(const Json& j, Ref<T>& ref, FieldReader& r) {
    ref = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) {
        r.Error("expected an id (string) or null");
        return false;
    }
    Ref<T>* slot = &ref;
    if constexpr (std::is_same_v<T, GameObject>) {
        r.ObjectRefLater(j, [slot](GameObject* g) { *slot = g; });
    } else if constexpr (std::is_same_v<T, Transform>) {
        r.ObjectRefLater(j, [slot](GameObject* g) {
            if (g) *slot = &detail::TransformOf(*g);
        });
    } else {
        r.ComponentRefLater(j, typeid(T), [slot](Component* c) {
            T* t = dynamic_cast<T*>(c);
            *slot = t;
            return t != nullptr;
        });
    }
    return true;
}

template <class T>
bool RegisterComponent(const char* name) {
    TypeInfo& t = const_cast<TypeInfo&>(EnsureType<T>());
    t.name = name;
    t.registered = true;
    if constexpr (Describable<T>) {
        Schema<T> s(t);
        T::Describe(s);
    }
    Registry::Add(t);
    return true;
}

#define SR_REGISTER_COMPONENT(T) \
    [[maybe_unused]] static const bool sr_registered_##T = ::eng::RegisterComponent<T>(#T);

}  // namespace eng
