#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Skybox.h"
#include "platform/render/SortingGroup.h"

namespace eng {

void RenderQueue::Refresh(const Engine& engine) {
    foundIn_ = &engine;
    foundAt_ = GameObject::HierarchyStamp();
    ++walks_;
    renderers_.clear();
    cameraList_.clear();
    lights_.clear();
    bool anyGroup = false;
    engine.ForEachObject([&](GameObject& g) {
        for (auto& c : g.Components()) {
            Component* comp = c.get();
            if (auto* r = dynamic_cast<MeshRenderer*>(comp))
                renderers_.push_back(r);
            else if (auto* cam = dynamic_cast<Camera*>(comp))
                cameraList_.push_back(cam);
            else if (auto* light = dynamic_cast<Light*>(comp))
                lights_.push_back(light);
            else if (dynamic_cast<SortingGroup*>(comp))
                anyGroup = true;
        }
        return true;
    });
    groups_.assign(renderers_.size(), nullptr);
    if (!anyGroup) return;
    for (size_t i = 0; i < renderers_.size(); ++i)
        for (const Transform* t = &renderers_[i]->transform(); t && !groups_[i]; t = t->Parent())
            groups_[i] = t->gameObject().GetComponent<SortingGroup>();
}

void RenderQueue::Gather(Engine& engine, MeshCache& meshes) {
    if (foundIn_ != &engine || foundAt_ != GameObject::HierarchyStamp()) Refresh(engine);
    cameras_.clear();
    items_.clear();
    sun_ = nullptr;
    locals_.clear();
    for (size_t i = 0; i < renderers_.size(); ++i) {
        MeshRenderer* r = renderers_[i];
        if (!r->IsActiveAndEnabled()) continue;
        const Transform& t = r->transform();
        RenderItem item;
        item.renderer = r;
        if (groups_[i] && groups_[i]->IsActiveAndEnabled()) item.group = groups_[i];
        item.mesh = &meshes.Get(*r);
        const Vector3 stretch = MeshKey::Stretch(*r);
        item.model = glm::scale(t.LocalToWorld(), stretch);
        item.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        item.center = Vector3(item.model * Vector4(item.mesh->center, 1));
        // The stretched mesh's half diagonal, times the largest scale of the transform.
        const Vector3 half = (item.mesh->data.boundsMax - item.mesh->data.boundsMin) * 0.5f;
        Vector3 s = t.LossyScale();
        float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        item.radius = glm::length(half * stretch) * scale;
        items_.push_back(item);
    }
    for (Camera* cam : cameraList_)
        if (cam->IsActiveAndEnabled()) cameras_.push_back(cam);
    for (Light* light : lights_) {
        if (!light->IsActiveAndEnabled()) continue;
        if (light->IsLocal())
            locals_.push_back(light);
        else if (!sun_)
            sun_ = light;
    }
    // By depth, keeping scene order among equals: an insertion sort, as stable_sort would
    // allocate and there are only a few cameras.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j)
            std::swap(cameras_[j], cameras_[j - 1]);
}

void RenderQueue::BuildView(Camera& camera, float aspect, ViewDrawList& out, unsigned layers) const {
    out.camera = &camera;
    out.view = camera.ViewMatrix();
    out.projection = camera.ProjectionMatrix(aspect);
    out.position = camera.transform().Position();
    out.opaque.clear();
    out.transparent.clear();
    out.culled = 0;
    out.rain = nullptr;
    out.sky = nullptr;
    for (auto& c : camera.gameObject().Components()) {
        if (auto* r = dynamic_cast<RainEffect*>(c.get()); r && r->IsActiveAndEnabled()) out.rain = r;
        if (auto* s = dynamic_cast<Skybox*>(c.get()); s && s->IsActiveAndEnabled() && s->material)
            out.sky = s->material.Get();
    }
    if (!out.sky) out.sky = RenderSettings::Skybox();

    Frustum frustum(out.projection * out.view);
    const unsigned mask = layers;
    // Pixels across per metre of a bounding sphere's radius (over its distance when in perspective).
    const float pixels =
        camera.targetTexture.empty() || camera.minPixelSize <= 0
            ? 0.f
            : camera.targetSize.y * camera.rect.w /
                  (camera.orthographic ? std::max(camera.orthographicSize, 1e-3f)
                                       : std::tan(camera.fieldOfView * 0.5f * math::kDeg2Rad));
    for (const RenderItem& item : items_) {
        int layer = item.renderer->gameObject().Layer();
        if (layer >= 0 && layer < 32 && !(mask & (1u << layer))) continue;
        if (!frustum.IntersectsSphere(item.center, item.radius)) {
            ++out.culled;
            continue;
        }
        const auto& mats = item.renderer->materials;
        float distance = glm::length(item.center - out.position);
        if (pixels > 0 && item.radius * pixels <
                              camera.minPixelSize * (camera.orthographic ? 1.f : std::max(distance, 1e-3f))) {
            ++out.culled;
            continue;
        }
        const auto& parts = item.mesh->data.subMeshes;
        // A shape with more parts than materials draws the extra parts with the last one.
        auto material = [&](size_t s) {
            return mats.empty() ? nullptr : mats[std::min(s, mats.size() - 1)].Get();
        };
        for (size_t s = 0; s < parts.size();) {
            if (parts[s].count == 0) {
                ++s;
                continue;
            }
            Material* m = material(s);
            // The parts that follow in the same material (a tree's crown and its base, a lamp's
            // pool and its rim) lie next in the mesh: drawn with it in one range.
            size_t e = s + 1;
            while (e < parts.size() && material(e) == m &&
                   parts[e].first == parts[e - 1].first + parts[e - 1].count)
                ++e;
            DrawCall d{&item, m, int(s), int(e - s), distance};
            s = e;
            if (m && m->shader == ShaderKind::Transparent) {
                if (item.group) d.distance = glm::length(item.group->transform().Position() - out.position);
                out.transparent.push_back(d);
            } else
                out.opaque.push_back(d);
        }
    }
    // A total order (the item's place in the gathered list breaks ties), so that the unstable
    // sort, which needs no scratch memory, gives the same list every frame.
    std::sort(out.opaque.begin(), out.opaque.end(), [](const DrawCall& a, const DrawCall& b) {
        int sa = a.material ? int(a.material->shader) : -1, sb = b.material ? int(b.material->shader) : -1;
        if (sa != sb) return sa < sb;
        if (a.material != b.material) return a.material < b.material;
        if (a.item->mesh->id != b.item->mesh->id) return a.item->mesh->id < b.item->mesh->id;
        if (!a.SamePart(b)) return a.PartBefore(b);
        if (a.item->renderer->receiveShadows != b.item->renderer->receiveShadows)
            return a.item->renderer->receiveShadows < b.item->renderer->receiveShadows;
        return a.item < b.item;
    });
    // Runs of one material, shape and part become single instanced draws. The runs then go
    // nearest first, with a big object (ground, road) counted by its far edge, so that what
    // stands in front fills the depth buffer before large surfaces behind it are shaded.
    runs_.clear();
    for (size_t i = 0; i < out.opaque.size();) {
        const DrawCall& d = out.opaque[i];
        size_t j = i;
        float key = 1e30f;
        while (j < out.opaque.size() && out.opaque[j].material == d.material &&
               out.opaque[j].item->mesh == d.item->mesh && out.opaque[j].SamePart(d) &&
               out.opaque[j].item->renderer->receiveShadows == d.item->renderer->receiveShadows) {
            key = std::min(key, out.opaque[j].distance + out.opaque[j].item->radius);
            ++j;
        }
        runs_.push_back({key, i, j});
        i = j;
    }
    std::sort(runs_.begin(), runs_.end(),
              [](const Run& a, const Run& b) { return a.key != b.key ? a.key < b.key : a.first < b.first; });
    scratch_.clear();
    for (const Run& r : runs_)
        scratch_.insert(scratch_.end(), out.opaque.begin() + long(r.first), out.opaque.begin() + long(r.end));
    out.opaque.swap(scratch_);

    std::sort(out.transparent.begin(), out.transparent.end(), [](const DrawCall& a, const DrawCall& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.item != b.item ? a.item < b.item : a.PartBefore(b);
    });
    // Neighbours in that order with one plain material (a ghost car's hundred parts) blend one
    // colour and alpha over what lies behind, which comes out the same in any order but for
    // the light on each face: such a stretch is grouped by shape so that it draws instanced.
    auto& t = out.transparent;
    for (size_t i = 0; i < t.size();) {
        size_t j = i + 1;
        while (j < t.size() && t[j].material == t[i].material) ++j;
        if (j - i > 1 && t[i].material && t[i].material->texture.empty())
            std::sort(t.begin() + long(i), t.begin() + long(j), [](const DrawCall& a, const DrawCall& b) {
                if (a.item->mesh->id != b.item->mesh->id) return a.item->mesh->id < b.item->mesh->id;
                if (!a.SamePart(b)) return a.PartBefore(b);
                if (a.item->renderer->receiveShadows != b.item->renderer->receiveShadows)
                    return a.item->renderer->receiveShadows < b.item->renderer->receiveShadows;
                if (a.distance != b.distance) return a.distance > b.distance;
                return a.item < b.item;
            });
        i = j;
    }
}

size_t RenderQueue::TriangleCount() const {
    size_t n = 0;
    for (auto& i : items_) n += i.mesh->data.TriangleCount();
    return n;
}

}  // namespace eng
