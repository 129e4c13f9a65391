/*
 * Turns a parsed scene or prefab document into flat lists of objects, components and field values
 * that refer to each other by index. Read walks the tree depth first: ReadObject adds an object
 * and then reads its components and children, while an object with a "prefab" key goes to
 * ReadInstance, which expands the prefab in the same lists and then lays the instance's own values
 * over it. A Context passed down the calls tells which file and id scope the current JSON belongs
 * to. Most mistakes are reported and reading goes on, so one pass can give many messages. The
 * objects vector grows during the walk, so a reference into it must not be used after a call that
 * may add objects.
 */
#include "platform/scene/ScenePlan.h"
#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/JsonText.h"

namespace eng::scene_detail {

// ---- Messages ------------------------------------------------------------------------------

// Text from a file, fit for a message: short, without control characters.
static std::string Shown(std::string_view s) {
    std::string out;
    // The cast makes bytes of 0x80 and above, as in UTF-8 text, compare as large values; as signed
    // chars they would be negative and turn into '?'.
    for (char c : s.substr(0, 80)) out += (unsigned char)c < 0x20 ? '?' : c;
    if (s.size() > 80) out += "...";
    return out;
}

static std::vector<std::string> KeysOf(std::initializer_list<const char*> keys) {
    return std::vector<std::string>(keys.begin(), keys.end());
}

static bool IsOneOf(std::string_view k, const std::vector<std::string>& keys) {
    for (auto& key : keys)
        if (key.size() == k.size() && key == k) return true;
    return false;
}

// File 0 is the main document and is shown alone; another file is shown with the main one, since
// the same prefab can be placed from many scenes. An index out of range falls back to the main
// file, and "?" stands in before Read has set the list.
std::string ScenePlan::Label(int file) const {
    if (files.empty()) return "?";
    if (file <= 0 || size_t(file) >= files.size()) return files[0];
    return files[size_t(file)] + " (in " + files[0] + ")";
}

void ScenePlan::Error(int file, const std::string& where, const std::string& message) {
    errors_.Add(Label(file) + ": " + (where.empty() ? "" : where + ": ") + message);
}

// ---- Reading -------------------------------------------------------------------------------

void ScenePlan::Read(JsonNode doc, const std::string& label, FileKind kind, const std::string& prefabName) {
    // Slot 0 of both lists is the main document, which is what a default Context points to. Prefab
    // files and instances are appended after it.
    files = {label};
    scopes = {Scope{}};
    Context cx;
    // With its own name already on the stack, a prefab that places itself, directly or through
    // others, is caught as a cycle at the first repeat.
    if (!prefabName.empty()) cx.prefabStack.push_back(prefabName);
    if (kind == FileKind::Prefab) {
        ReadObject(doc, -1, "", cx, nullptr);
    } else if (!doc.is_object()) {
        Error(0, "", "expected a scene: an object with \"objects\" and, if need be, \"settings\"");
    } else {
        static const auto keys = KeysOf({"objects", "settings"});
        for (JsonNode m : doc)
            if (!IsOneOf(m.key(), keys))
                Error(0, "", "unknown key '" + Shown(m.key()) + "'" + Suggest(m.key(), keys));
        // The blocks inside are not checked here; the node is just kept for whoever applies the
        // settings.
        if (JsonNode s = doc.find("settings")) {
            if (s.is_object())
                settings = s;
            else
                Error(0, "settings", "expected an object of settings blocks");
        }
        JsonNode objs = doc.find("objects");
        if (!objs) {
            Error(0, "", "a scene needs \"objects\" (a list, empty for an empty scene)");
        } else if (!objs.is_array()) {
            Error(0, "objects", "expected a list of objects");
        } else {
            for (size_t i = 0; i < objs.size() && !Full(); ++i)
                ReadObject(objs[i], -1, "objects[" + std::to_string(i) + "]", cx, nullptr);
        }
    }
    ComputePaths();
}

// Adds an empty object and links it to its parent or to the roots. Returns -1 when a limit is hit,
// and the caller then drops that object with its whole subtree.
int ScenePlan::NewObject(int parent, Context& cx, const std::string& where) {
    const int depth = parent >= 0 ? objects[size_t(parent)].depth + 1 : 0;
    // Roots have depth 0, so with a limit of 50 the deepest object allowed has depth 49.
    if (depth >= kMaxObjectDepth) {
        Error(cx.file, where, "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
        return -1;
    }
    if (objects.size() >= kMaxObjects) {
        // The flag makes this message appear once and, through Full, stops the loops that would
        // add more objects. Without it, a prefab that multiplies itself would go on being
        // expanded.
        if (!overflow_)
            Error(0, "",
                  "more than " + std::to_string(kMaxObjects) +
                      " objects (a prefab placed inside itself many times?)");
        overflow_ = true;
        return -1;
    }
    int index = int(objects.size());
    objects.emplace_back();
    objects.back().parent = parent;
    objects.back().depth = depth;
    if (parent >= 0)
        objects[size_t(parent)].children.push_back(index);
    else
        roots.push_back(index);
    return index;
}

// Reads one object and its subtree and returns its index, or -1 if none was made. Unknown keys are
// reported but do not stop the object from being read, so its other mistakes show up too.
int ScenePlan::ReadObject(JsonNode j, int parent, const std::string& where, Context& cx,
                          const std::string* nameOverride) {
    if (Full()) return -1;
    if (!j.is_object()) {
        Error(cx.file, where,
              "expected an object {\"name\", \"transform\", \"components\", \"children\", ...}");
        return -1;
    }
    if (j.contains("prefab")) return ReadInstance(j, parent, where, cx, nameOverride);
    static const auto keys =
        KeysOf({"id", "name", "tag", "layer", "active", "transform", "components", "children"});
    for (JsonNode m : j) {
        if (IsOneOf(m.key(), keys)) continue;
        if (m.key() == "overrides")
            Error(cx.file, where, "\"overrides\" belong to a prefab instance (an object with \"prefab\")");
        else
            Error(cx.file, where, "unknown key '" + Shown(m.key()) + "'" + Suggest(m.key(), keys));
    }
    int index = NewObject(parent, cx, where);
    if (index < 0) return -1;

    // The name comes from the first of these that is present: the instance's name, "name", "id",
    // then this default. {"id": "door"} thus gives an object named "door".
    std::string name = "GameObject";
    JsonNode n = j.find("name");
    if (nameOverride) {
        name = *nameOverride;
    } else if (n) {
        if (n.is_string())
            name = n.string();
        else
            Error(cx.file, where, "name: expected a string");
    } else if (JsonNode id = j.find("id"); id.is_string()) {
        name = id.string();
    }
    // This reference is good only up to ReadChildren, which can move the vector. The path is set
    // here because the calls below use it in their messages and children build theirs on it.
    PlanObject& o = objects[size_t(index)];
    o.name = std::move(name);
    o.path = (parent >= 0 ? objects[size_t(parent)].path + "/" : std::string()) + o.name;

    ReadCommon(j, index, cx);
    ReadComponents(j, index, cx);
    ReadChildren(j, index, cx);
    return index;
}

// Expands the prefab's root under the given parent, then reads the instance's own keys into that
// same object. The prefab's content is read with the inner context and the instance's keys with
// the outer one, so each id and message belongs to the file it was written in.
int ScenePlan::ReadInstance(JsonNode j, int parent, const std::string& where, Context& cx,
                            const std::string* nameOverride) {
    static const auto keys = KeysOf({"prefab", "id", "name", "tag", "layer", "active", "transform",
                                     "components", "children", "overrides"});
    for (JsonNode m : j)
        if (!IsOneOf(m.key(), keys))
            Error(cx.file, where, "unknown key '" + Shown(m.key()) + "'" + Suggest(m.key(), keys));
    JsonNode p = j.find("prefab");
    if (!p.is_string()) {
        Error(cx.file, where, "prefab: expected the name of a prefab");
        return -1;
    }
    const std::string prefabName(p.string());
    std::string at = where;
    if (JsonNode n = j.find("name"); n.is_string()) at = n.string();
    if (parent >= 0) at = objects[size_t(parent)].path + "/" + at;
    // Looks at the prefabs being expanded right now, not at those used before, so placing one
    // prefab twice side by side is fine. With A and B on the stack, placing A again reports "A ->
    // B -> A".
    if (std::find(cx.prefabStack.begin(), cx.prefabStack.end(), prefabName) != cx.prefabStack.end()) {
        std::string chain;
        for (auto& s : cx.prefabStack) chain += s + " -> ";
        Error(cx.file, at, "prefab cycle: " + chain + prefabName);
        return -1;
    }
    // From a scene the stack starts empty, so 16 levels of prefabs pass and the 17th is refused.
    if (cx.prefabStack.size() >= size_t(kMaxPrefabDepth)) {
        Error(cx.file, at, "prefabs nested more than " + std::to_string(kMaxPrefabDepth) + " deep");
        return -1;
    }
    // The pointer stays valid while nested prefabs are loaded below, because an unordered_map does
    // not move its elements when it grows.
    const Prefab* prefab = LoadPrefab(prefabName, cx.file, at);
    if (!prefab || !prefab->doc) return -1;

    Context inner;
    // The scope's index is taken before it is appended, and it must exist before ReadObject runs,
    // which registers the prefab's ids in it. Two instances of one prefab get separate scopes, so
    // their equal ids do not clash.
    inner.scope = int(scopes.size());
    inner.file = prefab->file;
    inner.prefabStack = cx.prefabStack;
    inner.prefabStack.push_back(prefabName);
    scopes.push_back(Scope{prefab->file, {}, -1});

    // The instance's name, else the prefab root's, else the prefab's.
    std::string ownName;
    const std::string* name = nameOverride;
    if (!name) {
        if (JsonNode n = j.find("name")) {
            if (n.is_string()) {
                ownName = n.string();
                name = &ownName;
            } else {
                Error(cx.file, at, "name: expected a string");
            }
        }
    }
    const JsonNode prefabRoot = prefab->doc->Root();
    // If the prefab's root has a name of its own, this stays null and ReadObject picks that name
    // up.
    if (!name && !prefabRoot.contains("name")) name = &prefabName;
    int root = ReadObject(prefabRoot, parent, at, inner, name);
    if (root < 0) return -1;
    // For a variant V whose root is an instance of B, V gets scope 1 and B scope 2. The inner call
    // leaves innerScope at 2; here scope 1 gets base 2 and innerScope becomes 1. For a plain
    // prefab innerScope is still -1, so there is no base.
    scopes[size_t(inner.scope)].base = objects[size_t(root)].innerScope;  // set when the prefab is a variant
    objects[size_t(root)].innerScope = inner.scope;

    // These run after the prefab's content, so the instance's tag, layer, active and transform
    // win, while its components and children are added behind the prefab's. Overrides come last
    // and can therefore also reach children added here.
    ReadCommon(j, root, cx);
    ReadComponents(j, root, cx);
    ReadChildren(j, root, cx);
    if (JsonNode o = j.find("overrides")) ReadOverrides(o, root, cx);
    return root;
}

// Each prefab file is read and parsed once and shared by its instances. Null means the catalog
// could not supply it; an entry without a document means its text did not parse.
const ScenePlan::Prefab* ScenePlan::LoadPrefab(const std::string& name, int file, const std::string& where) {
    if (auto it = prefabs_.find(name); it != prefabs_.end()) return &it->second;
    std::string error;
    auto text = catalog_.Prefab(name, error);
    if (!text) {
        // Not cached: every instance of a missing prefab is reported where it stands.
        Error(file, where, "unknown prefab '" + Shown(name) + "' (" + error + ")");
        return nullptr;
    }
    // The entry is made before parsing, so a broken file is reported once. Later instances find it
    // without a document and are dropped with no further message.
    Prefab& p = prefabs_[name];
    p.file = int(files.size());
    files.push_back(text->label);
    auto doc = std::make_unique<JsonTree>();
    if (ParseJsonText(text->text, *doc, error))
        p.doc = std::move(doc);
    else
        Error(p.file, "", error);
    return &p;
}

// Reads the keys that plain objects and instances treat alike. "name" is left out because both
// callers have settled it before they get here. The -1 in the target means the object itself, not
// one of its components.
void ScenePlan::ReadCommon(JsonNode j, int index, Context& cx) {
    const std::string where = objects[size_t(index)].path;
    for (JsonNode m : j) {
        const std::string_view k = m.key();
        if (k == "id")
            RegisterId(m, Target{index, -1}, cx, [&] { return where; });
        else if (k == "tag" || k == "layer" || k == "active" || k == "transform")
            ReadProperty(k, m, index, cx);
    }
}

// Returns true for a known key even when its value was refused. ApplyOverride relies on this: a
// bad "layer" must not go on to be looked up as a component type.
bool ScenePlan::ReadProperty(std::string_view k, JsonNode v, int index, Context& cx) {
    PlanObject& o = objects[size_t(index)];
    if (k == "name") {
        if (v.is_string()) {
            // The paths of this object and its descendants are now out of date; the flag has
            // ComputePaths rebuild them at the end of Read.
            o.name = v.string();
            renamed_ = true;
        } else {
            Error(cx.file, o.path, "name: expected a string");
        }
    } else if (k == "tag") {
        if (v.is_string())
            o.tag = v.string();
        else
            Error(cx.file, o.path, "tag: expected a string");
    } else if (k == "layer") {
        if (v.is_number_integer() && v.integer() >= 0 && v.integer() <= 31)
            o.layer = int(v.integer());
        else
            Error(cx.file, o.path, "layer: expected an integer from 0 to 31");
    } else if (k == "active") {
        if (v.is_boolean())
            o.active = v.boolean();
        else
            Error(cx.file, o.path, "active: expected true or false");
    } else if (k == "transform") {
        ReadTransform(v, index, cx);
    } else {
        return false;
    }
    return true;
}

static bool ReadVector3(JsonNode j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    Vector3 v;
    for (int i = 0; i < 3; ++i) {
        if (!j[size_t(i)].is_number()) return false;
        double d = j[size_t(i)].number();
        // The bound keeps the conversion below within float, whose largest value is about 3.4e38;
        // 1e39 is a finite double but would not fit.
        if (!std::isfinite(d) || std::fabs(d) > 1e30) return false;
        v[i] = float(d);
    }
    // Written only when all three numbers are good, so a refused vector leaves the old value
    // whole.
    out = v;
    return true;
}

// Changes just the parts that are given. An override with only "position" keeps the prefab's
// rotation and scale.
void ScenePlan::ReadTransform(JsonNode j, int index, Context& cx) {
    PlanObject& o = objects[size_t(index)];
    if (!j.is_object()) {
        Error(cx.file, o.path, "transform: expected {\"position\", \"rotation\", \"scale\"}");
        return;
    }
    static const auto keys = KeysOf({"position", "rotation", "scale"});
    for (JsonNode m : j) {
        const std::string k(m.key());
        Vector3* slot = k == "position"   ? &o.position
                        : k == "rotation" ? &o.rotation
                        : k == "scale"    ? &o.scale
                                          : nullptr;
        if (!slot)
            Error(cx.file, o.path, "transform." + Shown(k) + ": unknown key" + Suggest(k, keys));
        else if (!ReadVector3(m, *slot))
            Error(cx.file, o.path,
                  "transform." + k + ": expected [x, y, z]" + (k == "rotation" ? " in Euler degrees" : "") +
                      " (finite numbers)");
    }
}

void ScenePlan::RegisterId(JsonNode id, Target target, Context& cx, const WhereFn& where) {
    if (!id.is_string() || id.string().empty()) {
        Error(cx.file, where(), "id: expected a non-empty string");
        return;
    }
    const std::string_view s = id.string();
    if (s.find('/') != std::string::npos || s.size() > 200) {
        Error(cx.file, where(), "id '" + Shown(s) + "': an id has no '/' and at most 200 characters");
        return;
    }
    // Uniqueness is per scope, so an id in a scene may equal one inside a prefab it places. For a
    // duplicate, the message names the object the id already belongs to.
    auto [first, fresh] = scopes[size_t(cx.scope)].ids.Insert(s, target);
    if (!fresh) {
        const PlanObject& other = objects[size_t(first->object)];
        Error(cx.file, where(), "duplicate id '" + std::string(s) + "' (already used by " + other.path + ")");
    }
}

static std::vector<std::string> TypeNames() {
    std::vector<std::string> v;
    for (const TypeInfo* t : Registry::All()) v.push_back(t->name);
    return v;
}

static std::vector<std::string> FieldNames(const TypeInfo& t) {
    std::vector<std::string> v;
    for (auto& f : t.fields) v.push_back(f.name);
    return v;
}

// Serves both a component's own fields and overrides of them. The values are not decoded here;
// only the field names are checked against the component's type.
void ScenePlan::ReadFields(JsonNode j, PlanComponent& pc, const WhereFn& where, Context& cx) {
    if (!j.is_object()) {
        Error(cx.file, where(), "fields: expected an object of field values");
        return;
    }
    pc.fields.reserve(pc.fields.size() + j.size());
    for (JsonNode m : j) {
        const std::string_view k = m.key();
        if (!pc.type->FindField(k)) {
            Error(cx.file, where() + "." + Shown(k), "unknown field" + Suggest(k, FieldNames(*pc.type)));
            continue;
        }
        // Scope and file are kept per field because one component can mix sources. If a prefab
        // sets "target" and the scene overrides it, the new value's ids are looked up in the
        // scene's scope, while the other fields stay with the prefab's.
        PlanField f{k, m, cx.scope, cx.file};
        auto same =
            std::find_if(pc.fields.begin(), pc.fields.end(), [&](const PlanField& e) { return e.name == k; });
        if (same != pc.fields.end())
            *same = std::move(f);  // an override replaces the prefab's value
        else
            pc.fields.push_back(std::move(f));
    }
}

// Adds to what the object already has. A component that is broken beyond use is skipped and the
// rest of the list is still read.
void ScenePlan::ReadComponents(JsonNode j, int index, Context& cx) {
    JsonNode list = j.find("components");
    if (!list) return;
    const std::string where = objects[size_t(index)].path;
    if (!list.is_array()) {
        Error(cx.file, where, "components: expected a list of {\"type\", \"fields\"}");
        return;
    }
    static const auto keys = KeysOf({"type", "id", "enabled", "fields"});
    objects[size_t(index)].components.reserve(objects[size_t(index)].components.size() + list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        JsonNode c = list[i];
        if (!c.is_object()) {
            Error(cx.file, where + ": components[" + std::to_string(i) + "]",
                  "expected {\"type\", \"fields\"}");
            continue;
        }
        JsonNode type = c.find("type");
        if (!type.is_string()) {
            Error(cx.file, where + ": components[" + std::to_string(i) + "]",
                  "type: expected the name of a component type");
            continue;
        }
        const std::string_view typeName = type.string();
        // Messages are rare: their text is made only when one is given.
        const WhereFn at = [&] { return where + ": " + Shown(typeName); };
        for (JsonNode m : c)
            if (!IsOneOf(m.key(), keys))
                Error(cx.file, at(), "unknown key '" + Shown(m.key()) + "'" + Suggest(m.key(), keys));
        const TypeInfo* info = Registry::Find(typeName);
        // A type that is unknown, or known but without a factory, cannot be built. Its id is still
        // registered, with component -2, so that references to it do not cause errors of their
        // own.
        if (!info || !info->factory) {
            Error(cx.file, at(),
                  info ? "this component type cannot be created from scene data"
                       : "unknown component type" + Suggest(typeName, TypeNames()));
            // Refer to it as a broken target: its id does not add "unknown id" errors.
            if (JsonNode id = c.find("id")) RegisterId(id, Target{index, -2}, cx, at);
            continue;
        }
        if (componentCount >= kMaxComponents) {
            if (!overflow_) Error(0, "", "more than " + std::to_string(kMaxComponents) + " components");
            overflow_ = true;
            return;
        }
        PlanComponent pc;
        pc.type = info;
        pc.file = cx.file;
        // The position the component will have once it is appended at the end of this pass, so
        // nothing in between may skip it or add another. If the prefab's root brought two
        // components, the instance's first one gets 2.
        int compIndex = int(objects[size_t(index)].components.size());
        if (JsonNode id = c.find("id")) RegisterId(id, Target{index, compIndex}, cx, at);
        if (JsonNode en = c.find("enabled")) {
            if (en.is_boolean())
                pc.enabled = en.boolean();
            else
                Error(cx.file, at(), "enabled: expected true or false");
        }
        if (JsonNode f = c.find("fields")) ReadFields(f, pc, at, cx);
        objects[size_t(index)].components.push_back(std::move(pc));
        ++componentCount;
    }
}

void ScenePlan::ReadChildren(JsonNode j, int index, Context& cx) {
    JsonNode list = j.find("children");
    if (!list) return;
    if (!list.is_array()) {
        Error(cx.file, objects[size_t(index)].path, "children: expected a list of objects");
        return;
    }
    // The parent's path is fetched anew for each child, since reading the one before may have
    // moved the objects. The number in brackets counts within this list, not among the children a
    // prefab brought along.
    for (size_t i = 0; i < list.size() && !Full(); ++i)
        ReadObject(list[i], index, objects[size_t(index)].path + "/children[" + std::to_string(i) + "]", cx,
                   nullptr);
}

// ---- Overrides -----------------------------------------------------------------------------

void ScenePlan::ReadOverrides(JsonNode j, int root, Context& cx) {
    const std::string where = objects[size_t(root)].path;
    if (!j.is_object()) {
        Error(cx.file, where, "overrides: expected {\"child/path\": {...}, ...}");
        return;
    }
    for (JsonNode entry : j) {
        const std::string_view childPath = entry.key();
        std::string at = where + ": overrides[\"" + Shown(childPath) + "\"]";
        int target = root;
        // An empty path or "." means the instance's root itself.
        if (childPath != "" && childPath != ".") {
            size_t start = 0;
            // Goes down one name per turn. For "Arm/Hand" the first turn takes "Arm" and sets
            // start to 4; the second finds no slash, takes "Hand" and sets start to 9, past the
            // length of 8, which ends the loop. Because of the <=, "Arm/" has a second, empty
            // segment that must match a child's name. Names are compared as they stand now, so
            // after an override has renamed a child, later entries must use the new name.
            while (target >= 0 && start <= childPath.size()) {
                size_t slash = childPath.find('/', start);
                std::string_view seg =
                    childPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                start = slash == std::string::npos ? childPath.size() + 1 : slash + 1;
                int found = -1, count = 0;
                std::vector<std::string> names;
                for (int c : objects[size_t(target)].children) {
                    names.push_back(objects[size_t(c)].name);
                    if (objects[size_t(c)].name == seg) {
                        if (count++ == 0) found = c;
                    }
                }
                if (count == 0)
                    Error(cx.file, at,
                          "'" + objects[size_t(target)].path + "' has no child '" + Shown(seg) + "'" +
                              Suggest(seg, names));
                else if (count > 1)
                    Error(cx.file, at,
                          "'" + Shown(seg) + "' names " + std::to_string(count) +
                              " children; give them different names to override one");
                // A missing or ambiguous name ends the walk with -1, and just this entry is
                // dropped.
                target = count == 1 ? found : -1;
            }
        }
        if (target < 0) continue;
        if (!entry.is_object()) {
            Error(cx.file, at, "expected {\"active\", \"transform\", \"<ComponentType>\": {fields}, ...}");
            continue;
        }
        for (JsonNode e : entry) ApplyOverride(e.key(), e, target, at, cx);
    }
}

void ScenePlan::ApplyOverride(std::string_view key, JsonNode value, int target, const std::string& at,
                              Context& cx) {
    if (key == "id" || key == "components" || key == "children") {
        Error(cx.file, at, "'" + std::string(key) + "' cannot be overridden; add to the instance itself");
        return;
    }
    // Object properties are tried first; any other key is taken as a component type.
    if (ReadProperty(key, value, target, cx)) return;
    // "Type" or "Type[n]": the first, or the n-th, component of that type.
    std::string typeName(key);
    long nth = 0;
    // For "Light[1]" the bracket is at 5 and the length is 8, so the digits are the 1 character
    // from position 6 and the type is "Light".
    if (size_t open = key.find('['); open != std::string::npos && key.back() == ']') {
        typeName = key.substr(0, open);
        std::string digits(key.substr(open + 1, key.size() - open - 2));
        // At most five digits pass, so the number stays at or below 99999 and stol cannot
        // overflow. Signs and spaces are refused as well.
        bool ok = !digits.empty() && digits.size() < 6 &&
                  std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!ok) {
            Error(cx.file, at, "'" + Shown(key) + "': expected Type or Type[n] with n counted from 0");
            return;
        }
        nth = std::stol(digits);
    }
    PlanObject& o = objects[size_t(target)];
    std::vector<std::string> present;
    PlanComponent* pc = nullptr;
    long seen = 0;
    for (auto& c : o.components) {
        present.push_back(c.type->name);
        // The counter moves on only when the type matches. With Light, Sound, Light and n = 1, the
        // first Light makes it 1, Sound leaves it, and the second Light is picked.
        if (c.type->name == typeName && seen++ == nth) pc = &c;
    }
    if (!pc) {
        std::string has;
        for (auto& p : present) has += (has.empty() ? "" : ", ") + p;
        Error(cx.file, at,
              "'" + o.path + "' has no " +
                  (nth > 0 ? "component " + Shown(key) : Shown(typeName) + " component") + " (it has " +
                  (has.empty() ? "none" : has) + ")" +
                  (Registry::Find(typeName) ? "" : Suggest(typeName, present)));
        return;
    }
    // The instance's context is passed on, so ids in the new values are looked up where the
    // override was written, not in the prefab.
    ReadFields(
        value, *pc, [&] { return at + "." + Shown(key); }, cx);
}

// One forward pass is enough because parents stand before their children, so a parent's path is
// already new when a child uses it. Renaming "Gate" to "Door" turns "Gate/Hinge" into
// "Door/Hinge".
void ScenePlan::ComputePaths() {
    if (!renamed_) return;  // paths are made as objects are read; only a rename changes them
    for (auto& o : objects)
        o.path = (o.parent >= 0 ? objects[size_t(o.parent)].path + "/" : std::string()) + o.name;
}

}  // namespace eng::scene_detail
