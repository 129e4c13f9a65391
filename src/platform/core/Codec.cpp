/*
 * Turns JSON values into typed fields and back. Each reader checks the shape and range of its
 * value, reports a mismatch through the FieldReader and returns false; the writers take their
 * values as given. ReadRecord and WriteRecord tie these together by walking a type's field table
 * and calling the read or write function held in each entry. References are not resolved while
 * reading: the id goes to the reader with a setter that it calls later.
 */
#include "platform/core/Codec.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

namespace eng {

// Lets the reference codec template in the header reach an object's transform without the full
// GameObject type.
Transform& detail::TransformOf(GameObject& g) {
    return g.transform();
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
        // Read as 64 bits so the range test comes before narrowing: 2147483648 is refused instead
        // of wrapping to a negative int.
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
        // A whole number written with a fraction or exponent is accepted, so 3.0 gives 3 while 3.5
        // fails. The bounds are tested before the cast because converting an out-of-range double
        // to int is undefined.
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

// Accepts [1, 2, 3] or {"x": 1, "y": 2, "z": 3} for n = 3. Elements go straight into out, so a
// failed read can leave the leading ones changed: [1, "a", 3] has already stored the 1. The object
// form has four key names, so n must not exceed 4.
bool ReadFloats(const Json& j, float* out, int n, FieldReader& r, const char* what) {
    static const char* names[] = {"x", "y", "z", "w"};
    if (j.is_array() && int(j.size()) == n) {
        for (int i = 0; i < n; ++i) {
            // Leaving the loop early falls through to the shared error below; success returns from
            // inside it.
            if (!FloatValue(j[i], out[i])) break;
            if (i == n - 1) return true;
        }
    } else if (j.is_object()) {
        bool ok = true;
        for (int i = 0; i < n && ok; ++i) {
            auto it = j.find(names[i]);
            ok = it != j.end() && FloatValue(*it, out[i]);
        }
        // The size test refuses extra keys: with n = 3, an object that also has "w" finds x, y and
        // z but holds 4 members.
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

// Components are collected in a local array first, so c is untouched on failure. Alpha stays 1
// when only three components are given.
bool ReadColor(const Json& j, Color& c, FieldReader& r) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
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
                // Takes two digits per component; a length of 7 or 9 ensures that s[i + 1] exists.
                // "#ff8000" gives 255/255 = 1 at i = 1, 128/255 = about 0.502 at i = 3 and 0 at i
                // = 5, stored in v[0], v[1] and v[2].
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

// Matches by name or by number, and a number counts only if the table lists it. out is written
// only on a match.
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

// One bad field does not stop the rest, so a single pass reports every problem in the record.
// Fields absent from the JSON keep the value obj already had. obj must really be of the type info
// describes, since it travels as void*.
bool ReadRecord(const Json& j, void* obj, const TypeInfo& info, FieldReader& r) {
    if (!j.is_object()) {
        r.Error("expected an object of fields");
        return false;
    }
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
        // The read stands left of && so that it still runs after an earlier field has failed.
        ok = f->read(obj, it.value(), r) && ok;
    }
    // Restored so that the caller's later errors do not carry the last field's name.
    r.path = base;
    return ok;
}

void Codec<bool>::Write(const bool& v, FieldWriter&, Json& out) {
    out = v;
}

void Codec<int>::Write(const int& v, FieldWriter&, Json& out) {
    out = v;
}

void Codec<std::string>::Write(const std::string& v, FieldWriter&, Json& out) {
    out = v;
}

void WriteFloat(float v, Json& out) {
    out = v;
}

void WriteFloats(const float* v, int n, Json& out) {
    out = Json::array();
    for (int i = 0; i < n; ++i) out.push_back(v[i]);
}

// If several entries share a value, the first in the table gives the name.
void WriteEnum(int v, const std::vector<std::pair<std::string, int>>& table, Json& out) {
    for (auto& [name, n] : table)
        if (n == v) {
            out = name;
            return;
        }
    out = v;
}

void WriteRecord(const void* obj, const TypeInfo& info, FieldWriter& w, Json& out) {
    out = Json::object();
    // Indexing by name inserts a null member, which the field's write function then fills in
    // place.
    for (auto& f : info.fields) f.write(obj, w, out[f.name]);
}

namespace codec_detail {

bool ReadObjectRef(const Json& j, FieldReader& r, std::function<void(GameObject*)> set) {
    if (j.is_null()) return true;
    if (!j.is_string()) {
        r.Error("expected an id (string) or null");
        return false;
    }
    // True here means only that the value has the right form. The setter runs later, so whatever
    // it points to must not move before then.
    r.ObjectRefLater(j, std::move(set));
    return true;
}

bool ReadComponentRef(const Json& j, FieldReader& r, const std::type_info& type,
                      std::function<bool(Component*)> set) {
    if (j.is_null()) return true;
    if (!j.is_string()) {
        r.Error("expected an id (string) or null");
        return false;
    }
    r.ComponentRefLater(j, type, std::move(set));
    return true;
}

void WriteRef(const Object* target, FieldWriter& w, Json& out) {
    out = w.IdOf(target);
}

bool ArraySize(const Json& j, FieldReader& r, std::size_t& n) {
    if (!j.is_array()) {
        r.Error("expected an array");
        return false;
    }
    n = j.size();
    return true;
}

const Json& Element(const Json& j, std::size_t i) {
    return j[i];
}

void MakeArray(Json& out, std::size_t n) {
    out = Json::array();
    out.get_ref<Json::array_t&>().resize(n);
}

Json& Element(Json& out, std::size_t i) {
    return out[i];
}

bool IsNull(const Json& j) {
    return j.is_null();
}

bool ReadName(const Json& j, std::string& name, FieldReader& r, const char* kindName) {
    if (!j.is_string()) {
        r.Error(std::string("expected the name of a ") + kindName + " or null");
        return false;
    }
    name = j.get<std::string>();
    return true;
}

// An empty name becomes null, which the asset codec reads back as an empty name.
void WriteName(const std::string& name, Json& out) {
    out = name.empty() ? Json() : Json(name);
}

}  // namespace codec_detail

}  // namespace eng
