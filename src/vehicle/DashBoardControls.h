#pragma once
// The dashboard of the player vehicle: indicators, hazard lights, front light, beams, seat
// belt, the sliding panel and the engine start that releases the vehicle. Its lights and the
// day or night look come from the level being played, so it takes them once the level
// controller has set the level up (at its own first frame when that already happened, or when
// there is no level controller).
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
    int levelNumber = 1;  // the level being played, read at the first frame

    static void Describe(eng::Schema<DashBoardControls>& s);
    void OnEnable() override;
    void OnDisable() override;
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
    // Fills the empty light fields from their tags, shows or hides the lights by day or night.
    void TakeLevelLook();
    eng::Ref<eng::GameObject> FindLight(const eng::Ref<eng::GameObject>& given, const char* tag) const;
    int setUpToken_ = 0;
    bool lookTaken_ = false;
};
