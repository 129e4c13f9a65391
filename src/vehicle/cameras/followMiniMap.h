#pragma once
// Keeps the minimap camera 350 units above the object tagged "mapfollow", after everything
// else has moved this frame. Only the position follows; the camera's downward look is the
// scene's.
#include "platform/core/Engine.h"

class followMiniMap : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> player;  // found at the first frame: the object tagged "mapfollow"
    eng::Ref<eng::Transform> target;   // player's transform, taken at the same time

    static void Describe(eng::Schema<followMiniMap>& s);
    void Start() override;
    void LateUpdate() override;
};
