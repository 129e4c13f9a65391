#pragma once
// The five-star rating dialog: only four or five stars go on to the store page.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace eng {
class AudioSource;
}

class handleRateUs : public eng::Behaviour {
  public:
    int starNumber = 0;                            // 0..5
    std::string whiteStar;                         // sprite of an unlit star
    std::string YellowStar;                        // sprite of a lit star
    std::vector<eng::Ref<eng::GameObject>> Stars;  // the five star buttons, left to right
    eng::Ref<eng::GameObject> RateUsButton, ThanksNote;
    eng::Ref<eng::AudioSource> buttonClickSound;

    static void Describe(eng::Schema<handleRateUs>& s);
    void StarClicked(int i);
    void RateNow();
    void DismisThanksNote();
};
