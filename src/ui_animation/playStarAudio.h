#pragma once
// Counts the calls of the level-complete stars' animation events; nothing reads the count.
#include "platform/core/Engine.h"

class playStarAudio : public eng::Behaviour {
  public:
    int numPlay = 0;  // calls since the first frame

    static void Describe(eng::Schema<playStarAudio>& s);
    void Start() override;
    void playAudio();
};
