/*
 * Finds a renderer's mesh by its key, and on a miss builds it and stores it with its bounding
 * sphere.
 */
#include "platform/render/MeshCache.h"

namespace eng {

const MeshCache::Entry& MeshCache::Get(const MeshRenderer& r) {
    MeshKey key = MeshKey::Of(r);
    auto it = entries_.find(key);
    if (it != entries_.end()) return *it->second;
    auto e = std::make_unique<Entry>();
    e->data = ShapeMesh::Build(key.shape, key.size, key.segments, r.heights, key.heightResolution, key.skirt,
                               r.path, r.bank, r.paint);
    e->center = (e->data.boundsMin + e->data.boundsMax) * 0.5f;
    e->radius = glm::length(e->data.boundsMax - e->center);
    e->id = nextId_++;
    // The returned reference stays valid while the map grows, until Clear frees the entry.
    return *entries_.emplace(key, std::move(e)).first->second;
}

}  // namespace eng
