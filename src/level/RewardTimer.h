#pragma once
// The count-down of a rewarded offer dialog: freezes the vehicle, counts down once a second
// with a blinking display and fails the level by time-out when it reaches zero.
#include "platform/core/Engine.h"

namespace eng {
class Text;
}

class RewardTimer : public eng::Behaviour {
  public:
    eng::Ref<eng::Text> TimerText;  // the display; its parent is the count-down panel
    float TimerVal = 10;            // s left; counts down by whole seconds, never reset
    bool mm_ss = false;             // true: "{0:00}:{1:00}", false: the plain seconds
    bool Stop = false;              // the count-down has expired; the display freezes
    float minutes = 0, seconds = 0;
    int counter = 0;  // seconds counted since the dialog was last shown

    static void Describe(eng::Schema<RewardTimer>& s);
    void Start() override;
    void OnEnable() override;
    // The player turns the offer down: the count-down runs out now and ends as it would.
    void GiveUp();

  private:
    eng::Routine Count();
    eng::Routine ExpiryCheck();
    eng::Routine Blink();
};
