#pragma once
// A local stand-in for the analytics service: design events are appended to a file in the
// data folder, one line each with its time. The dependency check answers on a worker thread,
// as the real service does.
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

enum class DependencyStatus { Available, UnavailableOther };
const char* DependencyStatusName(DependencyStatus s);

class AnalyticsService {
  public:
    static AnalyticsService& Instance();

    // Where events go; empty: events are kept in memory only.
    void SetEventsFile(const std::string& path);
    const std::string& EventsFile() const { return eventsFile_; }

    // Checks (and creates) the events file's folder on a worker thread and calls done there.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    void WaitForChecks();  // joins the worker threads (tests, shutdown)

    void SendDesignEvent(const std::string& name);
    std::vector<std::string> SentEvents() const;  // names, in order
    void ClearSent();

    ~AnalyticsService();

  private:
    std::string eventsFile_;
    mutable std::mutex mutex_;
    std::vector<std::string> sent_;
    std::vector<std::thread> workers_;
};

}  // namespace eng
