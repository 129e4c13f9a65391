#pragma once
// A camera's own sky: on a camera's object it replaces the scene's sky material for that camera.
#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/Material.h"

namespace eng {

class Skybox : public Behaviour {
  public:
    AssetRef<Material> material;  // a sky material; none: the scene's

    static void Describe(Schema<Skybox>& s);
};

}  // namespace eng
