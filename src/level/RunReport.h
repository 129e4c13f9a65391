#pragma once
// The pause and failure dialogs' SAVE REPLAY button: asks whoever records the run (the desktop
// game) to save it so far into the data folder, and says on the dialog what became of it.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace eng {
class Text;
}

class RunReport : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::Text>> notes;  // the dialogs' lines that tell the outcome

    // Set by the program that records runs: saves the run so far, returns the file (empty
    // when it could not be written). Unset: this build records nothing.
    static std::function<std::string()> saver;

    static void Describe(eng::Schema<RunReport>& s);
    void SaveReplayClicked();
    void OnEnable() override;  // a dialog shown again starts with an empty line
};
