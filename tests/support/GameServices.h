#pragma once
// The process-wide game state a real-scene test starts from: statics back to their start
// values, analytics ready and recording in memory, and an advert stand-in that fills quickly.
#include <functional>

#include "core/GameConstant.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/packages/ads/AdMediation.h"
#include "platform/packages/analytics/AnalyticsService.h"
#include "services/CustomAnalytics.h"

namespace test_support {

inline void ResetGameServices() {
    GameConstant::Reset();
    PlayerPrefTags::Reset();
    eng::Device::Reset();
    CustomAnalytics::analyticsReady = true;
    eng::AnalyticsService::Instance().SetEventsFile("");
    eng::AnalyticsService::Instance().ClearSent();
    eng::AdMediationSettings ads;
    ads.fetchDelay = 0.5f;
    ads.videoLength = 1.0f;
    eng::AdMediation::Instance().Configure(ads);
}

// Presses a video button twice (the first press only fetches), watches the video to its end
// and closes it. `press` clicks the button and says whether it found it.
inline bool WatchRewardedVideo(eng::Engine& e, const std::function<bool()>& press) {
    auto run = [&](double seconds) {
        for (int i = 0, n = int(seconds / 0.02 + 0.5); i < n; ++i) e.Frame(0.02f);
    };
    if (!press()) return false;
    run(0.6);
    if (!press() || !eng::AdMediation::Instance().IsShowing()) return false;
    run(1.2);
    eng::Input::PointerDown(0, {5, 5});  // close the finished video
    e.Frame(0.02f);
    eng::Input::PointerUp(0, {5, 5});
    e.Frame(0.02f);
    return true;
}

}  // namespace test_support
