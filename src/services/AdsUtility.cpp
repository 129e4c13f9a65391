/*
 * Plays rewarded videos through the advert SDK and opens the app's store page.
 */
#include "services/AdsUtility.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/packages/ads/AdMediation.h"

std::string AdsUtility::storeAddress = "https://play.google.com";

void AdsUtility::showRewardedVideo(int placement) {
    log("Rewarded Button Clicked... showRewardedVideo");
    auto& sdk = eng::AdMediation::Instance();
    const auto p = static_cast<eng::AdPlacement>(placement);
    // With nothing ready, the tap only requests a video: it does not play by itself once loaded,
    // so the player has to tap again.
    if (!sdk.IsRewardedReady(p)) {
        sdk.FetchRewarded();
        return;
    }
    sdk.PlayRewarded(p);
    // Requests the next video straight away, so that a later tap can find one ready.
    sdk.FetchRewarded();
}

void AdsUtility::openRateApp() {
    eng::Device::OpenURL(storeAddress + "/store/apps/details?id=" + eng::Device::ApplicationIdentifier());
}

void AdsUtility::log(const std::string& msg) {
    eng::Log::Info(msg);
}
