/*
 * Selects at compile time how a type is stored, through specialisations of Codec that pair Read
 * with Write and add Remap for copied objects. Simple values are handed to the readers in
 * Codec.cpp, and arrays call the codec of their element type. References and asset names are only
 * recorded while reading: their lookups are queued on the FieldReader, so the fields being filled
 * must not move before those run. Remap follows the same structure and changes a value only where
 * it holds a reference.
 */
#pragma once
// Codecs: how each field kind reads from and writes to JSON (numbers, vectors, colours,
// enumerations, references, asset names, arrays). Included by .cpp files through
// platform/core/Reflection.h, never by headers that game code sees.
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

namespace eng {

namespace detail {
// Defined in Codec.cpp, which includes GameObject.h, so the reference codec below can get an
// object's transform without using GameObject's members itself.
Transform& TransformOf(GameObject& g);
}

bool ReadBool(const Json& j, bool& out, FieldReader& r);
bool ReadInt(const Json& j, int& out, FieldReader& r);
bool ReadFloat(const Json& j, float& out, FieldReader& r);
bool ReadString(const Json& j, std::string& out, FieldReader& r);
// Writes n consecutive floats starting at out; what is the kind name put into the error message.
bool ReadFloats(const Json& j, float* out, int n, FieldReader& r, const char* what);
bool ReadColor(const Json& j, Color& out, FieldReader& r);
bool ReadEnum(const Json& j, int& out, const std::vector<std::pair<std::string, int>>& table, FieldReader& r);
// A record's fields from a JSON object (see the record codec in Schema.h).
bool ReadRecord(const Json& j, void* obj, const TypeInfo& info, FieldReader& r);

template <>
struct Codec<bool> {
    static constexpr const char* kKind = "bool";
    static bool Read(const Json& j, bool& v, FieldReader& r) { return ReadBool(j, v, r); }
    static Json Write(const bool& v, FieldWriter&) { return v; }
    // A plain value holds no reference, so there is nothing to redirect after a copy.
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
    // Passing the address of x relies on the components lying next to each other in memory, in the
    // order x, y. The larger vectors below rely on the same layout.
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
        // The angles go into a temporary first, so q keeps its old value when they cannot be read.
        if (!ReadFloats(j, &e.x, 3, r, kKind)) return false;
        q = math::Euler(e);
        return true;
    }
    static Json Write(const Quaternion& q, FieldWriter&) {
        // Several sets of Euler angles describe one rotation, so the angles written can differ
        // from those once read.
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
    // Goes through an int because ReadEnum works on a table of names and ints; v is assigned only
    // after a match.
    static bool Read(const Json& j, E& v, FieldReader& r) {
        int n = 0;
        if (!ReadEnum(j, n, EnumTable<E>::Entries(), r)) return false;
        v = E(n);
        return true;
    }
    // Prefers the name, so the data stays readable and survives renumbering. A value without a
    // table entry is written as its number.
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
    // Redirects a reference to the copy when its object was copied too. A reference to anything
    // outside the copied tree is not in the map and keeps pointing at the same object.
    static void Remap(Ref<T>& ref, const RefMap& m) {
        if (!ref) return;
        // The map is keyed by the Object base, so the pointer is converted to that type before the
        // lookup.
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
        // Clearing before the resize gives each element its default value, so nothing from the old
        // contents shows through where an element's JSON leaves a field out.
        v.clear();
        v.resize(j.size());  // sized first: later reference fix-ups keep element addresses
        std::string base = r.path;
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            // Gives errors the element's position, such as "items[2]" for the third element of
            // items.
            r.path = base + "[" + std::to_string(i) + "]";
            // Reading before testing ok means that a bad element does not hide errors in the ones
            // after it.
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

// A name, or null for none. An unknown name is a load error.
template <class T>
struct Codec<AssetRef<T>> {
    static constexpr const char* kKind = "asset name";
    static bool Read(const Json& j, AssetRef<T>& ref, FieldReader& r) {
        // The old name goes first, so null and a value of the wrong type both leave the reference
        // empty.
        ref.name.clear();
        if (j.is_null()) return true;
        if (!j.is_string()) {
            r.Error(std::string("expected the name of a ") + Assets<T>::kindName + " or null");
            return false;
        }
        ref.name = j.get<std::string>();
        // Both strings are copied into the callback, because the reader's path will have changed
        // when it runs and the reference itself need not be kept in place.
        std::string where = r.path, name = ref.name;
        // An unknown name does not make Read return false; it shows up later as the text this
        // callback returns, with the loader's reason in brackets if there is one.
        r.Later([where, name]() -> std::string {
            if (Assets<T>::Find(name)) return {};
            std::string why = Assets<T>::Error(name);
            return where + ": unknown " + Assets<T>::kindName + " '" + name + "'" +
                   (why.empty() ? "" : " (" + why + ")");
        });
        return true;
    }
    static Json Write(const AssetRef<T>& ref, FieldWriter&) {
        // A default Json is null, which Read turns back into an empty name.
        return ref.name.empty() ? Json() : Json(ref.name);
    }
    static void Remap(AssetRef<T>&, const RefMap&) {}
};

template <class T>
bool Codec<Ref<T>>::Read(const Json& j, Ref<T>& ref, FieldReader& r) {
    // Starts from null, so the reference stays empty if the value is refused or its id is never
    // resolved.
    ref = nullptr;
    if (j.is_null()) return true;
    if (!j.is_string()) {
        r.Error("expected an id (string) or null");
        return false;
    }
    // The callbacks below write through this address after Read has returned, so the owner of the
    // reference must not be moved or freed before they run.
    Ref<T>* slot = &ref;
    if constexpr (std::is_same_v<T, GameObject>) {
        r.ObjectRefLater(j, [slot](GameObject* g) { *slot = g; });
    } else if constexpr (std::is_same_v<T, Transform>) {
        r.ObjectRefLater(j, [slot](GameObject* g) {
            // Without an object there is no transform to take, and the reference keeps the null
            // set above.
            if (g) *slot = &detail::TransformOf(*g);
        });
    } else {
        // The type is passed along so that the reader can pick a component by it. The callback
        // checks again with dynamic_cast, stores null on a mismatch and reports that by returning
        // false.
        r.ComponentRefLater(j, typeid(T), [slot](Component* c) {
            T* t = dynamic_cast<T*>(c);
            *slot = t;
            return t != nullptr;
        });
    }
    return true;
}

}  // namespace eng
