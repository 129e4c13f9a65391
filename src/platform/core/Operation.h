/*
 * Carries one optional argument from a caller that knows only an operation's name to a typed
 * method. The caller wraps the value in an Arg, OperationInfo holds the callable and the kind it
 * expects, and ArgValue unwraps the value again.
 */
#pragma once
// Operations by name: what a button, an animation event, a delayed call or a tween callback
// calls on a component, with at most one argument.
#include <functional>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {

class Component;
class GameObject;

// ---- Operation arguments -------------------------------------------------------------------

enum class ArgKind { None, Int, Float, Bool, String, Object };
const char* ArgKindName(ArgKind k);

struct Arg {
    // The alternatives must stay in the same order as ArgKind, because Kind() casts the variant
    // index directly: a float is index 2, which is ArgKind::Float.
    std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>> value;
    Arg() = default;
    Arg(int v) : value(v) {}
    Arg(float v) : value(v) {}
    Arg(bool v) : value(v) {}
    Arg(std::string v) : value(std::move(v)) {}
    // Without this overload a string literal would convert to bool rather than to std::string.
    Arg(const char* v) : value(std::string(v)) {}
    Arg(GameObject* v);
    ArgKind Kind() const { return ArgKind(value.index()); }
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

namespace detail {
// Left undefined on purpose of the specialisations below: using any other argument type fails to
// compile.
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
// The stored kind must match A exactly, since std::get throws on a mismatch and does not turn an
// int into a float. An object that has been destroyed since the Arg was made comes out as null.
template <class A>
A ArgValue(const Arg& a) {
    if constexpr (std::is_same_v<A, GameObject*>)
        return std::get<Ref<GameObject>>(a.value).Get();
    else
        return std::get<A>(a.value);
}
void StartOwned(Component& c, Routine r);
}  // namespace detail

}  // namespace eng
