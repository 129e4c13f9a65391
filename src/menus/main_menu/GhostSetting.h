#pragma once
// The settings panel's ghost switch: shows ON or OFF for the stored "Ghost" and turns it.
#include "platform/core/Engine.h"

class GhostSetting : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> onButton, offButton;  // the one shown says the current state

    static void Describe(eng::Schema<GhostSetting>& s);
    void OnEnable() override;
    void GhostFunction();  // on to off, off to on

  private:
    void Show();
};
