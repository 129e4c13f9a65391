/*
 * Encodes a recorded run into bytes and writes them under the data folder, logging each write's
 * success or failure. KeepRun encodes once and reuses the bytes for the last run, the optional
 * copy and the level's best. SaveRunForReport writes a file of its own, so it leaves the last and
 * previous runs alone.
 */
#include "app/RunKeeper.h"

#include <ctime>
#include <filesystem>

#include "app/RunRecorder.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"

namespace app {

namespace {
bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (SaveReplayFile(path, bytes)) {
        eng::Log::Info("replay: saved " + path);
        return true;
    }
    eng::Log::Warning("replay: cannot write " + path);
    return false;
}
}  // namespace

void KeepRun(const RunRecorder& run, const std::string& extraPath) {
    const std::vector<std::uint8_t> bytes = run.Encode();
    const std::string folder = eng::DataFolder() + "/replays";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The old last run must move aside before the new one is written to that path. On a first run
    // there is nothing to move, and passing ec keeps that from throwing.
    std::filesystem::rename(folder + "/last-run.srr", folder + "/previous-run.srr", ec);
    Write(folder + "/last-run.srr", bytes);
    if (!extraPath.empty()) Write(extraPath, bytes);
    // The level's best run: its ghost, and the run itself to replay.
    if (run.Completed() && run.Ghost().KeepIfBest())
        Write(eng::DataFolder() + "/ghosts/level" + std::to_string(run.Ghost().level) + ".srr", bytes);
}

std::string SaveRunForReport(const RunRecorder& run) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string path =
        eng::DataFolder() + "/replays/level" + std::to_string(run.Header().level) + "-" + stamp + ".srr";
    return Write(path, run.Encode()) ? path : std::string();
}

}  // namespace app
