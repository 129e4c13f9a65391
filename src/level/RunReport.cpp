/*
 * Turns a save request into one line of text, telling apart no recorder, a failed write and a
 * saved file, and writes that line to the dialogs' notes.
 */
#include "level/RunReport.h"

#include <filesystem>

#include "core/Describe.h"
#include "core/ShowHide.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

std::function<std::string()> RunReport::saver;

void RunReport::Describe(eng::Schema<RunReport>& s) {
    SR_FIELDS(s, RunReport, notes);
    SR_OPERATIONS(s, RunReport, SaveReplayClicked);
}
SR_REGISTER_COMPONENT(RunReport)

void RunReport::OnEnable() {
    for (auto& note : notes) SetText(note, "");
}

void RunReport::SaveReplayClicked() {
    std::string line;
    if (!saver) {
        line = "Replays are not recorded here";
        eng::Log::Info("replay: this run is not recorded");
    } else if (const std::string path = saver(); path.empty()) {
        line = "The replay could not be saved";
    } else {
        // Only the file name is shown; the folder part of the path is dropped.
        line = "Saved " + std::filesystem::path(path).filename().string();
    }
    for (auto& note : notes) SetText(note, line);
}
