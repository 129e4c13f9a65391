#pragma once
// The screens' one door to rewarded videos and the store page. Rewards are paid by the screen
// that asked, when the advert SDK reports a completed video.
#include <functional>
#include <string>

#include "platform/core/Event.h"

class AdsUtility {
  public:
    static constexpr int kRewardedPlacement = 15;

    // True when a video started; false when none was ready (a fetch was asked for instead).
    static bool showRewardedVideo(int placement);
    static void openRateApp();
    static void log(const std::string& msg);

    // Address in front of "/store/apps/details?id=" (a setting).
    static std::string storeAddress;
};

// A screen's claim on the rewarded video it asked for. A request that finds no video ready
// claims nothing, so a later video pays only the screen whose request started it.
class RewardedRequest {
  public:
    // The advert SDK's report a screen pays on: the video shown, or watched to its end and closed.
    enum class PaysOn { Shown, Completed };

    // Asks for a video at the rewarded placement; true when one started.
    bool Ask();
    // True once for the video this screen's request started; the claim is then spent.
    bool Answer();

    // From the screen's OnEnable to its OnDisable: `report` runs at each such report of any
    // screen's video (it asks Answer whether the video was this screen's). Listening again
    // replaces the earlier listener.
    void Listen(PaysOn when, std::function<void()> report);
    void StopListening();

  private:
    bool asked_ = false;
    eng::Event<>* event_ = nullptr;
    eng::Event<>::Token token_ = 0;
};
