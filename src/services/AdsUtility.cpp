/*
 * Starts rewarded videos through the mediation SDK and keeps track of which screen a reported
 * video belongs to. A screen calls Listen, then Ask on a press, and its report handler calls
 * Answer before paying. The SDK's events reach every listening screen, so the claim flag is what
 * tells them apart.
 */
#include "services/AdsUtility.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/packages/ads/AdMediation.h"

std::string AdsUtility::storeAddress = "https://play.google.com";

bool AdsUtility::showRewardedVideo(int placement) {
    log("Rewarded Button Clicked... showRewardedVideo");
    auto& sdk = eng::AdMediation::Instance();
    const auto p = static_cast<eng::AdPlacement>(placement);
    if (!sdk.IsRewardedReady(p)) {
        sdk.FetchRewarded();
        return false;
    }
    sdk.PlayRewarded(p);
    // Asks for the next video right away, so that a later press may find one ready.
    sdk.FetchRewarded();
    return true;
}

bool RewardedRequest::Ask() {
    // Claimed first: the SDK reports the video shown before the call returns. A press that
    // starts nothing keeps the claim of a video this screen started before (still playing).
    const bool before = asked_;
    asked_ = true;
    const bool started = AdsUtility::showRewardedVideo(AdsUtility::kRewardedPlacement);
    if (!started) asked_ = before;
    return started;
}

bool RewardedRequest::Answer() {
    const bool mine = asked_;
    asked_ = false;
    return mine;
}

void RewardedRequest::Listen(PaysOn when, std::function<void()> report) {
    // The token belongs to the event it came from, so it must be given back before event_ can
    // point to the other one.
    StopListening();
    auto& sdk = eng::AdMediation::Instance();
    event_ = when == PaysOn::Shown ? &sdk.RewardedShown : &sdk.RewardedCompleted;
    token_ = event_->Subscribe(std::move(report));
}

void RewardedRequest::StopListening() {
    if (event_) event_->Unsubscribe(token_);
    event_ = nullptr;
}

void AdsUtility::openRateApp() {
    eng::Device::OpenURL(storeAddress + "/store/apps/details?id=" + eng::Device::ApplicationIdentifier());
}

void AdsUtility::log(const std::string& msg) {
    eng::Log::Info(msg);
}
