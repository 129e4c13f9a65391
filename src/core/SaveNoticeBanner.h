#pragma once
// Tells the player, once, in their words, that progress cannot be saved (the store is read-only,
// in use by another copy of the game, ...). The store keeps the run's values in memory either
// way; this only makes sure the player knows. Sits on an always-shown object of each scene.
#include "platform/core/Engine.h"

namespace eng {
class Text;
}

class SaveNoticeBanner : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> banner;  // shown with the notice, hidden by Dismiss or the time-out
    eng::Ref<eng::Text> message;       // receives "Progress cannot be saved: ..."
    float seconds = 8;                 // real seconds the banner stays, 0 = until dismissed

    static void Describe(eng::Schema<SaveNoticeBanner>& s);
    void Update() override;
    void Dismiss();

  private:
    float shownFor_ = -1;  // real seconds since shown; below 0 while hidden
};
