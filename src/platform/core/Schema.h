#pragma once
// Schema<T>: what a class's Describe fills in, and the registration of component classes.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Codec.h"

namespace eng {

namespace detail {
// Which field kinds are references the designer fills, and which of them are empty.
template <class V>
struct EmptyRefs {
    static constexpr bool kIs = false;
};
template <class U>
struct EmptyRefs<Ref<U>> {
    static constexpr bool kIs = true;
    static void Find(const Ref<U>& r, const std::string& path, std::vector<std::string>& out) {
        if (!r) out.push_back(path);
    }
};
// A list is empty when no entry is set: tables indexed from 1 leave entry 0 empty on purpose.
template <class U>
struct EmptyRefs<std::vector<Ref<U>>> {
    static constexpr bool kIs = true;
    static void Find(const std::vector<Ref<U>>& v, const std::string& path, std::vector<std::string>& out) {
        for (const Ref<U>& r : v)
            if (r) return;
        out.push_back(path);
    }
};
}  // namespace detail

template <class T>
struct Schema {
    // Borrowed, not owned: entries go straight into it, so it must outlive the Schema.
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
        if constexpr (detail::EmptyRefs<V>::kIs)
            f.emptyRefs = [member](const void* o, const std::string& path, std::vector<std::string>& out) {
                detail::EmptyRefs<V>::Find(detail::Member<T>(const_cast<void*>(o)).*member, path, out);
            };
        type.fields.push_back(std::move(f));
        return *this;
    }

    // A reference field that may stay empty; `why` says so in a word ("spare", "per level").
    // Every other reference field is required: the loader reports it when a scene leaves it empty.
    template <class V>
    Schema& Optional(const char* name, V T::*member, const char* why) {
        static_assert(detail::EmptyRefs<V>::kIs, "only a reference field is optional");
        Field(name, member);
        type.fields.back().optional = why;
        return *this;
    }

    // Operations: no argument or one int, float, bool, string or object; a routine that an
    // operation returns is started on the component.
    template <class R, class C>
    Schema& Operation(const char* name, R (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        return AddOp(name, ArgKind::None, [fn](Component& c, const Arg&) {
            T& t = static_cast<T&>(c);
            // A Routine is handed to StartOwned together with the component, as a plain call would
            // just drop it; other return values are discarded.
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
        // Plain is A without reference and const, so a const std::string& parameter is looked up
        // as std::string.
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
        // B describes itself into a scratch TypeInfo and only fields and operations are copied, so
        // the name, factory and hooks of T stay untouched. Entries are appended with no check for
        // repeats, so take over each base once.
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
        // Built once, on first use, so a record needs no registration.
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

template <class T>
bool Codec<T, std::enable_if_t<std::is_class_v<T> && Describable<T> && !std::is_base_of_v<Component, T>>>::
    Read(const Json& j, T& v, FieldReader& r) {
    return ReadRecord(j, &v, Info(), r);
}

template <class T>
bool RegisterComponent(const char* name) {
    // EnsureType supplies the factory, clone, hooks and a fallback name. The real name must be set
    // before Registry::Add, which files the type under it.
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

// Binds a component's fields and operations under the members' own names, so the name a scene
// file uses and the member it fills can never drift apart:
//
//   void ParkingScript::Describe(eng::Schema<ParkingScript>& s) {
//       SR_FIELDS(s, ParkingScript, isParked, parkingfill);
//       SR_OPERATIONS(s, ParkingScript, LevelComplete);
//   }
//
// A misspelt member fails to compile; the engine refuses two bindings of one name at start-up.
// Where the stored name differs from the member's, bind it by hand with s.Field("name", &T::m).

#define SR_FIELD(s, T, member) (s).Field(#member, &T::member)
#define SR_OPERATION(s, T, member) (s).Operation(#member, &T::member)
// A reference the scene may leave empty, with the reason in a word: SR_OPTIONAL(s, T, dust, "effect").
#define SR_OPTIONAL(s, T, member, why) (s).Optional(#member, &T::member, why)

// SR_FIELDS(s, T, a, b, ...) and SR_OPERATIONS(s, T, a, b, ...): one binding per member, in
// order. Up to 256 members per call.
#define SR_FIELDS(s, T, ...) SR_DESCRIBE_FOR_EACH(SR_FIELD, s, T, __VA_ARGS__)
#define SR_OPERATIONS(s, T, ...) SR_DESCRIBE_FOR_EACH(SR_OPERATION, s, T, __VA_ARGS__)

// ---- The preprocessor loop behind them (rescanned 256 times by the expanders) ----
#define SR_DESCRIBE_PARENS ()
#define SR_DESCRIBE_EXPAND(...) SR_DESCRIBE_X4(SR_DESCRIBE_X4(SR_DESCRIBE_X4(SR_DESCRIBE_X4(__VA_ARGS__))))
#define SR_DESCRIBE_X4(...) SR_DESCRIBE_X3(SR_DESCRIBE_X3(SR_DESCRIBE_X3(SR_DESCRIBE_X3(__VA_ARGS__))))
#define SR_DESCRIBE_X3(...) SR_DESCRIBE_X2(SR_DESCRIBE_X2(SR_DESCRIBE_X2(SR_DESCRIBE_X2(__VA_ARGS__))))
#define SR_DESCRIBE_X2(...) SR_DESCRIBE_X1(SR_DESCRIBE_X1(SR_DESCRIBE_X1(SR_DESCRIBE_X1(__VA_ARGS__))))
#define SR_DESCRIBE_X1(...) __VA_ARGS__
#define SR_DESCRIBE_FOR_EACH(bind, s, T, ...) \
    __VA_OPT__(SR_DESCRIBE_EXPAND(SR_DESCRIBE_STEP(bind, s, T, __VA_ARGS__)))
#define SR_DESCRIBE_STEP(bind, s, T, member, ...) \
    bind(s, T, member);                           \
    __VA_OPT__(SR_DESCRIBE_AGAIN SR_DESCRIBE_PARENS(bind, s, T, __VA_ARGS__))
#define SR_DESCRIBE_AGAIN() SR_DESCRIBE_STEP
