/*
 * Turns live objects into the JSON shape of a scene file, writing an id only where a reference
 * needs one. Number gives every object and component an id, a first run of Write records through
 * IdOf which ids get used, and a second run produces the output. The runs share ids_ and
 * referenced_, so Write depends on WriteScene having prepared them.
 */
#include "platform/scene/SceneWriter.h"

#include <nlohmann/json.hpp>

namespace eng {

namespace {
// Built by appending: GCC 12 warns falsely on literal-plus-string in release builds.
std::string IdText(char kind, size_t n) {
    std::string s(1, kind);
    s += std::to_string(n);
    return s;
}
}  // namespace

void SceneWriter::Number(const GameObject& g) {
    // One counter serves both kinds: an object with two components and a child gives o0, c1, c2
    // and then o3.
    ids_[&g] = IdText('o', ids_.size());
    for (auto& c : g.Components()) ids_[c.get()] = IdText('c', ids_.size());
    for (Transform* ch : g.transform().Children()) Number(ch->gameObject());
}

Json SceneWriter::IdOf(const Object* target) {
    if (!target) return nullptr;
    // A transform is named by its object.
    if (auto* t = dynamic_cast<const Transform*>(target)) target = &t->gameObject();
    auto it = ids_.find(target);
    // A target outside the roots being written has no number and becomes null, like an empty
    // reference.
    if (it == ids_.end()) return nullptr;
    if (collecting_) referenced_[target] = true;
    return it->second;
}

static Json Vec(const Vector3& v) {
    return Json::array({v.x, v.y, v.z});
}

Json SceneWriter::Write(const GameObject& g) {
    Json o = Json::object();
    if (referenced_.count(&g)) o["id"] = ids_[&g];
    o["name"] = g.Name();
    // Values equal to the defaults a plan object starts with are left out, so reading the file
    // gives them back.
    if (g.Tag() != "Untagged") o["tag"] = g.Tag();
    if (g.Layer() != 0) o["layer"] = g.Layer();
    if (!g.ActiveSelf()) o["active"] = false;
    const Transform& t = g.transform();
    Json tr = Json::object();
    if (t.LocalPosition() != Vector3(0)) tr["position"] = Vec(t.LocalPosition());
    if (t.LocalRotation() != Quaternion(1, 0, 0, 0)) tr["rotation"] = Vec(t.LocalEulerAngles());
    if (t.LocalScale() != Vector3(1)) tr["scale"] = Vec(t.LocalScale());
    if (!tr.empty()) o["transform"] = std::move(tr);
    Json comps = Json::array();
    for (auto& c : g.Components()) {
        Json jc = Json::object();
        jc["type"] = c->TypeName();
        if (referenced_.count(c.get())) jc["id"] = ids_[c.get()];
        if (!c->Enabled()) jc["enabled"] = false;
        Json fields = Json::object();
        for (auto& f : c->Type().fields) f.write(static_cast<const void*>(c.get()), *this, fields[f.name]);
        if (!fields.empty()) jc["fields"] = std::move(fields);
        comps.push_back(std::move(jc));
    }
    if (!comps.empty()) o["components"] = std::move(comps);
    Json children = Json::array();
    for (Transform* ch : t.Children()) children.push_back(Write(ch->gameObject()));
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

Json SceneWriter::WriteScene(const std::vector<GameObject*>& roots) {
    ids_.clear();
    referenced_.clear();
    for (GameObject* g : roots) Number(*g);
    // First pass: learn which targets are referred to, so only those carry an id.
    collecting_ = true;
    // The result is dropped: an object referred to only by a later one would lack its id in this
    // run.
    for (GameObject* g : roots) Write(*g);
    collecting_ = false;
    Json objects = Json::array();
    for (GameObject* g : roots) objects.push_back(Write(*g));
    return Json{{"objects", std::move(objects)}};
}

Json SceneWriter::WriteObject(const GameObject& root) {
    // References that leave this root's own tree come out as null.
    Json scene = WriteScene({const_cast<GameObject*>(&root)});
    return scene["objects"][0];
}

}  // namespace eng
