#pragma once
// A roadside stone that takes its day or its night materials to match the level's lighting.
// The level controller's day or night set-up may run after the stone is created, so the stone
// waits one frame before it looks.
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Engine.h"

namespace eng {
class Material;
}

class SideStoneMatChange : public eng::Behaviour {
  public:
    std::vector<eng::AssetRef<eng::Material>> dayMat;    // the renderer's materials by day
    std::vector<eng::AssetRef<eng::Material>> nightMat;  // the renderer's materials by night

    static void Describe(eng::Schema<SideStoneMatChange>& s);
    void Awake() override;

    const std::vector<eng::AssetRef<eng::Material>>& Previous() const { return mats; }

  private:
    eng::Routine ApplyLighting();
    std::vector<eng::AssetRef<eng::Material>> mats;  // what the renderer had; kept, not used again
};
