/*
 * Keeps the table of component types by name and turns JSON values into typed fields. Types enter
 * through Registry::Add; Find then gives the TypeInfo whose fields and operations are looked up by
 * name. ReadRecord walks a JSON object, finds the field for each key and calls its read function.
 * The Read functions share one contract: they return true on success, and otherwise report through
 * the FieldReader and return false. Problems checks the registrations for clashing names
 * separately, so adding a type never fails by itself.
 */
#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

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

// A linear scan in which the first match wins, so a second field of the same name could never be
// reached; DuplicateNames reports that case. The pointer is into the vector and lasts only until
// fields changes.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

static std::map<std::string, TypeInfo*, std::less<>>& Types() {
    // A static inside the function is built on first use, so a static initialiser in another
    // source file can register a type whatever the initialisation order. std::less<> allows lookup
    // by string_view without building a string.
    static std::map<std::string, TypeInfo*, std::less<>> m;
    return m;
}

// Every registration in order, repeats included: a name taken twice is refused at start-up,
// not silently won by whichever static initialiser ran last.
static std::vector<const TypeInfo*>& Added() {
    static std::vector<const TypeInfo*> v;
    return v;
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> v;
    for (auto& [k, t] : Types()) v.push_back(t);
    return v;
}

// Both tables keep the address, not a copy, so t must stay alive until it is removed. The latest
// registration of a name is the one Find returns, while Added still remembers the earlier ones.
void Registry::Add(TypeInfo& t) {
    Added().push_back(&t);
    Types()[t.name] = &t;
}

void Registry::Remove(const TypeInfo& t) {
    auto& added = Added();
    added.erase(std::remove(added.begin(), added.end(), &t), added.end());
    auto it = Types().find(t.name);
    // The name may by now belong to a different TypeInfo, which must keep its entry.
    if (it != Types().end() && it->second == &t) Types().erase(it);
    // The last remaining registration of the name wins, as it would have in Add. If A and then B
    // were added as "Door", removing B makes Find("Door") return A again.
    for (const TypeInfo* other : added)  // a name it had taken from another goes back
        if (other->name == t.name) Types()[t.name] = const_cast<TypeInfo*>(other);
}

std::vector<std::string> DuplicateNames(const TypeInfo& t) {
    std::vector<std::string> out;
    auto check = [&](const std::vector<std::string>& names, const char* what) {
        // A name is reported only at its first position, and only if it occurs again later, so a,
        // b, a, a gives a single message about a.
        for (size_t i = 0; i < names.size(); ++i)
            if (std::find(names.begin(), names.begin() + long(i), names[i]) == names.begin() + long(i) &&
                std::find(names.begin() + long(i) + 1, names.end(), names[i]) != names.end())
                out.push_back("component " + t.name + ": two " + what + "s named '" + names[i] + "'");
    };
    std::vector<std::string> fields, operations;
    for (auto& f : t.fields) fields.push_back(f.name);
    for (auto& o : t.operations) operations.push_back(o.name);
    check(fields, "field");
    check(operations, "operation");
    return out;
}

std::vector<std::string> Registry::Problems() {
    std::vector<std::string> out;
    const auto& added = Added();
    for (size_t i = 0; i < added.size(); ++i) {
        const auto before = added.begin() + long(i);
        if (std::find(added.begin(), before, added[i]) != before) continue;  // the same class again
        const std::string& name = added[i]->name;
        const bool firstOfName =
            std::none_of(added.begin(), before, [&](const TypeInfo* t) { return t->name == name; });
        // This counts registrations rather than distinct types, so one TypeInfo added twice also
        // counts as 2 and is reported. Only the first holder of the name writes the message, which
        // keeps it to one line per name.
        const auto times =
            std::count_if(added.begin(), added.end(), [&](const TypeInfo* t) { return t->name == name; });
        if (firstOfName && times > 1)
            out.push_back("component name '" + name + "' is registered " + std::to_string(times) + " times");
        for (auto& p : DuplicateNames(*added[i])) out.push_back(p);
    }
    return out;
}

Transform& detail::TransformOf(GameObject& g) {
    return g.transform();
}

Arg::Arg(GameObject* v) : value(Ref<GameObject>(v)) {}

void detail::StartOwned(Component& c, Routine r) {
    c.StartCoroutine(std::move(r));
}

bool ReadBool(const Json& j, bool& out, FieldReader& r) {
    if (!j.is_boolean()) {
        r.Error("expected true or false");
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool ReadInt(const Json& j, int& out, FieldReader& r) {
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) {
            r.Error("integer out of 32-bit range");
            return false;
        }
        out = int(v);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // A whole number written as a float is accepted: 3.0 reads as 3, while 3.5 fails. The
        // range test comes before the cast because converting an out-of-range double to int is
        // undefined.
        if (std::floor(d) == d && d >= INT32_MIN && d <= INT32_MAX) {
            out = int(d);
            return true;
        }
    }
    r.Error("expected an integer");
    return false;
}

