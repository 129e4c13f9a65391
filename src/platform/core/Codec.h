#pragma once
// Codecs: how each field kind reads from and writes to JSON (numbers, vectors, colours,
// enumerations, references, asset names, arrays). Included by .cpp files through
// platform/core/Reflection.h, never by headers that game code sees.
//
// JSON itself stays behind Codec.cpp: the templates here reach values only through the
// functions declared below, so a file that describes a component compiles without the JSON
// library. A codec's Write fills `out` rather than returning a Json, which would need the
// whole type where the field is described.
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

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

void WriteFloat(float v, Json& out);
void WriteFloats(const float* v, int n, Json& out);
// The entry's name, or the number itself when the table has none for it.
void WriteEnum(int v, const std::vector<std::pair<std::string, int>>& table, Json& out);
// An object of the record's fields by name.
void WriteRecord(const void* obj, const TypeInfo& info, FieldWriter& w, Json& out);

namespace codec_detail {
// Null leaves the reference empty and asks nothing; an id string asks the reader to resolve it
// later; anything else is an error.
bool ReadObjectRef(const Json& j, FieldReader& r, std::function<void(GameObject*)> set);
bool ReadComponentRef(const Json& j, FieldReader& r, const std::type_info& type,
                      std::function<bool(Component*)> set);
void WriteRef(const Object* target, FieldWriter& w, Json& out);
// The element count of an array (an error for anything else), and its elements.
bool ArraySize(const Json& j, FieldReader& r, std::size_t& n);
const Json& Element(const Json& j, std::size_t i);
// Makes out an array of n nulls, to be filled through Element.
void MakeArray(Json& out, std::size_t n);
Json& Element(Json& out, std::size_t i);
bool IsNull(const Json& j);
// An asset's name (an error for anything but a string).
bool ReadName(const Json& j, std::string& name, FieldReader& r, const char* kindName);
void WriteName(const std::string& name, Json& out);
}  // namespace codec_detail

template <>
struct Codec<bool> {
    static constexpr const char* kKind = "bool";
    static bool Read(const Json& j, bool& v, FieldReader& r) { return ReadBool(j, v, r); }
    static void Write(const bool& v, FieldWriter&, Json& out);
    static void Remap(bool&, const RefMap&) {}
};
template <>
struct Codec<int> {
    static constexpr const char* kKind = "int";
    static bool Read(const Json& j, int& v, FieldReader& r) { return ReadInt(j, v, r); }
    static void Write(const int& v, FieldWriter&, Json& out);
    static void Remap(int&, const RefMap&) {}
};
template <>
struct Codec<float> {
    static constexpr const char* kKind = "float";
    static bool Read(const Json& j, float& v, FieldReader& r) { return ReadFloat(j, v, r); }
    static void Write(const float& v, FieldWriter&, Json& out) { WriteFloat(v, out); }
    static void Remap(float&, const RefMap&) {}
};
template <>
struct Codec<std::string> {
    static constexpr const char* kKind = "string";
    static bool Read(const Json& j, std::string& v, FieldReader& r) { return ReadString(j, v, r); }
    static void Write(const std::string& v, FieldWriter&, Json& out);
    static void Remap(std::string&, const RefMap&) {}
};
template <>
struct Codec<Vector2> {
    static constexpr const char* kKind = "vector2";
    static bool Read(const Json& j, Vector2& v, FieldReader& r) { return ReadFloats(j, &v.x, 2, r, kKind); }
    static void Write(const Vector2& v, FieldWriter&, Json& out) { WriteFloats(&v.x, 2, out); }
    static void Remap(Vector2&, const RefMap&) {}
};
template <>
struct Codec<Vector3> {
    static constexpr const char* kKind = "vector3";
    static bool Read(const Json& j, Vector3& v, FieldReader& r) { return ReadFloats(j, &v.x, 3, r, kKind); }
    static void Write(const Vector3& v, FieldWriter&, Json& out) { WriteFloats(&v.x, 3, out); }
    static void Remap(Vector3&, const RefMap&) {}
};
template <>
struct Codec<Vector4> {
    static constexpr const char* kKind = "vector4";
    static bool Read(const Json& j, Vector4& v, FieldReader& r) { return ReadFloats(j, &v.x, 4, r, kKind); }
    static void Write(const Vector4& v, FieldWriter&, Json& out) { WriteFloats(&v.x, 4, out); }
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
    static void Write(const Quaternion& q, FieldWriter&, Json& out) {
        Vector3 e = math::ToEuler(q);
        WriteFloats(&e.x, 3, out);
    }
    static void Remap(Quaternion&, const RefMap&) {}
};
template <>
struct Codec<Color> {
    static constexpr const char* kKind = "colour";
    static bool Read(const Json& j, Color& c, FieldReader& r) { return ReadColor(j, c, r); }
    static void Write(const Color& c, FieldWriter&, Json& out) {
        const float v[4] = {c.r, c.g, c.b, c.a};
        WriteFloats(v, 4, out);
    }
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
    static void Write(const E& v, FieldWriter&, Json& out) {
        WriteEnum(int(v), EnumTable<E>::Entries(), out);
    }
    static void Remap(E&, const RefMap&) {}
};

