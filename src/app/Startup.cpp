#include "app/Startup.h"

#include <sys/resource.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/device/AssetFiles.h"
#include "platform/device/Device.h"
#include "platform/packages/analytics/AnalyticsService.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Prefs.h"

namespace app {
namespace {
// A log grown past this is kept once as "supplyrun.log.1" and a new one begun.
constexpr std::uintmax_t kMaxLogBytes = 4 * 1024 * 1024;
}  // namespace

Startup::Startup(const Options& options) {
    eng::SetDataFolderOverride(options.dataDir);
    const std::string folder = eng::DataFolder();
    const std::string logPath = folder + "/supplyrun.log";
    std::error_code ec;
    if (std::filesystem::file_size(logPath, ec) > kMaxLogBytes && !ec)
        std::filesystem::rename(logPath, logPath + ".1", ec);
    if (!eng::Log::OpenFile(logPath)) eng::Log::Warning("log: cannot write " + logPath);
    eng::Log::Info("supplyrun: data folder " + folder);
    // Set by the shell (ulimit -f): the writes past it fail, and the store and the log say so.
    if (rlimit limit{}; getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        eng::Log::Warning("supplyrun: files may grow to " +
                          eng::assets::SizeText(std::size_t(limit.rlim_cur)) +
                          " only (a limit of the shell, ulimit -f); writes past it fail");
    store_ = eng::Store::Open(folder + "/prefs.db");
    // The interface shows the notice itself (Prefs::TakeSaveNotice); the log keeps it too.
    if (!store_->SaveProblem().empty())
        eng::Log::Warning("supplyrun: progress cannot be saved this run: " + store_->SaveProblem());
    eng::Prefs::Use(store_.get());
    eng::Device::SetUrlOpener(&opener_);
    // The analytics stand-in records its design events beside the log.
    eng::AnalyticsService::Instance().SetEventsFile(folder + "/analytics.log");
}

Startup::~Startup() {
    eng::Device::SetUrlOpener(nullptr);
    eng::Prefs::Use(nullptr);
    store_.reset();
    eng::Log::CloseFile();
}

}  // namespace app
