#pragma once
// The stars of the level-complete dialog: when the dialog is shown, lights as many of its star
// objects as the level earned (GameplayScript::StarsFor of the time left against the limit)
// and hides the rest, so the player sees the result the level selection will show.
#include <vector>

#include "platform/core/Engine.h"

class CompletionStars : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::GameObject>> stars;  // lit stars, first to last

    static void Describe(eng::Schema<CompletionStars>& s);
    void OnEnable() override;
    // Stars of the current level controller's run; 0 with no controller.
    static int Earned();
};