bool ReadFloat(const Json& j, float& out, FieldReader& r) {
    if (!j.is_number()) {
        r.Error("expected a number");
        return false;
    }
    double d = j.get<double>();
    // The limit lies a little under the largest float, about 3.4e38, so the narrowing below cannot
    // overflow.
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) {
        r.Error("number out of range");
        return false;
    }
    out = float(d);
    return true;
}

bool ReadString(const Json& j, std::string& out, FieldReader& r) {
    if (!j.is_string()) {
        r.Error("expected a string");
        return false;
    }
    out = j.get<std::string>();
    return true;
}

// A JSON number that fits a float (a double beyond float range must not be narrowed).
static bool FloatValue(const Json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return false;
    out = float(d);
    return true;
}

// Accepts [1, 2, 3] or {"x": 1, "y": 2, "z": 3} for n = 3. The object form has names for four
// components, so n must not exceed 4. Components are written as they are read, so after a failure
// out may hold the first few new values.
bool ReadFloats(const Json& j, float* out, int n, FieldReader& r, const char* what) {
    static const char* names[] = {"x", "y", "z", "w"};
    if (j.is_array() && int(j.size()) == n) {
        for (int i = 0; i < n; ++i) {
            if (!FloatValue(j[i], out[i])) break;
            if (i == n - 1) return true;
        }
    } else if (j.is_object()) {
        bool ok = true;
        for (int i = 0; i < n && ok; ++i) {
            auto it = j.find(names[i]);
            ok = it != j.end() && FloatValue(*it, out[i]);
        }
        // The size must match too, so a stray key is an error: a "w" in a three-component value is
        // refused rather than ignored.
        if (ok && int(j.size()) == n) return true;
    }
    r.Error(std::string("expected a ") + what + " as an array of " + std::to_string(n) + " numbers");
    return false;
}

static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadColor(const Json& j, Color& c, FieldReader& r) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1 so the three-component form is opaque. Values gather in a local array,
        // and c changes only once all of them have been read.
        float v[4] = {1, 1, 1, 1};
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) ok = ok && FloatValue(j[i], v[i]);
        if (ok) {
            c = {v[0], v[1], v[2], v[3]};
            return true;
        }
    } else if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                float v[4] = {1, 1, 1, 1};
                bool ok = true;
                // Each step takes two hex digits, and (i - 1) / 2 maps positions 1, 3, 5 and 7 to
                // r, g, b and a. "#ff8000" gives 255/255 = 1, 128/255 or about 0.502, and 0, with
                // alpha left at 1.
                for (size_t i = 1; i + 1 < s.size() + 1 && i < s.size(); i += 2) {
                    int hi = Hex(s[i]), lo = Hex(s[i + 1]);
                    ok = ok && hi >= 0 && lo >= 0;
                    if (ok) v[(i - 1) / 2] = float(hi * 16 + lo) / 255.f;
                }
                if (ok) {
                    c = {v[0], v[1], v[2], v[3]};
                    return true;
                }
            }
        }
    }
    r.Error("expected a colour: [r, g, b] or [r, g, b, a] in 0..1, or \"#rrggbb\" / \"#rrggbbaa\"");
    return false;
}

// Takes either the name or its integer value, and only those in the table: an unlisted number is
// an error. The message lists each choice with its number.
bool ReadEnum(const Json& j, int& out, const std::vector<std::pair<std::string, int>>& table,
              FieldReader& r) {
    if (j.is_string()) {
        for (auto& [name, v] : table)
            if (name == j.get<std::string>()) {
                out = v;
                return true;
            }
    } else if (j.is_number_integer()) {
        for (auto& [name, v] : table)
            if (v == j.get<std::int64_t>()) {
                out = v;
                return true;
            }
    }
    std::string names;
    for (auto& [name, v] : table)
        names += (names.empty() ? "" : ", ") + name + " (" + std::to_string(v) + ")";
    r.Error("expected one of " + names);
    return false;
}

// Fills only the fields named in the JSON; the others keep the values they had. obj must be an
// object of the type info describes, since a void pointer gives nothing to check it against.
bool ReadRecord(const Json& j, void* obj, const TypeInfo& info, FieldReader& r) {
    if (!j.is_object()) {
        r.Error("expected an object of fields");
        return false;
    }
    // The path tells error messages where they are: under "Car", the key "speed" reports as
    // "Car.speed". Nested records extend it further, so it is rebuilt from base for each key and
    // restored at the end.
    std::string base = r.path;
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        r.path = base + "." + it.key();
        const FieldInfo* f = info.FindField(it.key());
        if (!f) {
            r.Error("unknown field");
            ok = false;
            continue;
        }
        // The read comes before && ok so that it still runs after an earlier failure, and one pass
        // reports the errors of every field.
        ok = f->read(obj, it.value(), r) && ok;
    }
    r.path = base;
    return ok;
}

}  // namespace eng
