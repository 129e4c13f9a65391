#pragma once
// The cargo loading point of level 3: the truck's "point" marker driving in freezes the truck
// once, shows the objective, turns the arrow to the destination, and 2 s later the drums
// stand on the truck.
#include "platform/core/Engine.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class ArrowHandlerScript;

class SetCargoOntrucks : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> ObjectiveDialog;
    eng::Ref<eng::Text> objectivetext;
    eng::Ref<eng::Image> parkingfill;
    eng::Ref<eng::GameObject> drums_on_driving_truck;  // not used
    eng::Ref<eng::GameObject> drums_on_truck2;         // the drums waiting at the point
    eng::Ref<eng::GameObject> truck;                   // the driven truck; the level's vehicle when empty
    bool Once = false;
    eng::Ref<eng::GameObject> glow;
    eng::Ref<eng::GameObject> Calling_person;  // waves the truck in; has an animator
    eng::Ref<ArrowHandlerScript> changeTarget;
    eng::Ref<eng::GameObject> gameplayscript;  // carries the level controller

    static void Describe(eng::Schema<SetCargoOntrucks>& s);
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void showOBjective();

    static constexpr int kCargoLevel = 3;
    static constexpr float kDrumsDelay = 2;
    static constexpr const char* kObjective = "Transport the Cargo to their destination";

  private:
    class GameplayScript* Level() const;
    bool InCargoLevel(eng::Collider& other) const;
    eng::Routine LoadDrums();
};