// Reference to an object (by id), to its transform, or to a component (by id, or an object id
// whose first component of the type is meant).
template <class T>
struct Codec<Ref<T>> {
    static constexpr const char* kKind = "reference";
    static bool Read(const Json& j, Ref<T>& ref, FieldReader& r);
    static void Write(const Ref<T>& ref, FieldWriter& w, Json& out) {
        codec_detail::WriteRef(ref.Get(), w, out);
    }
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
        std::size_t n = 0;
        if (!codec_detail::ArraySize(j, r, n)) return false;
        v.clear();
        v.resize(n);  // sized first: later reference fix-ups keep element addresses
        std::string base = r.path;
        bool ok = true;
        for (std::size_t i = 0; i < n; ++i) {
            r.path = base + "[" + std::to_string(i) + "]";
            ok = Codec<T>::Read(codec_detail::Element(j, i), v[i], r) && ok;
        }
        r.path = base;
        return ok;
    }
    static void Write(const std::vector<T>& v, FieldWriter& w, Json& out) {
        codec_detail::MakeArray(out, v.size());
        for (std::size_t i = 0; i < v.size(); ++i) Codec<T>::Write(v[i], w, codec_detail::Element(out, i));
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
        ref.name.clear();
        if (codec_detail::IsNull(j)) return true;
        if (!codec_detail::ReadName(j, ref.name, r, Assets<T>::kindName)) return false;
        std::string where = r.path, name = ref.name;
        r.Later([where, name]() -> std::string {
            if (Assets<T>::Find(name)) return {};
            std::string why = Assets<T>::Error(name);
            return where + ": unknown " + Assets<T>::kindName + " '" + name + "'" +
                   (why.empty() ? "" : " (" + why + ")");
        });
        return true;
    }
    static void Write(const AssetRef<T>& ref, FieldWriter&, Json& out) {
        codec_detail::WriteName(ref.name, out);
    }
    static void Remap(AssetRef<T>&, const RefMap&) {}
};

template <class T>
bool Codec<Ref<T>>::Read(const Json& j, Ref<T>& ref, FieldReader& r) {
    ref = nullptr;
    Ref<T>* slot = &ref;
    if constexpr (std::is_same_v<T, GameObject>) {
        return codec_detail::ReadObjectRef(j, r, [slot](GameObject* g) { *slot = g; });
    } else if constexpr (std::is_same_v<T, Transform>) {
        return codec_detail::ReadObjectRef(j, r, [slot](GameObject* g) {
            if (g) *slot = &detail::TransformOf(*g);
        });
    } else {
        return codec_detail::ReadComponentRef(j, r, typeid(T), [slot](Component* c) {
            T* t = dynamic_cast<T*>(c);
            *slot = t;
            return t != nullptr;
        });
    }
}

}  // namespace eng
