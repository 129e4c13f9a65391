#pragma once
// A troop boarding: the driving view gives way to a cut-scene camera, the truck is frozen and
// the soldiers set off for it one a second; when the last one has sat down driving resumes.
#include <vector>

#include "platform/core/Engine.h"

class ArmySettingInTruck : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> mainCamera, OtherCamera;  // driving and cut-scene cameras
    eng::Ref<eng::GameObject> controls;                 // the on-screen driving controls
    eng::Ref<eng::GameObject> truck;                    // the driven truck; the level's vehicle when empty
    std::vector<eng::Ref<eng::GameObject>> armyPerson;  // the soldiers, in walking order
    static int countInLevel2;

    static void Describe(eng::Schema<ArmySettingInTruck>& s);
    void OnTriggerEnter(eng::Collider& other) override;
    void StartAnimation();
    void startTruck();

    bool Started() const { return started_; }
    static constexpr float kFirstDelay = 0.5f, kNextDelay = 1, kReleaseDelay = 1;

  private:
    eng::GameObject* Truck() const;
    eng::Routine Walk(size_t index, float delay);
    eng::Routine Release();
    bool started_ = false;
    bool releasing_ = false;
};
