#pragma once
// A pedestrian: run over, it falls ("death"), the death sound plays, and 2.5 s later the level
// fails with "You Hit A Man!!!" and the pedestrian is gone.
#include "platform/core/Engine.h"

class CharacterAnimScript : public eng::Behaviour {
  public:
    static void Describe(eng::Schema<CharacterAnimScript>& s);
    void OnTriggerEnter(eng::Collider& other) override;
    eng::Routine DestroyChar();

    static constexpr float kFailDelay = 2.5f;
};
