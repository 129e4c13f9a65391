#pragma once
// Built shapes by key, so a thousand identical crates share one mesh.
#include <memory>
#include <unordered_map>

#include "platform/render/ShapeMesh.h"

namespace eng {

class MeshCache {
  public:
    struct Entry {
        MeshData data;
        Vector3 center{0};  // bounding sphere in the mesh's space
        float radius = 0;
        std::uint32_t id = 0;  // stable per key, for sorting and GPU buffers
    };
    const Entry& Get(const MeshRenderer& r);
    size_t Size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

  private:
    std::unordered_map<MeshKey, std::unique_ptr<Entry>, MeshKeyHash> entries_;
    std::uint32_t nextId_ = 1;
};

}  // namespace eng
