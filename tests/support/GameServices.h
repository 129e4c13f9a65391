#pragma once
// The process-wide game state a real-scene test starts from: statics back to their start
// values, analytics ready and recording in memory, and an advert stand-in that fills quickly.
#include "core/GameConstant.h"
#include "platform/device/Device.h"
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

}  // namespace test_support
