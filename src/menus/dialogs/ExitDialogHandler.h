#pragma once
// The two buttons of the exit dialog that the back key opens: quit the game, or stay.
#include "platform/core/Engine.h"

class ExitDialogHandler : public eng::Behaviour {
  public:
    static void Describe(eng::Schema<ExitDialogHandler>& s);
    void ShowAd();        // quit
    void ExitDialogue();  // stay: hide the dialog (this object)
};
