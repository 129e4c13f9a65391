#pragma once
// The boarding triggers of a truck that is not released by its soldiers: they climb and sit
// as with ChangeAnimation, with a seat count of their own, and nothing more happens.
#include <vector>

#include "missions/troops_cargo/TroopBoarding.h"
#include "platform/core/Engine.h"

class NewChangeAnimationInTruck : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::WaypointPath>> paths;            // element 1: climbing place to seats
    std::vector<eng::Ref<eng::GameObject>> armyPersonsTruck1;  // seated soldiers, in seating order
    static int armyPersonNumber;                               // seats filled so far

    static void Describe(eng::Schema<NewChangeAnimationInTruck>& s);
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void changePath();

    eng::GameObject* ArmyPerson() const { return ArmyPerson_.Get(); }
    int Level() const { return currenLevel; }

  private:
    eng::Ref<eng::GameObject> ArmyPerson_;
    int currenLevel = 1;
    boarding::ClimbQueue climbing_;
    bool loggedPath_ = false, loggedSeat_ = false;
};
