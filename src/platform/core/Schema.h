#pragma once
// Schema<T>: what a class's Describe fills in, and the registration of component classes.
#include <type_traits>

#include "platform/core/Codec.h"

namespace eng {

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
        f.write = [member](const void* o, FieldWriter& w, Json& out) {
            Codec<V>::Write(detail::Member<T>(const_cast<void*>(o)).*member, w, out);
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
    static void Write(const T& v, FieldWriter& w, Json& out) { WriteRecord(&v, Info(), w, out); }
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
