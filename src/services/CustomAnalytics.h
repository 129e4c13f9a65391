#pragma once
// The game's one door to analytics: named design events, dropped until start-up has found the
// service's dependencies.
#include <atomic>
#include <string>

class CustomAnalytics {
  public:
    // Written once by start-up, possibly from the service's worker thread.
    static std::atomic<bool> analyticsReady;
    static void logDesignEvent(const std::string& eventName);
};
