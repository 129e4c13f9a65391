/*
 * Reads, checks, runs and writes calls that scene data names by target, component and operation.
 * Read fills the binding from JSON and queues Check for when references are resolved, because
 * Check has to look at the target's components. Invoke looks the operation up by name again at
 * each call, so a target that has gone since then is reported instead of called. Write produces
 * the same keys that Read accepts.
 */
#include "platform/core/Binding.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace eng {

std::string Binding::Check() const {
    GameObject* g = target.Get();
    if (!g) return "binding '" + operation + "' has no target";
    bool found = false;
    for (auto& c : g->Components()) {
        // An empty component name lets every component of the target be considered.
        if (!component.empty() && c->TypeName() != component) continue;
        const OperationInfo* op = c->Type().FindOperation(operation);
        if (!op) continue;
        // Kinds must match exactly, and the first mismatch ends the check, even if another
        // component has the operation with the right kind.
        if (op->arg != argument.Kind())
            return component.empty() ? c->TypeName() + "." + operation + " takes " + ArgKindName(op->arg) +
                                           ", the binding gives " + ArgKindName(argument.Kind())
                                     : component + "." + operation + " takes " + ArgKindName(op->arg) +
                                           ", the binding gives " + ArgKindName(argument.Kind());
        found = true;
    }
    if (!found)
        return "unknown operation '" + operation + "' on '" + g->Name() + "'" +
               (component.empty() ? std::string() : " (component " + component + ")");
    return {};
}

bool Binding::Invoke() const {
    GameObject* g = target.Get();
    if (!g) {
        Log::Warning("binding '" + operation + "': its target is gone");
        return false;
    }
    if (component.empty()) return g->SendMessage(operation, argument);
    // The first component of that type gets the call and decides the result; a second one of the
    // same type is not tried.
    for (auto& c : g->Components())
        if (c->TypeName() == component) return c->Call(operation, argument);
    Log::Warning("binding '" + operation + "': '" + g->Name() + "' has no " + component);
    return false;
}

bool InvokeAll(const std::vector<Binding>& bindings) {
    bool ok = true;
    // Copy: a call may change the list (a dialog that rebinds its own button).
    std::vector<Binding> copy = bindings;
    // Invoke stands left of && so that a failed binding does not keep the later ones from running.
    for (const Binding& b : copy) ok = b.Invoke() && ok;
    return ok;
}

// Goes on after a bad key, so one read can report several errors. The binding must stay at its
// address until the queued steps have run, since they hold pointers into it.
bool Codec<Binding>::Read(const Json& j, Binding& b, FieldReader& r) {
    if (!j.is_object()) {
        r.Error("expected a binding {\"target\", \"operation\", \"argument\"?}");
        return false;
    }
    bool ok = true;
    std::string base = r.path;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        // The path names the key while its value is read, so an error points at, say,
        // base.argument; it is set back after the loop.
        r.path = base + "." + k;
        const Json& v = it.value();
        if (k == "target") {
            ok = Codec<Ref<GameObject>>::Read(v, b.target, r) && ok;
        } else if (k == "component") {
            ok = ReadString(v, b.component, r) && ok;
        } else if (k == "operation") {
            ok = ReadString(v, b.operation, r) && ok;
        } else if (k == "argument") {
            if (v.is_boolean())
                b.argument = Arg(v.get<bool>());
            else if (v.is_number_integer() || v.is_number_float()) {
                // Out-of-range numbers are refused rather than narrowed.
                int i = 0;
                float f = 0;
                // The JSON spelling picks the kind: 3 becomes an Int and 3.0 a Float, which
                // matters because Check compares kinds.
                if (v.is_number_integer() ? ReadInt(v, i, r) : ReadFloat(v, f, r))
                    b.argument = v.is_number_integer() ? Arg(i) : Arg(f);
                else
                    ok = false;
            } else if (v.is_string())
                b.argument = Arg(v.get<std::string>());
            else if (v.is_object() && v.contains("object") && v.size() == 1) {
                auto* slot = &b.argument;
                // The argument gets its object only when references are resolved; until then it
                // keeps its earlier value.
                r.ObjectRefLater(v["object"], [slot](GameObject* g) { *slot = Arg(g); });
            } else {
                r.Error("expected a bool, number, string or {\"object\": id}");
                ok = false;
            }
        } else {
            r.Error("unknown key in a binding");
            ok = false;
        }
    }
    r.path = base;
    if (b.operation.empty()) {
        r.Error("a binding needs an \"operation\"");
        return false;
    }
    if (!j.contains("target")) {
        r.Error("a binding needs a \"target\"");
        return false;
    }
    Binding* bp = &b;
    std::string where = base;
    // Queued even when a key above was bad; an empty string from Check means no error.
    r.Later([bp, where] {
        std::string e = bp->Check();
        return e.empty() ? e : where + ": " + e;
    });
    return ok;
}

void Codec<Binding>::Remap(Binding& b, const RefMap& m) {
    Codec<Ref<GameObject>>::Remap(b.target, m);
}

void Codec<Binding>::Write(const Binding& b, FieldWriter& w, Json& out) {
    out = Json::object();
    out["target"] = w.IdOf(b.target.Get());
    // Left out when empty, which Read turns back into "any component".
    if (!b.component.empty()) out["component"] = b.component;
    out["operation"] = b.operation;
    switch (b.argument.Kind()) {
        case ArgKind::None:
            // No key is written, so reading it back into a fresh binding leaves the argument
            // unset.
            break;
        case ArgKind::Int:
            out["argument"] = std::get<int>(b.argument.value);
            break;
        case ArgKind::Float:
            out["argument"] = std::get<float>(b.argument.value);
            break;
        case ArgKind::Bool:
            out["argument"] = std::get<bool>(b.argument.value);
            break;
        case ArgKind::String:
            out["argument"] = std::get<std::string>(b.argument.value);
            break;
        case ArgKind::Object:
            // Wrapped in an object so that Read can tell an object's id from a plain string
            // argument.
            out["argument"] = Json{{"object", w.IdOf(std::get<Ref<GameObject>>(b.argument.value).Get())}};
            break;
    }
}

}  // namespace eng
