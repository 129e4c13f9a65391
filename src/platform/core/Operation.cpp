/*
 * Holds the parts of the operation support that need the full Component and GameObject types, so
 * Operation.h can manage with forward declarations. An object argument is stored as a Ref, and a
 * routine is handed to the component that will own it.
 */
#include "platform/core/Operation.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace eng {

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    return "?";
}

Arg::Arg(GameObject* v) : value(Ref<GameObject>(v)) {}

void detail::StartOwned(Component& c, Routine r) {
    c.StartCoroutine(std::move(r));
}

}  // namespace eng
