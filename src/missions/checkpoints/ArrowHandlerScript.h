#pragma once
// The 3D guidance arrow: points at the level's intermediate stop, and after
// ChangeTargetTransform at its destination, for good.
#include <vector>

#include "platform/core/Engine.h"

class ArrowHandlerScript : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> arrow;              // replaced at start by the object tagged "arrow", if any
    std::vector<eng::Ref<eng::GameObject>> Stop;  // element n - 1: level n's stop
    std::vector<eng::Ref<eng::GameObject>> Destination;  // element n - 1: level n's destination

    static void Describe(eng::Schema<ArrowHandlerScript>& s);
    void Start() override;
    void Update() override;
    void ChangeTargetTransform();

    eng::Transform* Target() const;

  private:
    // The entry of the level being played, or null (logged once per list) when there is none.
    eng::Transform* EntryOf(const std::vector<eng::Ref<eng::GameObject>>& list, const char* what,
                            bool& logged);

    int levelNumber = 1;
    eng::Ref<eng::GameObject> target;
    bool toDestination_ = false;  // a truck enabled before our first frame already asked
    bool started_ = false;
    bool loggedStop_ = false, loggedDestination_ = false;
};
