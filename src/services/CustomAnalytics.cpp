/*
 * Sends named design events to the analytics service once the ready flag is set; until then each
 * event is logged and discarded, not queued.
 */
#include "services/CustomAnalytics.h"

#include "platform/core/Log.h"
#include "platform/packages/analytics/AnalyticsService.h"

std::atomic<bool> CustomAnalytics::analyticsReady{false};

void CustomAnalytics::logDesignEvent(const std::string& eventName) {
    if (!analyticsReady.load()) {
        eng::Log::Info("Analytics cannot be used: its dependencies were not found. Dropped " + eventName);
        return;
    }
    std::string name = eventName;
    // For example, "Level 1 Start" is sent as "Level_1_Start".
    for (char& c : name)
        if (c == ' ') c = '_';
    eng::AnalyticsService::Instance().SendDesignEvent(name);
    eng::Log::Info("Analytics: " + name);
}
