#pragma once
// Where recorded runs go: every run of a level into the data folder ("replays/last-run.srr",
// the one before it kept as "replays/previous-run.srr"), and a copy where --record asked.
#include <string>

namespace app {

class RunRecorder;

// Writes the run; logs where. extraPath: also there (empty: nowhere else).
void KeepRun(const RunRecorder& run, const std::string& extraPath);
// Saves the run so far under the data folder's "replays/" with the level and the time in its
// name, for a player to send; the path written, or empty when it could not be written.
std::string SaveRunForReport(const RunRecorder& run);

}  // namespace app
