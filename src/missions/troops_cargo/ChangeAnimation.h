#pragma once
// The truck's boarding triggers: tagged "1", the climbing place at the back, where a soldier
// stops, climbs and 0.2 s later walks on to the seats; tagged "SetAnim", the seats, where he
// takes the next seat model and the boarding is told, so that the truck goes once all sit.
#include <vector>

#include "missions/troops_cargo/TroopBoarding.h"
#include "platform/core/Engine.h"

class ArmySettingInTruck;

class ChangeAnimation : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::WaypointPath>> paths;            // element 1: climbing place to seats
    std::vector<eng::Ref<ArmySettingInTruck>> armyScript;      // element n - 1 for level n
    eng::Ref<eng::GameObject> handbrake;                       // child 0 released, child 1 engaged
    std::vector<eng::Ref<eng::GameObject>> armyPersonsTruck1;  // seated soldiers, in seating order
    static int armyPersonNumber;                               // seats filled so far

    static void Describe(eng::Schema<ChangeAnimation>& s);
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void changePath();

    eng::GameObject* ArmyPerson() const { return ArmyPerson_.Get(); }
    static constexpr float kClimbTime = 0.2f;

  private:
    eng::Ref<eng::GameObject> ArmyPerson_;  // the soldier who climbed last
    int currenLevel = 1;
    boarding::ClimbQueue climbing_;
    bool loggedPath_ = false, loggedSeat_ = false, loggedScript_ = false;
};
