#pragma once
// A call that scene data binds to an event (a button's click, an animation event, a tween's
// completion): an operation by name on a target object, with an optional argument.
//
//   { "target": "pauseDialog", "component": "GameplayScript", "operation": "resumeButtonClicked" }
//   { "target": "levels", "operation": "SetLevel", "argument": 3 }
//
// Without "component", every component of the target that has the operation gets the call.
#include <string>

#include <vector>

#include "platform/core/TypeInfo.h"

namespace eng {

struct Binding {
    Ref<GameObject> target;
    std::string component;  // type name; empty: any component of the target with the operation
    std::string operation;
    Arg argument;

    // Calls the operation now; false (with a log line) when the target is gone or has no such
    // operation taking this argument.
    bool Invoke() const;
    // An error message when the binding cannot work as written, else empty. Needs the target.
    std::string Check() const;
};

bool InvokeAll(const std::vector<Binding>& bindings);

// Read as {"target", "component"?, "operation", "argument"?}. The check against the target's
// components runs once references are resolved (FieldReader::Later).
template <>
struct Codec<Binding> {
    static constexpr const char* kKind = "binding";
    static bool Read(const Json& j, Binding& b, FieldReader& r);
    static void Write(const Binding& b, FieldWriter& w, Json& out);
    static void Remap(Binding& b, const RefMap& m);
};

}  // namespace eng
