/*
 * Records named design events in memory and, when an events file is set, appends each to it as a
 * line of text. The functions here share one process-wide instance and take its mutex to touch the
 * path or the names. A dependency check tests on its own thread whether the file can be opened for
 * appending; destroying the instance joins those threads first.
 */
#include "platform/packages/analytics/AnalyticsService.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/core/Log.h"

namespace eng {

const char* DependencyStatusName(DependencyStatus s) {
    return s == DependencyStatus::Available ? "Available" : "UnavailableOther";
}

AnalyticsService& AnalyticsService::Instance() {
    static AnalyticsService s;
    return s;
}

AnalyticsService::~AnalyticsService() {
    WaitForChecks();
}

void AnalyticsService::SetEventsFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    eventsFile_ = path;
}

void AnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    std::string file;
    {
        std::lock_guard lock(mutex_);
        file = eventsFile_;
    }
    // The worker holds its own copy of the path, so it needs no lock, and a later SetEventsFile
    // does not alter a check already under way.
    workers_.emplace_back([file, done = std::move(done)] {
        DependencyStatus status = DependencyStatus::Available;
        if (!file.empty()) {
            std::error_code ec;
            std::filesystem::path p(file);
            if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
            // Append mode creates a missing file and keeps existing events. A folder that could
            // not be made shows up as a failed open, so ec is not read.
            std::FILE* f = std::fopen(file.c_str(), "a");
            if (f)
                std::fclose(f);
            else
                status = DependencyStatus::UnavailableOther;
        }
        done(status);
    });
}

void AnalyticsService::WaitForChecks() {
    for (auto& t : workers_)
        if (t.joinable()) t.join();
    workers_.clear();
}

void AnalyticsService::SendDesignEvent(const std::string& name) {
    std::lock_guard lock(mutex_);
    // Stored before any file work, so SentEvents lists the name even when the file cannot be
    // opened.
    sent_.push_back(name);
    if (eventsFile_.empty()) return;
    std::FILE* f = std::fopen(eventsFile_.c_str(), "a");
    if (!f) {
        Log::Warning("analytics: cannot write " + eventsFile_);
        return;
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    std::fprintf(f, "%lld\tdesign\t%s\n", static_cast<long long>(ms), name.c_str());
    std::fclose(f);
}

std::vector<std::string> AnalyticsService::SentEvents() const {
    std::lock_guard lock(mutex_);
    return sent_;
}

void AnalyticsService::ClearSent() {
    std::lock_guard lock(mutex_);
    sent_.clear();
}

}  // namespace eng
