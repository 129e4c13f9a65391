#pragma once
// Keeps its object 50 units above the main camera (a sky or top-view helper riding with it).
#include "platform/core/Engine.h"

class FollowCam : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> MainCamera;  // found at the first frame: the object tagged "MainCamera"

    static void Describe(eng::Schema<FollowCam>& s);
    void Start() override;
    void Update() override;
};
