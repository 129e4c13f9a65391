#pragma once
// The dashboard of the player vehicle: indicators, hazard lights, front light, beams, seat
// belt, the sliding panel and the engine start that releases the vehicle.
#include <vector>

#include "platform/core/Engine.h"

namespace eng {
class AudioSource;
class Text;
}  // namespace eng

class DashBoardControls : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> LeftIndicator, leftOn, leftOff;
    eng::Ref<eng::GameObject> rightIndicator, rightOn, rightOff;
    eng::Ref<eng::GameObject> frontLight;
    eng::Ref<eng::AudioSource> indicatorSound, engineStartSound;
    eng::Ref<eng::GameObject> engineStarUi, SeatBeltUI;
    eng::Ref<eng::GameObject> neutralOn, neutralOff;
    std::vector<eng::Ref<eng::GameObject>> controls;  // hidden until the engine starts
    eng::Ref<eng::GameObject> frontLIghtOn, frontLIghtOff;
    eng::Ref<eng::GameObject> InButton, OutButton, SlidingMenu;
    eng::Ref<eng::Text> warningText;
    int levelNumber = 1;

    static void Describe(eng::Schema<DashBoardControls>& s);
    void Start() override;

    void LeftIndicatorClicked();
    void LeftIndicatorStop();
    void rightIndicatorClicked();
    void rightIndicatorClickedStop();
    void neutralStart();
    void neutralStop();
    void frontLightClicked();
    void frontLightoff();
    void lowBeem();
    void highBeem();
    void SeatBelt();
    void hideText();
    void playSeatBeltSound();
    void StartEngine();
    void PlayoutANim();
    void PlayinANim();

  private:
    eng::Routine Tutorial();
};
