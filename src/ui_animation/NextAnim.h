#pragma once
// Starts the entry animation of one screen element, found by name, per operation: called from
// the elements' own entry animations (and from controls) so a screen's elements come in one
// after another. An element that is not in the scene is skipped.
#include "platform/core/Engine.h"

class NextAnim : public eng::Behaviour {
  public:
    static void Describe(eng::Schema<NextAnim>& s);

    void PlayAnim();
    void CarSelectionAnim();
    void RateAnim();
    void LogoAnim();
    void LikeButtonAnim();
    void NotNowButtonAnim();
    void FeedbackButtonAnim();
    void LevelSelectionSelectButton();
    void rightleftbuttonanim();
    void LevelBackBtnanim();
    void PlayScrollSound();
    void MoreAnim();
};
