#pragma once
// The screens' one door to rewarded videos and the store page. Rewards are paid by the screen
// that asked, when the advert SDK reports a completed video.
#include <string>

class AdsUtility {
  public:
    static constexpr int kRewardedPlacement = 15;

    static void showRewardedVideo(int placement);
    static void openRateApp();
    static void log(const std::string& msg);

    // Address in front of "/store/apps/details?id=" (a setting).
    static std::string storeAddress;
};
