#pragma once
// A typewriter: adds the characters of a text one by one to what the text already shows, with
// a typing sound each, one every 0.1 seconds of game time.
#include <string>

#include "platform/core/Engine.h"

namespace eng {
class Text;
}

class TextAnimation : public eng::Behaviour {
  public:
    std::string arr;             // the text to type
    eng::Ref<eng::Text> MyText;  // where it appears

    static void Describe(eng::Schema<TextAnimation>& s);
    void Start() override;

  private:
    eng::Routine Type();
};
