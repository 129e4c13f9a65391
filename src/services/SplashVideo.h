#pragma once
// The splash scene's first step: one brand video full-screen (a touch skips it), then the
// consent object; with consent already given it hands over to build index 1.
#include "platform/core/Engine.h"

class SplashVideo : public eng::Behaviour {
  public:
    // Brand flags, tested in this order; the first one set chooses the video.
    bool ardentSplash = false;
    bool brkSplash = false;
    bool mosaicSplash = false;
    bool quarrySplash = false;
    bool nlmSplash = false;
    eng::Ref<eng::GameObject> consent;  // hidden until the video is over

    static void Describe(eng::Schema<SplashVideo>& s);
    // The clip the flags choose, or empty for none.
    const char* ChosenClip() const;
    void OnConsent();

    bool VideoPlayed() const { return videoPlayed_; }
    bool VideoOver() const { return videoOver_; }

    void Start() override;
    void Update() override;

  private:
    void ShowConsent();
    bool ConsentHasStarted() const;

    bool videoPlayed_ = false;
    bool videoOver_ = false;
    bool loadWhenConsentStarted_ = false;
};
